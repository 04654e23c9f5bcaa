#include "engine/host/VideoOverlay.h"

#include <filesystem>

#include "engine/action/Action.h"
#include "engine/ui/Controls.h"

namespace eng {

namespace {
constexpr uint8_t kOpaque = 255;
constexpr float kFadeSeconds = 0.8f;
}  // namespace

VideoOverlay::VideoOverlay(const std::string& file, std::function<void()> finished)
    : Overlay(kLayout, kOpaque) {
  setFarewell(std::move(finished));
  if (auto* subtitle = part<Text>("subtitle")) subtitle->setString(std::filesystem::path(file).stem().string());
}

void VideoOverlay::show(const std::string& file, std::function<void()> finished) {
  auto video = std::make_shared<VideoOverlay>(file, std::move(finished));
  if (!present(video)) video->dismiss();
}

void VideoOverlay::onEnter() {
  Overlay::onEnter();
  content()->setCascadeOpacityEnabled(true);
  content()->setOpacity(0);
  content()->runAction(sequence(fadeIn(kFadeSeconds), delay(kSeconds - 2 * kFadeSeconds), fadeOut(kFadeSeconds)));
  scheduleOnce([this] { dismiss(); }, kSeconds);
}

}  // namespace eng
