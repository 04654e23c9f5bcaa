// A scene: the root of what is on screen, sized to the design canvas.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
 public:
  explicit Scene(std::string sceneName = {});
  const std::string& sceneName() const { return sceneName_; }

 private:
  std::string sceneName_;
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace eng
