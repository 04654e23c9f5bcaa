#include "app/utils/Window.h"

#include <stdexcept>
#include <utility>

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
    if (options_.dimOpacity > 0)
      addChild(eng::ColorLayer::create({0, 0, 0, options_.dimOpacity}, {canvas.width, canvas.height}), -1, "dimmer");
    swallow_ = std::make_shared<eng::TouchListener>();
    swallow_->onBegan = [this](const eng::Touch&) { return isShown(); };
  }
  root_ = eng::layout::load(layoutFile);
  root_->setPosition(canvas.layoutOrigin());
  addChild(root_);
}

Window::~Window() { PushCenter::get().removeListenersByTag(this); }

// The swallow goes last, so that the listeners a window adds while it is built hear a touch first
// (a tap beside a pop-up's buttons closes it); what none of them claims is swallowed.
void Window::onEnter() {
  eng::Node::onEnter();
  if (swallow_) addTouchListener(std::exchange(swallow_, nullptr));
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
