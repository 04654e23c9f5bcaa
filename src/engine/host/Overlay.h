// The phone platform's own screens over the game (sheets, web view, video): a layer on the
// running scene above everything else, dimming it and taking every touch.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Node.h"

namespace eng {

class Overlay : public Node {
 public:
  static constexpr int kZOrder = 100000;
  static constexpr uint8_t kDim = 153;

  // Loads the layout (placed at the canvas origin) over a dimmed, touch-taking ground.
  Overlay(std::string_view layout, uint8_t dim = kDim);
  // Puts the overlay on the running scene; false when no scene runs.
  static bool present(const std::shared_ptr<Overlay>& overlay);

  Node* content() const { return content_.get(); }
  // A node of the layout; null (and logged) when the layout lacks it.
  template <class T>
  T* part(std::string_view name) const {
    return dynamic_cast<T*>(findPart(name));
  }

  // Removes the overlay; its farewell runs.
  void dismiss();
  void onExit() override;

 protected:
  // Runs once: when the overlay is dismissed, or when it goes with its scene.
  void setFarewell(std::function<void()> fn) { farewell_ = std::move(fn); }

 private:
  Node* findPart(std::string_view name) const;
  void runFarewell();
  Ptr content_;
  std::function<void()> farewell_;
};

}  // namespace eng
