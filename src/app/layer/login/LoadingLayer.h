// The preload's progress layer: a dimmed screen that takes every touch, a turning ring, the bar
// and its percent. Each shown value calls the next step half a second later.
#pragma once

#include <functional>

#include "app/utils/Window.h"

namespace eng {
class LoadingBar;
class Text;
}  // namespace eng

namespace cardduel {

class LoadingLayer : public Window {
 public:
  static constexpr const char* kLayout = "LoadingLayer.csb";
  static constexpr float kStepPause = 0.5f;

  // Calls `callback` once at once when it is given.
  explicit LoadingLayer(std::function<void()> callback);
  void updateLoading(int progress);

 private:
  std::function<void()> callback_;
  eng::LoadingBar* loadingBar_;
  eng::Text* loadingLabel_;
};

}  // namespace cardduel
