/*
 * Turns a card id and stage into an effect name, then plays that skeleton once on a layer laid
 * over the running scene. playCardAnimation gets the name from cardAnimationName and shows a toast
 * when there is none. The touch block, the skeleton and the closing timer all hang on that one
 * layer, so removing it ends them together.
 */
#include "app/component/CardAnimationPlayer.h"

#include "app/data/CardTables.h"
#include "app/utils/Popups.h"
#include "app/utils/Sound.h"
#include "engine/action/Action.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {
constexpr const char* kFolder = "CardAnimation/";
constexpr const char* kTrack = "animation";
constexpr const char* kNoEffect = "暂无特效";
constexpr float kCentreNudge = -1;  // the effects are drawn one unit right of centre
}  // namespace

std::optional<std::string> cardAnimationName(int id, std::optional<std::string> stage) {
  const auto& animations = cardSources().animations;
  auto it = animations.find(id);
  if (it == animations.end()) return std::nullopt;
  const char* own = previewKey(it->second);
  if (!stage && !own) return std::nullopt;
  // A given stage wins over the card's own key: id 1234 with stage "s" gives "1234_s" even if its
  // own key is "a".
  return std::to_string(id) + "_" + (stage ? *stage : std::string(own));
}

void playCardAnimation(int id, std::optional<std::string> stage) {
  const auto name = cardAnimationName(id, std::move(stage));
  if (!name) return showTip(kNoEffect);
  eng::Scene* scene = eng::Director::get().runningScene();
  // With no scene to hold the layer the call ends silently, without the toast.
  if (!scene) return;
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto layer = eng::Node::create();
  layer->setContentSize({canvas.width, canvas.height});
  auto block = std::make_shared<eng::TouchListener>();
  block->onBegan = [](const eng::Touch&) { return true; };
  layer->addTouchListener(block);

  const std::string file = std::string(kFolder) + *name;
  auto skeleton = eng::anim::SkeletonNode::create(file + ".json", file + ".atlas");
  skeleton->setPosition({canvas.center().x + kCentreNudge, canvas.center().y});
  skeleton->setEventListener([](const eng::anim::SkeletonEvent& e) {
    if (!e.name.empty() && !e.audio.empty()) VQPlaySound(std::string(kFolder) + e.audio);
  });
  skeleton->setAnimation(kTrack, false);
  layer->addChild(skeleton);
  scene->addChild(layer, tbZIndex);
  // The layer goes after the fixed time, whatever the animation's own length.
  layer->runAction(eng::sequence(eng::delay(kCardAnimationSeconds), eng::callFunc([raw = layer.get(), scene] {
    // The layer is held by plain pointer, since a shared one inside its own action would keep it
    // alive. The clean-up is scheduled on the scene because the layer has left it by then.
    raw->removeFromParent();
    // Removed nodes live to the end of the frame, so their textures go on the next one.
    scene->scheduleOnce([] { eng::TextureCache::get().removeUnused(); }, 0);
  })));
}

}  // namespace cardduel
