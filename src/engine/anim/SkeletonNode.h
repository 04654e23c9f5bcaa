// A node that plays one animation of a skeleton, once or looped, and tells of its events and ends.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/scene/Node.h"

namespace eng {
class LayoutAttrs;
}

namespace eng::anim {

struct SkeletonEvent {
  std::string animation;
  std::string name;
  std::string audio;
};

class SkeletonNode : public Node {
 public:
  using EventListener = std::function<void(const SkeletonEvent&)>;
  // Called at the end of every pass: once for a single play, after each pass of a loop.
  using CompleteListener = std::function<void(const std::string& animation, int passes)>;

  explicit SkeletonNode(SkeletonDataPtr data);
  // "x.json" with "x.atlas" beside it (or the atlas named); a missing or broken skeleton gives
  // a node that draws nothing and whose every play completes at once.
  static std::shared_ptr<SkeletonNode> create(std::string_view jsonFile, std::string_view atlasFile = {});

  // Starts an animation from its beginning. An unknown one is logged and counted, and completes on
  // the next frame, so that whoever waits for its end is not left waiting. False when unknown.
  bool setAnimation(std::string_view animation, bool loop);
  const std::string& animation() const { return animation_; }
  bool isLooping() const { return loop_; }
  bool isComplete() const { return complete_; }
  float time() const { return time_; }
  bool hasAnimation(std::string_view animation) const;
  // The length in seconds, 0 when the skeleton has no such animation.
  float duration(std::string_view animation) const;
  bool valid() const { return data_ != nullptr; }
  // A bone's posed transform in the node's space, for placing things on it.
  std::optional<glm::mat3> boneTransform(std::string_view bone) const;
  // The box, in the node's space, of the pictures shown now; none when nothing shows.
  std::optional<Rect> shownBox() const;
  // The same over a whole run of an animation, sampled every `step` seconds.
  std::optional<Rect> extent(std::string_view animation, float step = 1.0f / 30) const;
  // What a slot shows now: its picture's region name (empty when hidden) and colour.
  std::optional<std::pair<std::string, Color4B>> slotState(std::string_view slot) const;

  void setEventListener(EventListener l) { onEvent_ = std::move(l); }
  void setCompleteListener(CompleteListener l) { onComplete_ = std::move(l); }

  // Advances the animation; the node does so on its own while it is in the running scene.
  void advance(float dt);

  void draw(Renderer& r, const DrawState& s) override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<SkeletonNode>(data_); }
  void copyPropertiesTo(Node& to) const override;

 private:
  struct Slot {
    const SpriteFrame* region = nullptr;
    std::string regionName;
    Color4B color;
  };

  void setToSetupPose();
  void applyPose();
  void fireEvents(float from, float to, bool includeFrom);
  void finishPass();

  SkeletonDataPtr data_;
  const AnimationData* current_ = nullptr;
  std::string animation_;
  bool loop_ = false;
  bool complete_ = true;
  bool pendingUnknown_ = false;
  bool passStart_ = true;  // events at the very start of a pass are still due
  uint64_t generation_ = 0;  // bumped by every setAnimation, so a listener's switch ends a step
  float time_ = 0;
  int passes_ = 0;
  std::vector<BonePose> pose_;
  std::vector<glm::mat3> world_;
  std::vector<Slot> slots_;
  EventListener onEvent_;
  CompleteListener onComplete_;
};

// The layout kind "Skeleton" (attributes `file`, `animation`, `loop`).
Node::Ptr skeletonFromLayout(const LayoutAttrs& attrs);

}  // namespace eng::anim
