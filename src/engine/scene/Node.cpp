/*
 * Keeps the node tree, its transforms, and the timers and actions that run on it. Changes to the
 * tree or to a node's lists of work move a global generation, which tells the director to collect
 * its list of ticking nodes again. Stopped or finished work is only marked dead, then erased at
 * the end of the node's next pass, so callbacks may stop or start work freely. Drawing goes down
 * from the root: each visit sorts the children if needed, combines the parent's state with its own
 * and hands the result on. A removed node goes to the director, which holds it until the frame
 * ends.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
// Only the live count is atomic. The plain counters below need all tree changes, actions and
// timers to stay on one thread.
std::atomic<uint64_t> gAlive{0};
// Starts at 1 because runAction returns 0 for a null action. Actions and timers draw from the same
// numbers.
uint64_t gNextHandle = 1;
uint32_t gArrival = 0;
uint64_t gWorkGeneration = 0;
void workChanged() { ++gWorkGeneration; }
}  // namespace

uint64_t Node::workGeneration() { return gWorkGeneration; }

Node::Node() { ++gAlive; }

Node::~Node() {
  // A child held elsewhere outlives this node, and its parent pointer must not dangle.
  for (auto& c : children_) c->parent_ = nullptr;
  --gAlive;
}

uint64_t Node::aliveCount() { return gAlive.load(); }

void Node::addChild(const Ptr& child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(const Ptr& child, int z, std::string_view name) {
  if (!child) return;
  child->setName(name);
  addChild(child, z);
}

void Node::addChild(const Ptr& child, int z) {
  // Adding a node to itself or to its own descendant would close a loop, and the walks up and down
  // the tree would never end.
  if (!child || child.get() == this || child->isAncestorOf(this)) return;
  // A child that has a parent is fully removed first, so a running one gets onExit and then
  // onEnter again; reparent avoids that between running parents.
  if (child->parent_) child->removeFromParent();
  attach(child, z);
}

void Node::attach(const Ptr& child, int z) {
  child->parent_ = this;
  child->z_ = z;
  child->arrival_ = ++gArrival;
  children_.push_back(child);
  childrenDirty_ = true;
  workChanged();
  // Last, so that onEnter finds the child already in its place in the tree.
  if (running_) child->onEnter();
}

void Node::detach(size_t index, bool keepAlive) {
  // This copy keeps the child alive once it is erased from the list. onExit still sees its parent,
  // which is cleared only afterwards.
  Ptr child = children_[index];
  children_.erase(children_.begin() + static_cast<long>(index));
  workChanged();
  if (child->running_) child->onExit();
  child->parent_ = nullptr;
  if (keepAlive) Director::get().retire(child);
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detach(i, true);
      return;
    }
  }
}

// Takes the last child first, and goes on until the list is empty, so children added by an onExit
// are removed too.
void Node::removeAllChildren() {
  while (!children_.empty()) detach(children_.size() - 1, true);
}

// Moves the node without retiring it. onExit is called only when it leaves a running tree for one
// that is not, and onEnter only in the opposite case. The node must be owned by a shared_ptr, as
// shared_from_this demands.
void Node::reparent(Node* newParent, int z) {
  if (!newParent || newParent == this || isAncestorOf(newParent)) return;
  Ptr self = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), self);
    if (it != sib.end()) sib.erase(it);
    if (running_ && !newParent->running_) onExit();
    parent_ = nullptr;
  }
  const bool wasRunning = running_;
  parent_ = newParent;
  z_ = z;
  arrival_ = ++gArrival;
  newParent->children_.push_back(self);
  newParent->childrenDirty_ = true;
  workChanged();
  if (newParent->running_ && !wasRunning) onEnter();
}

Node* Node::getChildByName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

// Strict: a node is not its own ancestor, and null has none.
bool Node::isAncestorOf(const Node* other) const {
  for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

Node* Node::findNode(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (Node* hit = c->findNode(name)) return hit;
  return nullptr;
}

namespace {
// The topmost match: later siblings (and their subtrees) draw over earlier ones.
Node* findShown(Node* root, std::string_view step, bool shownOnly) {
  Node* best = nullptr;
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      if (shownOnly && !c->isVisible()) continue;
      // Each later match replaces the one before, so a matching descendant also wins over its
      // matching parent.
      if (c->getName() == step || c->getLayoutName() == step) best = c.get();
      walk(c.get());
    }
  };
  walk(root);
  return best;
}
}  // namespace

// For "menu/ok" the first step finds "menu" below this node, and the second finds "ok" below that.
// The starting node itself is never a match, unlike in findNode, and a failed step gives null.
Node* Node::findPath(std::string_view path, bool shownOnly) {
  Node* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // The last match counts as topmost, so these children must be in drawing order first.
    at->sortChildrenIfNeeded();
    at = findShown(at, step, shownOnly);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

// Only marks the parent; the sort waits for its next visit or path search. The arrival number
// stays, so a node that returns to its old z regains its place among equals.
void Node::setLocalZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  if (parent_) parent_->childrenDirty_ = true;
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

namespace {
// The product of two transforms whose last rows are (0, 0, 1), as every node's is: the bottom row
// is left out, which saves more than half the work of a full product for every node drawn.
glm::mat3 affineProduct(const glm::mat3& a, const glm::mat3& b) {
  glm::mat3 m(1.f);
  for (int c = 0; c < 3; ++c) {
    m[c].x = a[0].x * b[c].x + a[1].x * b[c].y;
    m[c].y = a[0].y * b[c].x + a[1].y * b[c].y;
  }
  m[2].x += a[2].x;
  m[2].y += a[2].y;
  return m;
}
}  // namespace

glm::mat3 Node::nodeToParentTransform() const {
  // Translate, rotate, skew, scale and move the anchor to the origin, written out: it runs for
  // every node in every frame.
  glm::vec2 x{1, 0}, y{0, 1};
  if (rotation_ != 0) {
    // Rotation is clockwise but the maths runs counterclockwise, hence the minus: at 90 degrees x
    // becomes (0, -1) and y becomes (1, 0).
    const float a = glm::radians(-rotation_);
    const float c = std::cos(a), s = std::sin(a);
    x = {c, s};
    y = {-s, c};
  }
  // Must come before scaling, as it needs x at unit length.
  if (skewX_ != 0) y += std::tan(glm::radians(skewX_)) * x;  // x grows with y
  x *= scale_.x;
  y *= scale_.y;
  // Puts the anchor point exactly on the position. A 40 x 20 node at (100, 50), anchored at its
  // middle and scaled by 2, gets its origin at (60, 30).
  const glm::vec2 origin = position_ - x * (anchor_.x * size_.width) - y * (anchor_.y * size_.height);
  return glm::mat3(glm::vec3(x, 0), glm::vec3(y, 0), glm::vec3(origin, 1));
}

glm::mat3 Node::nodeToWorldTransform() const {
  glm::mat3 m = nodeToParentTransform();
  // Each parent multiplies from the left, so the node's own transform is applied first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) m = affineProduct(p->nodeToParentTransform(), m);
  return m;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  const glm::vec3 w = nodeToWorldTransform() * glm::vec3(local, 1.f);
  return {w.x, w.y};
}

// Needs a non-zero scale on this node and every ancestor, since a flattened transform has no
// inverse.
Vec2 Node::convertToNodeSpace(Vec2 world) const {
  const glm::vec3 l = glm::inverse(nodeToWorldTransform()) * glm::vec3(world, 1.f);
  return {l.x, l.y};
}

namespace {
Rect boundsOf(const glm::mat3& m, Size s) { return transformedBox(m, {0, 0, s.width, s.height}); }
}  // namespace

Rect transformedBox(const glm::mat3& m, const Rect& box) {
  // All four corners are needed, as a turn can make any of them the extreme. A 10 x 20 box at the
  // origin, turned 90 degrees clockwise, covers x 0 to 20 and y -10 to 0.
  const Vec2 corners[4] = {{box.x, box.y}, {box.right(), box.y}, {box.x, box.top()}, {box.right(), box.top()}};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : corners) {
    const glm::vec3 p = m * glm::vec3(c, 1.f);
    lo = glm::min(lo, Vec2{p.x, p.y});
    hi = glm::max(hi, Vec2{p.x, p.y});
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Node::getBoundingBox() const { return boundsOf(nodeToParentTransform(), size_); }
Rect Node::getWorldBox() const { return boundsOf(nodeToWorldTransform(), size_); }

// Tests in the node's own space, so a rotated node is hit by its true shape, not by its world box.
// The edges count as inside.
bool Node::hitTest(Vec2 world) const {
  const Vec2 p = convertToNodeSpace(world);
  return p.x >= 0 && p.y >= 0 && p.x <= size_.width && p.y <= size_.height;
}

bool Node::insideClips(Vec2 world) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p->clipsChildren() && !p->hitTest(world)) return false;
  return true;
}

ActionHandle Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return 0;
  const ActionHandle id = gNextHandle++;
  action->startWithTarget(this);
  actions_.push_back({id, std::move(action)});
  workChanged();
  return id;
}

// The entry stays until tickActions erases it, so this may be called from within a step. An
// unknown handle does nothing.
void Node::stopAction(ActionHandle handle) {
  for (auto& a : actions_)
    if (a.id == handle) a.dead = true;
}

void Node::stopAllActions() {
  for (auto& a : actions_) a.dead = true;
}

size_t Node::getNumberOfRunningActions() const {
  return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(), [](auto& a) { return !a.dead; }));
}

TimerHandle Node::schedule(std::function<void(float)> fn, float interval, int repeat, float delay) {
  const TimerHandle id = gNextHandle++;
  timers_.push_back({id, std::move(fn), interval, repeat, delay});
  workChanged();
  return id;
}

TimerHandle Node::scheduleOnce(std::function<void()> fn, float delay) {
  // A zero interval makes the timer due on the first tick after the delay has run out, and the
  // count of 1 then ends it.
  return schedule([f = std::move(fn)](float) { f(); }, 0, 1, delay);
}

void Node::unschedule(TimerHandle handle) {
  for (auto& t : timers_)
    if (t.id == handle) t.dead = true;
}

void Node::unscheduleAll() {
  for (auto& t : timers_) t.dead = true;
}

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
  if (listener) touch_.push_back(std::move(listener));
}

void Node::removeTouchListeners() { touch_.clear(); }

void Node::onEnter() {
  running_ = true;
  // Goes by index and holds each child, because an onEnter may change the list. running_ is
  // already set, so a child added meanwhile is entered by attach and skipped here.
  for (size_t i = 0; i < children_.size(); ++i) {
    Ptr c = children_[i];
    if (!c->running_) c->onEnter();
  }
}

void Node::onExit() {
  running_ = false;
  for (size_t i = 0; i < children_.size(); ++i) {
    Ptr c = children_[i];
    if (c->running_) c->onExit();
  }
}

// Timers go first, so an action started by a timer of this node takes its first step in the same
// frame.
void Node::tick(float dt) {
  tickTimers(dt);
  tickActions(dt);
}

void Node::tickTimers(float dt) {
  if (timers_.empty()) return;
  const size_t count = timers_.size();  // timers added now start next frame
  // running_ is checked each round, so a callback that takes the node off the scene ends the pass.
  for (size_t i = 0; i < count && running_; ++i) {
    // A callback that schedules a timer may move the vector and leave this reference dangling, so
    // everything is written to it before the call.
    Timer& t = timers_[i];
    if (t.dead) continue;
    // With a delay of 0.5 and frames of 0.25, the second tick brings the delay to 0 and fires.
    // Time beyond the delay is not carried over.
    if (t.delay > 0) {
      t.delay -= dt;
      if (t.delay > 0) continue;
      t.elapsed = t.interval;  // the first firing follows the delay at once
    } else {
      t.elapsed += dt;
    }
    if (t.elapsed < t.interval) continue;
    const float elapsed = t.interval > 0 ? t.elapsed : dt;
    // A long frame fires once and keeps the remainder: with an interval of 0.5 and 1.25 elapsed,
    // the callback gets 1.25 and 0.25 is kept.
    t.elapsed = t.interval > 0 ? std::fmod(t.elapsed, t.interval) : 0;
    // kRepeatForever is negative, so it never counts down.
    if (t.remaining > 0 && --t.remaining == 0) t.dead = true;
    auto fn = t.fn;  // the callback may unschedule or add timers
    guarded("timer", [&] { fn(elapsed); });
  }
  if (std::erase_if(timers_, [](const Timer& t) { return t.dead; })) workChanged();
}

void Node::tickActions(float dt) {
  if (actions_.empty()) return;
  // Actions added to this node during the pass take their first step next frame.
  const size_t count = actions_.size();
  for (size_t i = 0; i < count && running_; ++i) {
    if (actions_[i].dead) continue;
    // Entries leave the list only below, so the action outlives its step even when the step
    // starts or stops others; no reference is taken for it.
    Action* action = actions_[i].action.get();
    // Copied because a step that starts another action may move the entries; the finished one is
    // then looked up by id.
    const ActionHandle id = actions_[i].id;
    guarded("action", [&] { action->step(dt); });
    if (action->isDone()) {
      for (auto& a : actions_)
        if (a.id == id) a.dead = true;
    }
  }
  if (std::erase_if(actions_, [](const Running& a) { return a.dead; })) workChanged();
}

// Equal z falls back to arrival, so the later child draws on top. The generation moves because the
// ticking list follows the tree order.
void Node::sortChildrenIfNeeded() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Ptr& a, const Ptr& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
  workChanged();
}

DrawState Node::childState(const DrawState& parent) const {
  DrawState s;
  s.world = affineProduct(parent.world, nodeToParentTransform());
  // A parent at 0.5 and an own opacity of 51 give 0.5 * 0.2 = 0.1. Without cascading the parent's
  // share counts as 1.
  s.opacity = (cascadeOpacity_ ? parent.opacity : 1.f) * (opacity_ / 255.f);
  if (cascadeColor_) {
    // The products are computed as int, so they cannot overflow a byte: 200 * 128 / 255 gives 100,
    // rounded down. White leaves the other colour unchanged.
    s.color = {static_cast<uint8_t>(parent.color.r * color_.r / 255), static_cast<uint8_t>(parent.color.g * color_.g / 255),
               static_cast<uint8_t>(parent.color.b * color_.b / 255)};
  } else {
    s.color = color_;
  }
  return s;
}

void Node::visit(Renderer& r, const DrawState& parent) {
  // A hidden node skips its whole subtree, and its children stay unsorted until it shows.
  if (!visible_) return;
  sortChildrenIfNeeded();
  const DrawState self = childState(parent);
  // Children below z 0 first, then this node, then the rest.
  size_t i = 0;
  // Relies on the sort above: negative z values form the front of the list, and the second loop
  // goes on from where this one stops.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, self);
  draw(r, self);
  for (; i < children_.size(); ++i) children_[i]->visit(r, self);
}

// Writes the fields directly, so the virtual setters of the target do not run. Parent, arrival and
// running state are left out because they belong to a place in the tree.
void Node::copyPropertiesTo(Node& to) const {
  to.name_ = name_;
  to.layout_ = layout_;
  to.tag_ = tag_;
  to.position_ = position_;
  to.anchor_ = anchor_;
  to.size_ = size_;
  to.scale_ = scale_;
  to.rotation_ = rotation_;
  to.skewX_ = skewX_;
  to.z_ = z_;
  to.visible_ = visible_;
  to.opacity_ = opacity_;
  to.color_ = color_;
  to.cascadeOpacity_ = cascadeOpacity_;
  to.cascadeColor_ = cascadeColor_;
}

Node::Ptr Node::clone() const {
  Ptr copy = makeEmptyCopy();
  copyPropertiesTo(*copy);
  // The copy is not running, so attach does not call onEnter. Each child's afterClone has run
  // before its parent's.
  for (auto& c : children_) copy->attach(c->clone(), c->z_);
  copy->afterClone();
  return copy;
}

}  // namespace eng
