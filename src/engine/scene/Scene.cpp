/*
 * A new scene takes the Director's canvas size as its content size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene::Scene(std::string sceneName) : sceneName_(std::move(sceneName)) {
  const Canvas& c = Director::get().canvas();
  setContentSize({c.width, c.height});
}

}  // namespace eng
