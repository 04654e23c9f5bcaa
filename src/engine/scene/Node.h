// The scene-graph node: tree, transform, cascading colour, actions, timers and touch listeners.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Action;
class Renderer;
struct TouchListener;

// What a node tells about itself to the driver's tree.
struct NodeFacts {
  std::optional<std::string> text, image;
  std::optional<bool> enabled, checked;
  std::optional<int> card;
  std::optional<Color4B> color;
};

using ActionHandle = uint64_t;
using TimerHandle = uint64_t;

// The axis-aligned box that `box` covers once carried through `m`.
Rect transformedBox(const glm::mat3& m, const Rect& box);

// Frame-local view of the parent's transform and colour while drawing.
struct DrawState {
  glm::mat3 world{1.f};
  float opacity = 1.f;  // 0..1, already cascaded
  Color3B color = colors::white;
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  using Ptr = std::shared_ptr<Node>;
  static constexpr int kRepeatForever = -1;

  Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  static Ptr create() { return std::make_shared<Node>(); }

  // Tree. A removed node lives to the end of the frame, so code running inside it may go on.
  void addChild(const Ptr& child);
  void addChild(const Ptr& child, int z);
  void addChild(const Ptr& child, int z, std::string_view name);
  void removeFromParent();
  void removeChild(Node* child);
  void removeAllChildren();
  Node* getParent() const { return parent_; }
  const std::vector<Ptr>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByName(std::string_view name) const;
  Node* getChildByTag(int tag) const;
  bool isAncestorOf(const Node* other) const;

  // Depth-first search, this node first (the layout's find rule).
  Node* findNode(std::string_view name);
  template <class T>
  T* find(std::string_view name) {
    return dynamic_cast<T*>(findNode(name));
  }
  // "a/b/c": each step searched among the visible descendants of the one before.
  Node* findPath(std::string_view path, bool shownOnly = true);

  const std::string& getName() const { return name_; }
  void setName(std::string_view n) { name_ = std::string(n); }
  // The base name of the layout file this node is the root of, if any.
  const std::string& getLayoutName() const { return layout_; }
  void setLayoutName(std::string_view n) { layout_ = std::string(n); }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

  // Geometry, in the parent's space; origin lower left.
  Vec2 getPosition() const { return position_; }
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  Vec2 getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Size getContentSize() const { return size_; }
  virtual void setContentSize(Size s) { size_ = s; }
  float getScaleX() const { return scale_.x; }
  float getScaleY() const { return scale_.y; }
  float getScale() const { return scale_.x; }
  void setScale(float s) { scale_ = {s, s}; }
  void setScale(float sx, float sy) { scale_ = {sx, sy}; }
  void setScaleX(float s) { scale_.x = s; }
  void setScaleY(float s) { scale_.y = s; }
  float getRotation() const { return rotation_; }
  void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
  // Slants the node: positive degrees lean its top to the right.
  float getSkewX() const { return skewX_; }
  void setSkewX(float degrees) { skewX_ = degrees; }
  int getLocalZOrder() const { return z_; }
  void setLocalZOrder(int z);

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  // Visible itself and through every ancestor.
  bool isShown() const;

  uint8_t getOpacity() const { return opacity_; }
  void setOpacity(uint8_t o) { opacity_ = o; }
  Color3B getColor() const { return color_; }
  void setColor(Color3B c) { color_ = c; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  // Transforms.
  glm::mat3 nodeToParentTransform() const;
  glm::mat3 nodeToWorldTransform() const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Rect getBoundingBox() const;  // in the parent's space
  Rect getWorldBox() const;     // axis-aligned, in world space
  bool hitTest(Vec2 world) const;
  // Whether the node cuts its children off at its rectangle (touches outside do not reach them).
  virtual bool clipsChildren() const { return false; }
  // The point is inside every clipping ancestor.
  bool insideClips(Vec2 world) const;

  // Actions. The handle stops one action; all end with the node.
  ActionHandle runAction(std::shared_ptr<Action> action);
  void stopAction(ActionHandle handle);
  void stopAllActions();
  size_t getNumberOfRunningActions() const;

  // Timers run only while the node is in the running scene.
  TimerHandle schedule(std::function<void(float)> fn, float interval, int repeat = kRepeatForever, float delay = 0);
  TimerHandle scheduleOnce(std::function<void()> fn, float delay);
  TimerHandle scheduleUpdate(std::function<void(float)> fn) { return schedule(std::move(fn), 0); }
  void unschedule(TimerHandle handle);
  void unscheduleAll();

  // Touch.
  void addTouchListener(std::shared_ptr<TouchListener> listener);
  void removeTouchListeners();
  const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touch_; }

  // Lifecycle: entering and leaving the running scene.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();

  // Drawing. `draw` paints this node only; `visit` the subtree in z order.
  virtual void visit(Renderer& r, const DrawState& parent);
  virtual void draw(Renderer& r, const DrawState& self) {}

  virtual void facts(NodeFacts&) const {}

  // Deep copy with the same properties and children (not actions, timers or listeners).
  Ptr clone() const;

  // Advances actions and timers; called by the director for running nodes.
  void tick(float dt);
  bool hasWork() const { return !actions_.empty() || !timers_.empty(); }
  // Moves on whenever the nodes with work, or their order in the tree, may have changed: a child
  // added, removed, moved or re-sorted, or a node's list of actions or timers growing or shrinking.
  static uint64_t workGeneration();

  // Live re-parenting keeps handlers, actions and timers.
  void reparent(Node* newParent, int z);

  static uint64_t aliveCount();

 protected:
  virtual Ptr makeEmptyCopy() const { return std::make_shared<Node>(); }
  virtual void copyPropertiesTo(Node& to) const;
  // Called on a copy once its children have been copied too.
  virtual void afterClone() {}
  void sortChildrenIfNeeded();
  DrawState childState(const DrawState& parent) const;

 private:
  struct Timer {
    TimerHandle id;
    std::function<void(float)> fn;
    float interval;
    int remaining;  // kRepeatForever or fires left
    float delay;
    float elapsed = 0;
    bool dead = false;
  };
  struct Running {
    ActionHandle id;
    std::shared_ptr<Action> action;
    bool dead = false;
  };

  void attach(const Ptr& child, int z);
  void detach(size_t index, bool keepAlive);
  void tickTimers(float dt);
  void tickActions(float dt);

  // What every frame reads (the walk for work, the ticks and the drawing) comes first, so that a
  // node costs the fewest cache lines; names, listeners and the like follow.
  std::vector<Ptr> children_;
  std::vector<Running> actions_;
  std::vector<Timer> timers_;
  Vec2 position_{0, 0};
  Vec2 anchor_{0, 0};
  Size size_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  float skewX_ = 0;
  int z_ = 0;
  uint8_t opacity_ = 255;
  Color3B color_ = colors::white;
  bool visible_ = true;
  bool running_ = false;
  bool childrenDirty_ = false;
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = false;
  Node* parent_ = nullptr;
  uint32_t arrival_ = 0;  // order among siblings of equal z: later is on top
  int tag_ = -1;
  std::string name_;
  std::string layout_;
  std::vector<std::shared_ptr<TouchListener>> touch_;
};

template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
  return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace eng
