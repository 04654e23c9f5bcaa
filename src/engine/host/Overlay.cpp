/*
 * Builds a dimming layer the size of the canvas with a layout on top, puts it over the running
 * scene and runs a farewell callback when it goes. Both dismiss and leaving the scene lead to
 * runFarewell, which uses the callback up.
 */
#include "engine/host/Overlay.h"

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace eng {

Overlay::Overlay(std::string_view layout, uint8_t dim) {
  const Canvas& c = Director::get().canvas();
  setContentSize({c.width, c.height});
  addChild(ColorLayer::create({0, 0, 0, dim}, {c.width, c.height}));
  content_ = layout::load(layout);
  content_->setPosition(c.layoutOrigin());
  addChild(content_);
  auto swallow = std::make_shared<TouchListener>();
  swallow->onBegan = [this](const Touch&) { return isShown(); };
  swallow->onWheel = [this](Vec2, float) { return isShown(); };
  addTouchListener(swallow);
}

bool Overlay::present(const std::shared_ptr<Overlay>& overlay) {
  Scene* scene = Director::get().runningScene();
  if (!scene) return false;
  scene->addChild(overlay, kZOrder);
  return true;
}

Node* Overlay::findPart(std::string_view name) const {
  Node* n = content_->findNode(name);
  if (!n) reportMissing("overlay part", name);
  return n;
}

}  // namespace eng

namespace eng {

void Overlay::dismiss() {
  // The parent may hold the last reference; this one keeps the overlay alive until the farewell
  // has run. The overlay must be owned by a shared_ptr.
  auto keep = shared_from_this();
  if (getParent()) removeFromParent();
  runFarewell();
}

void Overlay::onExit() {
  Node::onExit();
  runFarewell();
}

void Overlay::runFarewell() {
  if (!farewell_) return;
  // Emptied before the call, so a farewell that causes another dismiss or exit finds nothing left
  // to run.
  auto fn = std::move(farewell_);
  farewell_ = nullptr;
  fn();
}

}  // namespace eng
