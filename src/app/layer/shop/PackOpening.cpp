/*
 * Drives an opening's animations from the skeleton's own completion events, counting them to know
 * which comes next.
 */
#include "app/layer/shop/PackOpening.h"

#include <memory>

#include "app/utils/Sound.h"
#include "engine/anim/SkeletonNode.h"

namespace cardduel {

namespace {

constexpr const char* kSoundFolder = "CKDC/";

}  // namespace

void playOpening(eng::Node& anchor, const OpeningAnimation& animation, std::function<void()> onEnd) {
  auto skeleton = eng::anim::SkeletonNode::create(animation.file + ".json", animation.file + ".atlas");
  skeleton->setName("opening");
  skeleton->setEventListener([](const eng::anim::SkeletonEvent& e) {
    if (!e.name.empty() && !e.audio.empty()) VQPlaySound(kSoundFolder + e.audio);
  });
  // The position in the follow-up list; past its end the completions are no longer followed.
  auto next = std::make_shared<std::size_t>(0);
  // A plain pointer, because the skeleton owns the listener and a shared one would keep it alive
  // for good.
  auto* node = skeleton.get();
  skeleton->setCompleteListener([node, next, animation, onEnd = std::move(onEnd)](const std::string&, int) {
    // With one follow-up, the first completion starts it and makes the position 1, the second
    // makes it 2 and runs onEnd, and later loops stop here.
    if (*next > animation.followUps.size()) return;
    if (*next < animation.followUps.size()) {
      node->setAnimation(animation.followUps[(*next)++], true);
      return;
    }
    ++*next;
    if (onEnd) onEnd();
  });
  skeleton->setAnimation(animation.first, false);
  anchor.addChild(skeleton);
}

}  // namespace cardduel
