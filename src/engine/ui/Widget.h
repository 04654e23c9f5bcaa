// The base of every touchable control: press, move, release inside or outside, cancellation by a
// scrolling parent, enabled and highlighted states, and visuals that are not tree children.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
 public:
  using TouchCallback = std::function<void(Widget*, TouchEventType)>;
  using ClickCallback = std::function<void(Widget*)>;

  Widget();

  // Any widget can be made tappable. A touch that ends outside it arrives as Canceled.
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return swallow_; }
  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  bool isHighlighted() const { return highlighted_; }
  virtual void setBright(bool on) { bright_ = on; }
  bool isBright() const { return bright_; }

  void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
  void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }
  // Where the current touch began and is now, in canvas units.
  Vec2 getTouchBeganPosition() const { return beganAt_; }
  Vec2 getTouchMovePosition() const { return movedAt_; }
  Vec2 getTouchEndPosition() const { return endedAt_; }

  // Where a layout puts the nodes listed inside this one (a list makes them its items).
  virtual void addLayoutChild(const Ptr& child) { addChild(child); }

  // Scrolling ancestors see their children's touches and the nearest that wants a drag takes it
  // over (cancelling it there). Answering true at the end cancels a touch that never moved.
  virtual bool isTouchInterceptor() const { return false; }
  virtual bool interceptTouch(TouchPhase phase, const Touch& touch, Widget* sender) { return false; }

  void visit(Renderer& r, const DrawState& parent) override;
  void facts(NodeFacts& f) const override;

 protected:
  virtual void onPressStateChanged() {}
  // A touch ended on the widget and no scrolling ancestor took it: a tap.
  virtual void onTap() {}
  virtual bool onTouchBegan(const Touch& t);
  virtual void onTouchMoved(const Touch& t);
  virtual void onTouchEnded(const Touch& t);
  virtual void onTouchCancelled(const Touch& t);
  void emit(TouchEventType type);
  void setHighlighted(bool on);
  // The nearest scrolling ancestor, and the next one above a node.
  Widget* interceptor() const;
  static Widget* nextInterceptor(const Node* below);
  void tellInterceptors(TouchPhase phase, const Touch& t);
  // A scrolling parent has taken the current touch over.
  bool isTakenOver() const { return takenOver_; }
  Ptr makeEmptyCopy() const override { return std::make_shared<Widget>(); }
  void copyPropertiesTo(Node& to) const override;

  // Visuals owned and drawn by the widget below its children, invisible to tree searches.
  void addDecor(const Ptr& node);
  void clearDecor() { decor_.clear(); }
  std::vector<Ptr> decor_;

 private:
  std::shared_ptr<TouchListener> listener_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool takenOver_ = false;
  std::weak_ptr<Node> takenBy_;  // the scrolling ancestor that took the touch over
  Vec2 beganAt_{}, movedAt_{}, endedAt_{};
};

}  // namespace eng
