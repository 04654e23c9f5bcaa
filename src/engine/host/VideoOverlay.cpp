#include "engine/host/VideoOverlay.h"

#include "engine/action/Action.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr uint8_t kOpaque = 255;
constexpr float kFadeSeconds = 0.8f;
constexpr float kCaptionGrowth = 1.08f;
}  // namespace

VideoOverlay::VideoOverlay(const std::string& file, std::function<void()> finished)
    : Overlay(kLayout, kOpaque) {
  setFarewell(std::move(finished));
  log("playing {} (simulated)", file);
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
  if (Node* caption = part<Node>("caption")) caption->runAction(scaleTo(kSeconds, kCaptionGrowth));
  scheduleOnce([this] { dismiss(); }, kSeconds);
}

}  // namespace eng
