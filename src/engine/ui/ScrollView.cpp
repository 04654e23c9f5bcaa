/*
 * Slides a larger inner container behind a clipped view and reports the movement as notices. A
 * touch comes in on the view itself or, through `interceptTouch`, from one of its children, and
 * both ways lead to `press`, `startDragIfFar`, `drag` and `release`. After a drag `onDragReleased`
 * chooses between bounce, coasting and rest, and `step` carries the chosen motion on from one
 * shared timer. Drags, the wheel, jumps and timed motions all move the content through
 * `moveContent`, which sends the notices. On each axis the legal position runs from
 * `minPosition()` up to 0: vertically 0 shows the bottom, horizontally it shows the left end.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr float kDragThreshold = 20;           // design units a finger moves before the view takes over
constexpr float kOverscrollResistance = 0.5f;  // share of the finger's movement past an edge
constexpr float kInertiaDecay = 2.5f;          // per second: the coasting speed falls by e each 0.4 s
constexpr float kOverscrollDecay = 24.f;       // coasting past an edge stops quickly
constexpr float kCatchSpeed = 200;             // units per second: stopping a fling faster than this is no tap
constexpr float kStopSpeed = 15;               // units per second below which coasting ends
constexpr float kMaxSpeed = 9000;              // a fling never throws the content faster
constexpr float kSpringRate = 14;              // per second: how fast the bounce pulls back
constexpr float kSettleDistance = 0.5f;        // close enough to the edge to snap onto it
constexpr float kVelocitySmoothing = 0.6f;     // weight of the newest frame in the finger's speed
constexpr float kWheelStep = 120;              // units per notch of the mouse wheel
constexpr float kFrameSeconds = 1.f / 60;
constexpr float kEdgeEpsilon = 0.01f;
constexpr float kBarWidth = 6;
constexpr float kBarMargin = 4;
constexpr float kBarMinLength = 48;
constexpr double kBarHoldSeconds = 0.6;  // the bar stays this long after the content stops
constexpr double kBarFadeSeconds = 0.3;
constexpr Color4B kBarColor{169, 178, 212, 150};  // the quiet text colour, half seen
}  // namespace

void ScrollContent::visit(Renderer& r, const DrawState& parent) {
  if (!isVisible()) return;
  auto* view = dynamic_cast<ScrollView*>(getParent());
  // Outside a clipping scroll view no child may be skipped, so the container draws as a plain
  // widget.
  if (!view || !view->clipsChildren()) return Widget::visit(r, parent);
  sortChildrenIfNeeded();
  // The part of the content inside the view, in the content's own space.
  const Size vs = view->getContentSize();
  // The container's position is its lower-left corner in the view, so the negated position is the
  // view's corner in content space. At y = -300 a view 400 high shows the content from 300 to 700.
  const Vec2 p = getPosition();
  const DrawState self = childState(parent);
  for (auto& d : decor_) d->visit(r, self);
  draw(r, self);
  view->visitContent(r, self, {-p.x, -p.y, vs.width, vs.height});
}

// Expects the children already sorted, as `ScrollContent::visit` leaves them. Both rectangles are
// in content space, so the test holds wherever the content has been scrolled.
void ScrollView::visitContent(Renderer& r, const DrawState& content, const Rect& shown) {
  for (const Ptr& child : inner_->getChildren()) {
    const Size cs = child->getContentSize();
    // Sizeless holders are drawn always: their children may lie anywhere.
    if (cs.width > 0 && cs.height > 0 && !child->getBoundingBox().intersects(shown)) continue;
    child->visit(r, content);
  }
}

ScrollView::ScrollView() : inner_(std::make_shared<ScrollContent>()) {
  setAnchorPoint({0, 0});
  setClippingEnabled(true);
  setTouchEnabled(true);
  // `minPosition` and the drawing code take the position for the lower-left corner, which is true
  // only with this anchor.
  inner_->setAnchorPoint({0, 0});
  addChild(inner_);
  wheelListener_ = std::make_shared<TouchListener>();
  wheelListener_->onWheel = [this](Vec2 at, float dy) { return wheel(at, dy); };
  addTouchListener(wheelListener_);
}

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
  auto v = std::make_shared<ScrollView>();
  v->setContentSize(viewSize);
  return v;
}

// Setting the inner size again applies its lower limit to the new view size. A 500-high container
// in a view that grows to 600 becomes 600 high, and stays so if the view shrinks later.
void ScrollView::setContentSize(Size s) {
  const Size inner = inner_->getContentSize();
  Panel::setContentSize(s);
  setInnerContainerSize(inner);
}

void ScrollView::setInnerContainerSize(Size s) {
  const Size view = getContentSize();
  const Size old = inner_->getContentSize();
  s.width = std::max(s.width, view.width);
  s.height = std::max(s.height, view.height);
  inner_->setContentSize(s);
  Vec2 p = inner_->getPosition();
  // The top edge lies at y + height, so growth has to be taken off y to hold it still. Growing
  // from 500 to 800 at y = -100 gives y = -400, and the top stays at 400. The position is set
  // directly, so no notice goes out.
  p.y -= s.height - old.height;
  inner_->setPosition(clampPosition(p));
}

void ScrollView::addLayoutChild(const Ptr& child) { inner_->addChild(child); }

// A view of 400 over content of 1000 gives -600. The cap at 0 keeps the lower limit from passing
// the upper one, which `std::clamp` requires.
Vec2 ScrollView::minPosition() const {
  const Size view = getContentSize(), inner = inner_->getContentSize();
  return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
  const Vec2 lo = minPosition();
  return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

// Zero inside the limits, otherwise signed by side: y is positive past the bottom and negative
// past the top, x positive past the left and negative past the right. With limits -600 and 0, y =
// -640 gives -40.
Vec2 ScrollView::overshoot() const {
  const Vec2 p = inner_->getPosition();
  return p - clampPosition(p);
}

void ScrollView::emitEvent(ScrollEvent e) {
  Ptr keep = shared_from_this();  // the listener may remove the view
  onScrollEvent(e);
  // Callbacks are called through local copies, so one that replaces itself does not destroy the
  // function that is still running.
  if (auto watcher = noticeWatcher_) watcher(this, e);
  if (auto cb = eventCallback_) cb(this, e);
}

void ScrollView::moveContent(Vec2 p) {
  // An axis that does not scroll keeps its place whatever the caller asked for. If nothing changes
  // after that, no notice is sent and the bar's fading is not restarted.
  if (!scrollsX()) p.x = inner_->getPositionX();
  if (!scrollsY()) p.y = inner_->getPositionY();
  if (p == inner_->getPosition()) return;
  inner_->setPosition(p);
  lastMoved_ = Clock::now();
  emitEvent(ScrollEvent::Scrolling);
  const Vec2 lo = minPosition();
  const bool now[4] = {scrollsY() && p.y <= lo.y + kEdgeEpsilon, scrollsY() && p.y >= -kEdgeEpsilon,
                       scrollsX() && p.x >= -kEdgeEpsilon, scrollsX() && p.x <= lo.x + kEdgeEpsilon};
  constexpr ScrollEvent kEdges[4] = {ScrollEvent::ScrolledToTop, ScrollEvent::ScrolledToBottom,
                                     ScrollEvent::ScrolledToLeft, ScrollEvent::ScrolledToRight};
  // `atEdge_` remembers the last state, so an edge is reported on arrival and not again while the
  // content rests on it or lies beyond it. Leaving the edge arms its notice again.
  for (int i = 0; i < 4; ++i) {
    const bool reached = now[i] && !atEdge_[i];
    atEdge_[i] = now[i];
    if (reached) emitEvent(kEdges[i]);
  }
}

// A running motion must end first, or its next step would carry the content away again. The
// position is used as given; `scrollTo` is the one that clamps.
void ScrollView::setInnerContainerPosition(Vec2 p) {
  stopScroll();
  moveContent(p);
}

void ScrollView::jumpToTop() { setInnerContainerPosition({inner_->getPositionX(), minPosition().y}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition({inner_->getPositionX(), 0}); }
void ScrollView::jumpToLeft() { setInnerContainerPosition({0, inner_->getPositionY()}); }
void ScrollView::jumpToRight() { setInnerContainerPosition({minPosition().x, inner_->getPositionY()}); }

void ScrollView::jumpToPercentVertical(float percent) {
  const float t = std::clamp(percent, 0.f, 100.f) / 100;
  // The top is the lowest y, so the percentage runs backwards: with a minimum of -600, 25 percent
  // gives -600 * 0.75 = -450.
  setInnerContainerPosition({inner_->getPositionX(), minPosition().y * (1 - t)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  const float t = std::clamp(percent, 0.f, 100.f) / 100;
  // The left end is at 0, so here the percentage runs straight: with a minimum of -600, 25 percent
  // gives -150.
  setInnerContainerPosition({minPosition().x * t, inner_->getPositionY()});
}

void ScrollView::scrollToTop(float s) { scrollTo({inner_->getPositionX(), minPosition().y}, s); }
void ScrollView::scrollToBottom(float s) { scrollTo({inner_->getPositionX(), 0}, s); }
void ScrollView::scrollToLeft(float s) { scrollTo({0, inner_->getPositionY()}, s); }
void ScrollView::scrollToRight(float s) { scrollTo({minPosition().x, inner_->getPositionY()}, s); }

void ScrollView::scrollToPercentVertical(float percent, float s) {
  const float t = std::clamp(percent, 0.f, 100.f) / 100;
  scrollTo({inner_->getPositionX(), minPosition().y * (1 - t)}, s);
}

void ScrollView::scrollToPercentHorizontal(float percent, float s) {
  const float t = std::clamp(percent, 0.f, 100.f) / 100;
  scrollTo({minPosition().x * t, inner_->getPositionY()}, s);
}

void ScrollView::scrollTo(Vec2 position, float seconds) {
  const Vec2 target = clampPosition(position);
  // Zero or negative time jumps at once, sending `AutoScrollEnded` without the began and ended
  // notices. It also keeps `stepAuto` from dividing by zero.
  if (seconds <= 0) {
    setInnerContainerPosition(target);
    emitEvent(ScrollEvent::AutoScrollEnded);
    onAutoScrollEnded();
    return;
  }
  autoFrom_ = inner_->getPosition();
  autoTo_ = target;
  autoTime_ = seconds;
  autoElapsed_ = 0;
  startMotion(Motion::Auto);
  emitEvent(ScrollEvent::ScrollingBegan);
}

// Ends any motion without a notice; callers that owe a `ScrollingEnded` send it themselves. While
// a finger is down the timer stays, because `step` needs it to measure the finger's speed.
void ScrollView::stopScroll() {
  velocity_ = {};
  moving_ = Motion::None;
  if (!pressed_ && timer_) {
    unschedule(timer_);
    timer_ = 0;
  }
}

void ScrollView::startMotion(Motion m) {
  moving_ = m;
  if (!timer_) timer_ = scheduleUpdate([this](float dt) { step(dt); });
}

void ScrollView::finishMotion() {
  // The state is cleared before any notice goes out, so a listener can start a new scroll from
  // inside its call; the kind of motion must therefore be read first.
  const bool wasAuto = moving_ == Motion::Auto;
  moving_ = Motion::None;
  velocity_ = {};
  if (!pressed_ && timer_) {
    unschedule(timer_);
    timer_ = 0;
  }
  if (wasAuto) {
    emitEvent(ScrollEvent::AutoScrollEnded);
    onAutoScrollEnded();
  }
  emitEvent(ScrollEvent::ScrollingEnded);
}

bool ScrollView::onTouchBegan(const Touch& t) {
  if (!Widget::onTouchBegan(t)) return false;
  press(t);
  return true;
}

void ScrollView::onTouchMoved(const Touch& t) {
  // A view inside another scrolls first when the finger moves along its own axis; otherwise
  // the outer one may take the drag over.
  startDragIfFar(t);
  // Once this view drags, the base class no longer sees the moves, so an outer view gets no chance
  // to claim them.
  if (dragging_) return drag(t);
  Widget::onTouchMoved(t);
  // An outer view has won the drag. Giving up the press here makes later moves pass this view by.
  if (isTakenOver()) return release();
  drag(t);
}

void ScrollView::onTouchEnded(const Touch& t) {
  Widget::onTouchEnded(t);
  release();
}

void ScrollView::onTouchCancelled(const Touch& t) {
  Widget::onTouchCancelled(t);
  release();
}

bool ScrollView::interceptTouch(TouchPhase phase, const Touch& t, Widget*) {
  switch (phase) {
    case TouchPhase::Began: press(t); return false;
    case TouchPhase::Moved:
      startDragIfFar(t);
      drag(t);
      return dragging_;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      // Must be read before `release`, which clears it. Answering true makes the child cancel its
      // tap.
      const bool caught = caughtFling_;
      release();
      return caught;
    }
  }
  return false;
}

void ScrollView::startDragIfFar(const Touch& t) {
  // Only movement along the scrolled axes counts. In a vertical view a move of (30, 12) measures
  // 12 and is no drag, while (5, 21) measures 21 and starts one.
  if (!pressed_ || dragging_ || glm::length((t.location - pressAt_) * axisMask()) <= kDragThreshold) return;
  dragging_ = true;
  lastTouch_ = t.location;  // the content follows from here, without a jump
  emitEvent(ScrollEvent::ScrollingBegan);
}

void ScrollView::press(const Touch& t) {
  if (!isEnabled() || !isShown()) return;
  // The motion and its speed are looked at before `stopScroll`, which resets both.
  const bool wasMoving = moving_ != Motion::None;
  // A finger that stops a fling only stops it: the row under it is not tapped.
  caughtFling_ = moving_ == Motion::Inertia && glm::length(velocity_) > kCatchSpeed;
  stopScroll();
  pressed_ = true;
  dragging_ = false;
  pressAt_ = lastTouch_ = t.location;
  frameDrag_ = velocity_ = {};
  if (!timer_) timer_ = scheduleUpdate([this](float dt) { step(dt); });
  if (wasMoving) emitEvent(ScrollEvent::ScrollingEnded);
}

void ScrollView::drag(const Touch& t) {
  if (!pressed_) return;
  Vec2 delta = (t.location - lastTouch_) * axisMask();
  lastTouch_ = t.location;
  if (!dragging_ || delta == Vec2{}) return;
  // Counted before the resistance below, so the final speed is the finger's own and not that of
  // the slowed content.
  frameDrag_ += delta;
  // Past an edge the content follows the finger only partly, and not at all without bounce.
  const Vec2 out = overshoot();
  // Equal signs mean the finger pulls further out. At 30 past the bottom a drag of 10 moves the
  // content 5, while a drag of -10 moves it back the full 10.
  if (out.x * delta.x > 0) delta.x *= kOverscrollResistance;
  if (out.y * delta.y > 0) delta.y *= kOverscrollResistance;
  Vec2 next = inner_->getPosition() + delta;
  if (!bounce_) next = clampPosition(next);
  moveContent(next);
}

void ScrollView::release() {
  // A touch that was taken over releases twice, at the takeover and at its end; the second call
  // must do nothing.
  if (!pressed_) return;
  pressed_ = false;
  caughtFling_ = false;
  const bool dragged = dragging_;
  dragging_ = false;
  if (!dragged) {
    // The press may have stopped a bounce halfway, so even a touch without a drag has to send the
    // content home.
    if (overshoot() != Vec2{}) startBounceBack();
    else stopScroll();
    return;
  }
  // Movement since the last frame counts towards the finger's final speed.
  if (frameDrag_ != Vec2{})
    velocity_ = velocity_ * (1 - kVelocitySmoothing) + frameDrag_ / kFrameSeconds * kVelocitySmoothing;
  frameDrag_ = {};
  const float speed = glm::length(velocity_);
  // Scaling the whole vector keeps the direction: at 18000 both parts are halved.
  if (speed > kMaxSpeed) velocity_ *= kMaxSpeed / speed;
  onDragReleased(velocity_);
}

void ScrollView::onDragReleased(Vec2 velocity) {
  // Bounce comes before speed: content let go past an edge returns, however fast the finger was.
  if (overshoot() != Vec2{}) return startBounceBack();
  if (inertia_ && glm::length(velocity) > kStopSpeed) {
    velocity_ = velocity;
    return startMotion(Motion::Inertia);
  }
  finishMotion();
}

void ScrollView::startBounceBack() {
  const Vec2 out = overshoot();
  velocity_ = {};
  startMotion(Motion::Bounce);
  // Sent after the motion has started, so a listener that stops the scroll really stops it. A
  // corner gives two notices, one for each axis.
  if (out.y < 0) emitEvent(ScrollEvent::BounceTop);
  if (out.y > 0) emitEvent(ScrollEvent::BounceBottom);
  if (out.x > 0) emitEvent(ScrollEvent::BounceLeft);
  if (out.x < 0) emitEvent(ScrollEvent::BounceRight);
}

bool ScrollView::wheel(Vec2 location, float dy) {
  if (!isEnabled() || !isShown() || !hitTest(location) || !insideClips(location) || dy == 0) return false;
  if (direction_ == ScrollDirection::None || pressed_) return false;
  const Vec2 before = inner_->getPosition();
  Vec2 next = before;
  // The wheel turned up shows what lies above (or, in a row, to the left).
  if (scrollsY()) next.y -= dy * kWheelStep;
  else next.x += dy * kWheelStep;
  // The wheel never goes past an edge, and at the edge the answer is false because nothing moved.
  // One notch up from y = -300 leads to -420 if the limit allows it.
  next = clampPosition(next);
  if (next == before) return false;
  stopScroll();
  moveContent(next);
  return true;
}

void ScrollView::step(float dt) {
  if (dt <= 0) return;
  if (pressed_) {
    const Vec2 instant = frameDrag_ / dt;
    // Frames without movement pull the speed down, so a finger that rests before lifting does not
    // fling: 1000 falls to 400, then 160. A frame at 1200 after a speed of 600 gives 240 + 720 =
    // 960.
    velocity_ = velocity_ * (1 - kVelocitySmoothing) + instant * kVelocitySmoothing;
    frameDrag_ = {};
    return;
  }
  switch (moving_) {
    case Motion::Inertia: return stepInertia(dt);
    case Motion::Bounce: return stepBounce(dt);
    case Motion::Auto: return stepAuto(dt);
    case Motion::None:
      unschedule(timer_);
      timer_ = 0;
      return;
  }
}

void ScrollView::stepInertia(float dt) {
  const Vec2 out = overshoot();
  const float decay = out == Vec2{} ? kInertiaDecay : kOverscrollDecay;
  // The exponential makes the slowing independent of the frame rate: many short frames lose as
  // much speed as one long frame of the same total time.
  velocity_ *= std::exp(-decay * dt);
  Vec2 next = inner_->getPosition() + velocity_ * axisMask() * dt;
  if (!bounce_) {
    const Vec2 clamped = clampPosition(next);
    // An axis stopped by the edge loses its speed, or the coasting would run on against the edge.
    if (clamped.x != next.x) velocity_.x = 0;
    if (clamped.y != next.y) velocity_.y = 0;
    next = clamped;
  }
  moveContent(next);
  if (glm::length(velocity_ * axisMask()) >= kStopSpeed) return;
  if (overshoot() != Vec2{}) return startBounceBack();
  finishMotion();
}

void ScrollView::stepBounce(float dt) {
  const Vec2 p = inner_->getPosition(), target = clampPosition(p);
  // Each frame covers a share of what is left, about a fifth at 60 frames per second: 100 units
  // out become 79. That alone never arrives, so the last half unit is snapped.
  const Vec2 next = p + (target - p) * (1 - std::exp(-kSpringRate * dt));
  if (glm::length(next - target) < kSettleDistance) {
    moveContent(target);
    return finishMotion();
  }
  moveContent(next);
}

void ScrollView::stepAuto(float dt) {
  autoElapsed_ += dt;
  // The cap makes a late frame land exactly on the target. At half the time the eased value is 1 -
  // 0.125 = 0.875 of the way.
  const float t = std::min(1.f, autoElapsed_ / autoTime_);
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out: fast start, gentle stop
  moveContent(autoFrom_ + (autoTo_ - autoFrom_) * eased);
  if (t >= 1) finishMotion();
}

void ScrollView::visit(Renderer& r, const DrawState& parent) {
  Panel::visit(r, parent);
  // Drawn after the panel and in the view's own space, so the bars lie over the content and do not
  // scroll with it.
  if (scrollBar_ && isVisible()) drawScrollBars(r, childState(parent));
}

void ScrollView::drawScrollBars(Renderer& r, const DrawState& self) {
  // Negative during the hold, then counts the fade: 0.75 s after the last movement it is 0.15,
  // which gives half strength.
  const double idle = Clock::now() - lastMoved_ - kBarHoldSeconds;
  const float fade = idle <= 0 ? 1.f : static_cast<float>(1 - idle / kBarFadeSeconds);
  if (fade <= 0) return;
  const Size view = getContentSize(), inner = inner_->getContentSize();
  const Vec2 p = inner_->getPosition(), lo = minPosition();
  Color4B c = kBarColor;
  c.a = static_cast<uint8_t>(static_cast<float>(c.a) * fade * self.opacity);
  // The bar is as long as the view's share of the content and stands where the view does.
  if (scrollsY() && inner.height > view.height) {
    // A view of 400 over 1000 gives a bar of 160; over 10000 it would be 16 and is raised to 48.
    // The clamp on the next line keeps the bar inside the view during overscroll.
    const float length = std::max(kBarMinLength, view.height * view.height / inner.height);
    const float t = lo.y < 0 ? std::clamp(p.y / lo.y, 0.f, 1.f) : 0;  // 1 at the top
    const float y = (view.height - length) * t;
    r.drawQuad(nullptr, self.world, {view.width - kBarMargin - kBarWidth, y, kBarWidth, length}, {}, c);
  }
  if (scrollsX() && inner.width > view.width) {
    const float length = std::max(kBarMinLength, view.width * view.width / inner.width);
    const float t = lo.x < 0 ? std::clamp(p.x / lo.x, 0.f, 1.f) : 0;  // 1 at the right end
    r.drawQuad(nullptr, self.world, {(view.width - length) * t, kBarMargin, length, kBarWidth}, {}, c);
  }
}

void ScrollView::copyPropertiesTo(Node& to) const {
  Panel::copyPropertiesTo(to);
  // Only settings are handed over here; the callbacks and any motion under way stay behind.
  auto& v = static_cast<ScrollView&>(to);
  v.direction_ = direction_;
  v.bounce_ = bounce_;
  v.inertia_ = inertia_;
  v.scrollBar_ = scrollBar_;
}

void ScrollView::afterClone() {
  // The copied children hold a copy of the inner container: it replaces the empty one.
  for (const Ptr& c : getChildren())
    if (auto inner = std::dynamic_pointer_cast<ScrollContent>(c); inner && inner != inner_) {
      inner_->removeFromParent();
      inner_ = inner;
      // The loop has to end here, as removing the empty container alters the list being walked.
      return;
    }
}

}  // namespace eng
