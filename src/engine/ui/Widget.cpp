/*
 * Turns raw touches into press events, highlight changes and taps, and shares each touch with the
 * scrolling ancestors. The constructor routes a touch listener to the virtual `onTouch...`
 * methods, which tell the interceptors up the tree before they report through `emit`. Once an
 * ancestor claims a move, the widget sends `Canceled` and passes further moves to that ancestor
 * alone.
 */
#include "engine/ui/Widget.h"

namespace eng {

Widget::Widget() {
  listener_ = std::make_shared<TouchListener>();
  // Matches `touchEnabled_`, which starts false; the two change together in `setTouchEnabled`.
  listener_->enabled = false;
  listener_->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  listener_->onMoved = [this](const Touch& t) { onTouchMoved(t); };
  listener_->onEnded = [this](const Touch& t) { onTouchEnded(t); };
  listener_->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
  addTouchListener(listener_);
}

void Widget::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  listener_->enabled = on;
}

void Widget::setSwallowTouches(bool on) {
  swallow_ = on;
  listener_->swallow = on;
}

void Widget::setEnabled(bool on) {
  enabled_ = on;
  if (!on) setHighlighted(false);
  onPressStateChanged();
}

void Widget::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  onPressStateChanged();
}

Widget* Widget::interceptor() const { return nextInterceptor(this); }

Widget* Widget::nextInterceptor(const Node* below) {
  for (Node* p = below->getParent(); p; p = p->getParent())
    if (auto* w = dynamic_cast<Widget*>(p); w && w->isTouchInterceptor()) return w;
  return nullptr;
}

void Widget::tellInterceptors(TouchPhase phase, const Touch& t) {
  for (Widget* i = interceptor(); i; i = nextInterceptor(i)) i->interceptTouch(phase, t, this);
}

void Widget::emit(TouchEventType type) {
  // A tap runs the widget's own `onTap` first, then the touch callback, then the click callback.
  // Each callback is copied before the call, so it may replace itself.
  Ptr keep = shared_from_this();  // the listener may remove this widget
  if (type == TouchEventType::Ended) onTap();
  if (auto cb = touchCallback_) cb(this, type);
  if (type == TouchEventType::Ended)
    if (auto cb = clickCallback_) cb(this);
}

bool Widget::onTouchBegan(const Touch& t) {
  if (!enabled_ || !touchEnabled_ || !isShown() || !hitTest(t.location) || !insideClips(t.location)) return false;
  takenOver_ = false;
  takenBy_.reset();
  beganAt_ = movedAt_ = t.location;
  setHighlighted(true);
  tellInterceptors(TouchPhase::Began, t);
  emit(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(const Touch& t) {
  movedAt_ = t.location;
  if (takenOver_) {
    // The weak pointer covers an ancestor destroyed during the touch: its moves are then dropped.
    if (auto by = std::dynamic_pointer_cast<Widget>(takenBy_.lock())) by->interceptTouch(TouchPhase::Moved, t, this);
    return;
  }
  // The nearest scrolling ancestor that wants the drag takes it; the others only hear the end.
  for (Widget* i = interceptor(); i; i = nextInterceptor(i)) {
    if (!i->interceptTouch(TouchPhase::Moved, t, this)) continue;
    takenOver_ = true;
    takenBy_ = i->weak_from_this();
    setHighlighted(false);
    emit(TouchEventType::Canceled);
    return;
  }
  // Sliding off the widget removes the highlight and sliding back restores it.
  setHighlighted(hitTest(t.location));
  emit(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& t) {
  endedAt_ = t.location;
  // A scrolling ancestor may still take the touch at its end (one that only stopped a fling).
  bool taken = false;
  // `|=` does not stop at the first true, so every interceptor hears the end and can drop its
  // press.
  for (Widget* i = interceptor(); i; i = nextInterceptor(i)) taken |= i->interceptTouch(TouchPhase::Ended, t, this);
  // `Canceled` was already sent at the takeover, so a second closing event must not follow.
  if (takenOver_) return;
  const bool inside = hitTest(t.location) && !taken;
  setHighlighted(false);
  emit(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(const Touch& t) {
  tellInterceptors(TouchPhase::Cancelled, t);
  if (takenOver_) return;
  setHighlighted(false);
  emit(TouchEventType::Canceled);
}

void Widget::addDecor(const Ptr& node) {
  if (node) decor_.push_back(node);
}

void Widget::visit(Renderer& r, const DrawState& parent) {
  if (!isVisible()) return;
  sortChildrenIfNeeded();
  const DrawState self = childState(parent);
  const auto& kids = getChildren();
  size_t i = 0;
  // Relies on the sort above: children with negative order go below the decor, the others above
  // the widget's own drawing.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) kids[i]->visit(r, self);
  for (auto& d : decor_) d->visit(r, self);
  draw(r, self);
  for (; i < kids.size(); ++i) kids[i]->visit(r, self);
}

void Widget::facts(NodeFacts& f) const {
  if (touchEnabled_) f.enabled = enabled_ && bright_;
}

void Widget::copyPropertiesTo(Node& to) const {
  Node::copyPropertiesTo(to);
  auto& w = static_cast<Widget&>(to);
  // These two go through the setters to reach the copy's listener as well; the plain fields below
  // skip the press-state hook.
  w.setTouchEnabled(touchEnabled_);
  w.setSwallowTouches(swallow_);
  w.enabled_ = enabled_;
  w.bright_ = bright_;
  // Decor belongs to each kind of widget, which rebuilds its own from its properties.
}

}  // namespace eng
