// A clipped window onto a larger inner container that the finger drags, with inertia, bounce,
// mouse-wheel scrolling and scripted scrolls; it takes over drags that start on its children.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/Controls.h"

namespace eng {

// The numbers are part of the interface: lists built on the scroll view store them.
enum class ScrollDirection { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

// Notices of the scroll view. The first four say an edge was reached; every later one follows
// a movement of the content (`Scrolling` is sent on every frame the content moves).
enum class ScrollEvent {
  ScrolledToTop = 0,
  ScrolledToBottom = 1,
  ScrolledToLeft = 2,
  ScrolledToRight = 3,
  Scrolling = 4,
  BounceTop = 5,
  BounceBottom = 6,
  BounceLeft = 7,
  BounceRight = 8,
  ScrollingBegan = 9,
  ScrollingEnded = 10,
  AutoScrollEnded = 11,
};

// The inner container: draws only the children that overlap the visible part of the view.
class ScrollContent : public Widget {
 public:
  void visit(Renderer& r, const DrawState& parent) override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<ScrollContent>(); }
};

class ScrollView : public Panel {
 public:
  using EventCallback = std::function<void(ScrollView*, ScrollEvent)>;

  ScrollView();
  static std::shared_ptr<ScrollView> create(Size viewSize);

  virtual void setDirection(ScrollDirection d) { direction_ = d; }
  ScrollDirection getDirection() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  // A thin bar along the edge that shows where the view is while it moves, then fades.
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  // The view's size is the node's content size; the inner container is never smaller.
  void setContentSize(Size s) override;
  // Resizing keeps the content's top edge where it is, then clamps.
  void setInnerContainerSize(Size s);
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  Widget* getInnerContainer() const { return inner_.get(); }
  // The offset of the inner container's lower-left corner from the view's: from
  // (view size - inner size) up to 0 on each axis, beyond that while bouncing.
  Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
  void setInnerContainerPosition(Vec2 p);

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 is the top (or left) end, 100 the bottom (or right) end.
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void scrollToTop(float seconds);
  void scrollToBottom(float seconds);
  void scrollToLeft(float seconds);
  void scrollToRight(float seconds);
  void scrollToPercentVertical(float percent, float seconds);
  void scrollToPercentHorizontal(float percent, float seconds);
  // Moves the content to `position` (clamped) over `seconds`, easing out.
  void scrollTo(Vec2 position, float seconds);
  void stopScroll();
  // Dragged by a finger, coasting, bouncing or scrolling by itself.
  bool isScrolling() const { return dragging_ || moving_ != Motion::None; }
  bool isDragging() const { return dragging_; }

  // One listener; a later call replaces it.
  void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
  // One watcher, told of every notice before the listener: a list built over the view from
  // outside hears the notices here and leaves the listener to the screen. Copies have none.
  void setNoticeWatcher(EventCallback cb) { noticeWatcher_ = std::move(cb); }

  // Children added through a layout go into the inner container.
  void addLayoutChild(const Ptr& child) override;

  bool isTouchInterceptor() const override { return true; }
  bool interceptTouch(TouchPhase phase, const Touch& touch, Widget* sender) override;

  void visit(Renderer& r, const DrawState& parent) override;
  // Draws the inner container's children that overlap `shown` (the view, in content space).
  virtual void visitContent(Renderer& r, const DrawState& content, const Rect& shown);

 protected:
  enum class Motion { None, Inertia, Bounce, Auto };

  bool onTouchBegan(const Touch& t) override;
  void onTouchMoved(const Touch& t) override;
  void onTouchEnded(const Touch& t) override;
  void onTouchCancelled(const Touch& t) override;
  // After a drag: coasts with the finger's speed (a page view snaps to a page instead).
  virtual void onDragReleased(Vec2 velocity);
  virtual void onAutoScrollEnded() {}
  // Sees every notice before the listener does (lists built on the view hook in here).
  virtual void onScrollEvent(ScrollEvent) {}
  void emitEvent(ScrollEvent e);
  // The lowest legal position of the content (the highest is 0, 0).
  Vec2 minPosition() const;
  Vec2 clampPosition(Vec2 p) const;
  bool scrollsX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
  bool scrollsY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }
  Vec2 axisMask() const { return {scrollsX() ? 1.f : 0.f, scrollsY() ? 1.f : 0.f}; }
  // How far the finger has moved since it went down, along the scrolled axes.
  Vec2 dragDistance() const { return (lastTouch_ - pressAt_) * axisMask(); }
  Ptr makeEmptyCopy() const override { return std::make_shared<ScrollView>(); }
  void copyPropertiesTo(Node& to) const override;
  void afterClone() override;

  std::shared_ptr<ScrollContent> inner_;

 private:
  void press(const Touch& t);
  void startDragIfFar(const Touch& t);
  void drag(const Touch& t);
  void release();
  bool wheel(Vec2 location, float dy);
  // Moves the content and tells the listener: scrolling, then any edge newly reached.
  void moveContent(Vec2 p);
  void startMotion(Motion m);
  void step(float dt);
  void stepInertia(float dt);
  void stepBounce(float dt);
  void stepAuto(float dt);
  void finishMotion();
  void startBounceBack();
  Vec2 overshoot() const;
  void drawScrollBars(Renderer& r, const DrawState& self);

  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = true;
  bool inertia_ = true;
  bool scrollBar_ = true;
  double lastMoved_ = -1e9;  // game time of the last movement, for the bar's fading
  EventCallback eventCallback_;
  EventCallback noticeWatcher_;
  std::shared_ptr<TouchListener> wheelListener_;

  bool pressed_ = false;
  bool dragging_ = false;
  bool caughtFling_ = false;  // this touch stopped the content while it coasted
  Vec2 pressAt_{}, lastTouch_{};
  Vec2 frameDrag_{};  // finger movement since the last frame
  Vec2 velocity_{};   // design units per second
  Motion moving_ = Motion::None;
  TimerHandle timer_ = 0;
  Vec2 autoFrom_{}, autoTo_{};
  float autoTime_ = 0, autoElapsed_ = 0;
  bool atEdge_[4] = {false, false, false, false};  // top, bottom, left, right
};

}  // namespace eng
