/*
 * Plays skeleton animations on a scene node and draws the result. advance moves the clock, fires
 * events and completion listeners, and calls applyPose, which samples the timelines into local
 * poses and multiplies them into one matrix per bone. draw and shownBox then read those matrices
 * and the slot states. Listeners may start another animation in the middle of an update, so
 * setAnimation raises generation_ and the running code stops when it sees the change. A node
 * without data stays usable but draws nothing.
 */
#include "engine/anim/SkeletonNode.h"

#include <algorithm>

#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

namespace eng::anim {

namespace {

// Below this many screen pixels per atlas pixel the half-size copy of the page draws smoother.
constexpr float kHalfCopyBelow = 0.5f;

// The factors apply to a point in reverse order: it is scaled first, then rotated, then moved, so
// a bone's offset is not affected by its own scale.
glm::mat3 boneMatrix(const BonePose& p) {
  glm::mat3 m(1.f);
  m = glm::translate(m, Vec2{p.x, p.y});
  if (p.rotation != 0) m = glm::rotate(m, glm::radians(p.rotation));
  return glm::scale(m, Vec2{p.scaleX, p.scaleY});
}

// Adding 0.5 rounds to the nearest integer: 127.6 becomes 128. Clamping comes first, so the
// largest value is 255.5, which still truncates to 255.
uint8_t channel(float v) { return static_cast<uint8_t>(glm::clamp(v, 0.f, 255.f) + 0.5f); }

// The first two columns are the transformed axes, and their lengths are the scales whatever the
// rotation. Taking the larger one means a quad squashed along one axis keeps its full detail along
// the other.
float pixelsPerUnit(const glm::mat3& world, float pixelScale) {
  return glm::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1]))) * pixelScale;
}

// Swaps the extension: "fx/a.json" with ".atlas" gives "fx/a.atlas", and a bare "fx/a" gives the
// same.
std::string beside(std::string_view jsonFile, std::string_view extension) {
  const std::string_view stem = jsonFile.ends_with(".json") ? jsonFile.substr(0, jsonFile.size() - 5) : jsonFile;
  return std::string(stem) + std::string(extension);
}

}  // namespace

// The three arrays run parallel to the bones and slots of data_ and keep these sizes. Posing at
// once makes the node drawable before any animation is set.
SkeletonNode::SkeletonNode(SkeletonDataPtr data) : data_(std::move(data)) {
  if (data_) {
    pose_.resize(data_->bones.size());
    world_.resize(data_->bones.size(), glm::mat3(1.f));
    slots_.resize(data_->slots.size());
    setToSetupPose();
    applyPose();
  }
  scheduleUpdate([this](float dt) { advance(dt); });
}

std::shared_ptr<SkeletonNode> SkeletonNode::create(std::string_view jsonFile, std::string_view atlasFile) {
  const std::string atlas = atlasFile.empty() ? beside(jsonFile, ".atlas") : std::string(atlasFile);
  const std::string json = jsonFile.ends_with(".json") ? std::string(jsonFile) : beside(jsonFile, ".json");
  return std::make_shared<SkeletonNode>(loadSkeleton(json, atlas));
}

bool SkeletonNode::hasAnimation(std::string_view animation) const {
  return data_ && data_->findAnimation(animation);
}

float SkeletonNode::duration(std::string_view animation) const {
  const AnimationData* a = data_ ? data_->findAnimation(animation) : nullptr;
  return a ? a->duration : 0.f;
}

// Gives the matrix from the last applyPose, relative to this node and without the node's own
// transform.
std::optional<glm::mat3> SkeletonNode::boneTransform(std::string_view bone) const {
  if (!data_) return std::nullopt;
  for (size_t i = 0; i < data_->bones.size(); ++i)
    if (data_->bones[i].name == bone) return world_[i];
  return std::nullopt;
}

std::optional<std::pair<std::string, Color4B>> SkeletonNode::slotState(std::string_view slot) const {
  if (!data_) return std::nullopt;
  for (size_t i = 0; i < data_->slots.size(); ++i)
    if (data_->slots[i].name == slot) return std::pair{slots_[i].regionName, slots_[i].color};
  return std::nullopt;
}

// Restarts from time 0 even if the same animation is already playing. For an unknown name it
// returns false and leaves the pose as it was; the next advance then marks the node complete.
bool SkeletonNode::setAnimation(std::string_view animation, bool loop) {
  // Tells an advance or fireEvents further up the call stack that its animation has been replaced.
  ++generation_;
  animation_ = std::string(animation);
  loop_ = loop;
  time_ = 0;
  passes_ = 0;
  passStart_ = true;
  complete_ = false;
  current_ = data_ ? data_->findAnimation(animation) : nullptr;
  pendingUnknown_ = current_ == nullptr;
  if (pendingUnknown_) {
    // A node without data has already reported its files.
    if (data_) reportMissing("skeleton animation", data_->name + ":" + animation_);
    return false;
  }
  // Clears what the previous animation left on bones and slots that the new one does not touch.
  // Events at time 0 are not fired here but in the next advance.
  setToSetupPose();
  applyPose();
  return true;
}

void SkeletonNode::advance(float dt) {
  if (complete_) return;
  auto keepAlive = shared_from_this();  // a listener may remove the node
  const uint64_t generation = generation_;
  // With nothing to play, the node completes at once, even when looping, so a caller waiting for
  // the completion listener is not left hanging.
  if (!current_) {
    pendingUnknown_ = false;
    finishPass();
    return;
  }
  const float length = current_->duration;
  float from = time_;
  time_ += dt;
  // A long frame may cross the end several times. For a loop of length 1 at 0.9 and dt 0.3, this
  // fires events after 0.9 up to 1, wraps to about 0.2, and the call after the loop fires those
  // from 0 to 0.2.
  while (time_ >= length) {
    fireEvents(from, length, passStart_);
    if (generation != generation_) return;
    ++passes_;
    if (!loop_) {
      time_ = length;
      // Applied before finishPass, so the completion listener sees the final pose.
      applyPose();
      finishPass();
      return;
    }
    time_ = length > 0 ? time_ - length : 0;
    from = 0;
    passStart_ = true;
    finishPass();
    // A zero-length loop does one pass per update; without this exit the while condition would
    // hold forever.
    if (generation != generation_ || length <= 0) return;
  }
  fireEvents(from, time_, passStart_);
  if (generation != generation_) return;
  passStart_ = false;
  applyPose();
}

// The window leaves out `from`, since the previous call already covered that moment. Only at the
// start of a pass is it included, so that an event at time 0 fires.
void SkeletonNode::fireEvents(float from, float to, bool includeFrom) {
  const uint64_t generation = generation_;
  for (const EventKey& e : current_->events) {
    if (e.time > to) break;
    if (e.time < from || (e.time == from && !includeFrom)) continue;
    EventListener listener = onEvent_;  // the listener may replace itself
    if (listener) listener(SkeletonEvent{animation_, e.name, e.audio});
    if (generation != generation_) return;
  }
}

void SkeletonNode::finishPass() {
  // Set before the listener runs: if the listener starts a new animation, setAnimation clears the
  // flag and nothing sets it again afterwards.
  if (!loop_ || !current_) complete_ = true;
  // The listener and name are copied because the call may replace both members.
  CompleteListener listener = onComplete_;
  const std::string name = animation_;
  if (listener) listener(name, passes_);
}

void SkeletonNode::setToSetupPose() {
  for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = data_->bones[i].setup;
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].regionName = data_->slots[i].attachment;
    slots_[i].region = data_->findRegion(slots_[i].regionName);
    slots_[i].color = data_->slots[i].color;
  }
}

// Computes each animated pose afresh from the setup pose, so nothing accumulates between frames.
// With a setup x of 10 and a sampled offset of 5, x is 15 however often this runs.
void SkeletonNode::applyPose() {
  if (!data_) return;
  if (current_) {
    for (const BoneTimelines& t : current_->bones) {
      const BonePose& setup = data_->bones[static_cast<size_t>(t.bone)].setup;
      BonePose& p = pose_[static_cast<size_t>(t.bone)];
      // These neutral values remain when a timeline is empty, as sample() then writes nothing.
      float move[2] = {0, 0}, turn[1] = {0}, grow[2] = {1, 1};
      sample(t.translate, time_, move);
      sample(t.rotate, time_, turn);
      sample(t.scale, time_, grow);
      p = {setup.x + move[0], setup.y + move[1], setup.rotation + turn[0], setup.scaleX * grow[0], setup.scaleY * grow[1]};
    }
    for (const SlotTimelines& t : current_->slots) {
      Slot& slot = slots_[static_cast<size_t>(t.slot)];
      if (!t.color.empty()) {
        float c[4];
        sample(t.color, time_, c);
        slot.color = {channel(c[0]), channel(c[1]), channel(c[2]), channel(c[3])};
      }
      const AttachmentKey* shown = nullptr;
      // The last listed key whose time has been reached wins; attachments switch and are not
      // blended.
      for (const AttachmentKey& k : t.attachment)
        if (k.time <= time_) shown = &k;
      // Comparing names first avoids a region lookup on frames where the attachment does not
      // change.
      if (shown && shown->name != slot.regionName) {
        slot.regionName = shown->name;
        slot.region = data_->findRegion(shown->name);
      }
    }
  }
  for (size_t i = 0; i < pose_.size(); ++i) {
    const int parent = data_->bones[i].parent;
    // One forward pass is enough, because parents precede children and their matrices are already
    // up to date.
    world_[i] = parent < 0 ? boneMatrix(pose_[i]) : world_[static_cast<size_t>(parent)] * boneMatrix(pose_[i]);
  }
}

namespace {

// With no box yet, the result is `b` itself, so an empty start does not pull the box towards the
// origin.
Rect united(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float l = std::min(a->x, b.x), d = std::min(a->y, b.y);
  return {l, d, std::max(a->right(), b.right()) - l, std::max(a->top(), b.top()) - d};
}

}  // namespace

// Covers the slots that have a region and are not fully transparent, in the node's own space. No
// such slot gives nullopt, not an empty box.
std::optional<Rect> SkeletonNode::shownBox() const {
  if (!data_) return std::nullopt;
  std::optional<Rect> box;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (!slot.region || slot.color.a == 0) continue;
    const Rect& g = slot.region->region;
    box = united(box, transformedBox(world_[static_cast<size_t>(data_->slots[i].bone)], {-g.w / 2, -g.h / 2, g.w, g.h}));
  }
  return box;
}

// Plays the animation once on a separate node, so this node's time and pose stay unchanged. Only
// sampled poses count: a length of 1 with step 0.4 measures 0, 0.4, 0.8 and 1. A step of 0 or less
// is refused, as playback would never reach the end.
std::optional<Rect> SkeletonNode::extent(std::string_view animation, float step) const {
  if (!data_ || !hasAnimation(animation) || step <= 0) return std::nullopt;
  // Must be owned by a shared pointer, because advance calls shared_from_this.
  auto probe = std::make_shared<SkeletonNode>(data_);
  probe->setAnimation(animation, false);
  std::optional<Rect> box;
  while (true) {
    if (const auto now = probe->shownBox()) box = united(box, *now);
    // Tested after measuring, so the final pose is part of the box.
    if (probe->isComplete()) return box;
    probe->advance(step);
  }
}

// Draws slots in list order, so later ones cover earlier ones.
void SkeletonNode::draw(Renderer& r, const DrawState& s) {
  if (!data_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (!slot.region || !slot.region->texture) continue;
    const Color4B c = shade(s.color, s.opacity, slot.color);
    if (c.a == 0) continue;
    const glm::mat3 world = s.world * world_[static_cast<size_t>(data_->slots[i].bone)];
    const Texture* tex = slot.region->texture.get();
    if (pixelsPerUnit(world, r.pixelScale()) < kHalfCopyBelow) tex = tex->half();
    if (!tex->sdl()) continue;
    // Regions are in pixels of the full page; the half copy shares its proportions.
    const Texture& full = *slot.region->texture;
    const float tw = static_cast<float>(full.width()), th = static_cast<float>(full.height());
    const Rect& g = slot.region->region;
    // Dividing by the full page size gives fractions that fit either copy: on a page 200 wide, a
    // region at x 50 and 50 wide spans 0.25 to 0.5.
    const UV uv{g.x / tw, g.y / th, g.right() / tw, g.top() / th};
    r.drawQuad(tex->sdl(), world, {-g.w / 2, -g.h / 2, g.w, g.h}, uv, c, data_->slots[i].blend);
  }
}

void SkeletonNode::copyPropertiesTo(Node& to) const {
  Node::copyPropertiesTo(to);
  // `to` must be a SkeletonNode, as the cast is not checked. The copy plays the same animation
  // from its beginning, not from the current time.
  auto& copy = static_cast<SkeletonNode&>(to);
  if (!animation_.empty()) copy.setAnimation(animation_, loop_);
}

// With no animation named, the node is returned in its setup pose.
Node::Ptr skeletonFromLayout(const LayoutAttrs& attrs) {
  auto node = SkeletonNode::create(attrs.str("file"));
  const std::string animation = attrs.str("animation");
  if (!animation.empty()) node->setAnimation(animation, attrs.flag("loop"));
  return node;
}

}  // namespace eng::anim
