#include "app/utils/Window.h"

#include <stdexcept>

#include "app/utils/ScreenFrame.h"
#include "app/utils/UIHelper.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace cardduel {

Window::Window(std::string_view layoutFile) : Window(layoutFile, Options{}) {}

Window::Window(std::string_view layoutFile, Options options) : options_(options) {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  setContentSize({canvas.width, canvas.height});
  if (options_.modal) {
    // The swallower lies below the window's own listeners, so that a window which answers taps
    // anywhere (a tap beside a pop-up, a result screen's tap to leave) still hears them.
    eng::Node::Ptr below = options_.dimOpacity > 0
                               ? eng::Node::Ptr(eng::ColorLayer::create({0, 0, 0, options_.dimOpacity}, {canvas.width, canvas.height}))
                               : eng::Node::create();
    auto swallow = std::make_shared<eng::TouchListener>();
    swallow->onBegan = [this](const eng::Touch&) { return isShown(); };
    below->addTouchListener(swallow);
    addChild(below, -1, options_.dimOpacity > 0 ? "dimmer" : "touch_catcher");
  }
  root_ = eng::layout::load(layoutFile);
  root_->setPosition(canvas.layoutOrigin());
  carryGroundsToEdges(*root_);
  addChild(root_);
}

Window::~Window() { PushCenter::get().removeListenersByTag(this); }

void Window::onEnter() { eng::Node::onEnter(); }

void Window::onTouchOutside(std::function<void()> fn, std::function<bool(const eng::Touch&)> ignore) {
  auto outside = std::make_shared<eng::TouchListener>();
  outside->onBegan = [this, ignore = std::move(ignore)](const eng::Touch& t) { return isShown() && !(ignore && ignore(t)); };
  outside->onEnded = [this, fn = std::move(fn)](const eng::Touch&) {
    auto keep = shared_from_this();
    if (fn) fn();
  };
  auto before = touchListeners();
  removeTouchListeners();
  addTouchListener(std::move(outside));
  for (auto& listener : before) addTouchListener(listener);
}

void Window::missingNode(std::string_view name) const {
  throw std::logic_error("layout " + root_->getLayoutName() + " has no node " + std::string(name));
}

void Window::onTap(std::string_view name, std::function<void()> fn, std::string sound) {
  bindButtonClickEffect(find<eng::Widget>(name), std::move(fn), std::move(sound));
}

void Window::close() {
  if (closed_) return;
  closed_ = true;
  PushCenter::get().removeListenersByTag(this);
  eng::Node::Ptr keep = shared_from_this();
  removeFromParent();
  eng::Director::get().dropUnusedPicturesAtFrameEnd();
  if (auto fn = onClosed_) fn();
}

}  // namespace cardduel
