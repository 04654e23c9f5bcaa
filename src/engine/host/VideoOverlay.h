// The phone's full-screen video player, simulated: a short film of the game's title card that
// ends by itself. `finished` runs once, at its end or when the overlay goes with its scene.
#pragma once

#include <functional>
#include <string>

#include "engine/host/Overlay.h"

namespace eng {

class VideoOverlay : public Overlay {
 public:
  static constexpr const char* kLayout = "ui/host/host_video.csb";
  static constexpr float kSeconds = 4;

  VideoOverlay(const std::string& file, std::function<void()> finished);
  static void show(const std::string& file, std::function<void()> finished);

  void onEnter() override;
};

}  // namespace eng
