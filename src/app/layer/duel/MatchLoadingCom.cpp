#include "app/layer/duel/MatchLoadingCom.h"

#include "app/utils/Sound.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

namespace cardduel {

namespace {

constexpr uint8_t kDim = 153;
// The animation sits a little above the middle, clear of the thumb.
constexpr float kAnimationRise = 120;
const char* const kMusic = "matching.ogg";
const char* const kSkeleton = "DHDC/SE_001_ppz.json";
const char* const kAtlas = "DHDC/SE_001_ppz.atlas";
// A night-blue disc under the emblem: what lies beneath it must not read through the rings.
const char* const kBackdrop = "img_match_backdrop.png";

}  // namespace

MatchLoadingCom::MatchLoadingCom() {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  setContentSize({canvas.width, canvas.height});
  addChild(eng::ColorLayer::create({0, 0, 0, kDim}, {canvas.width, canvas.height}));
  // Matchmaking cannot be cancelled: nothing beneath may be tapped while the server searches.
  auto swallow = std::make_shared<eng::TouchListener>();
  swallow->onBegan = [](const eng::Touch&) { return true; };
  addTouchListener(swallow);
  VQPlayBGM(kMusic, true);
  const eng::Vec2 emblemAt{canvas.width / 2, canvas.height / 2 + kAnimationRise};
  auto backdrop = eng::ImageView::create(kBackdrop);
  backdrop->setName("matching_backdrop");
  backdrop->setPosition(emblemAt);
  addChild(backdrop);
  auto animation = eng::anim::SkeletonNode::create(kSkeleton, kAtlas);
  animation->setName("matching_animation");
  animation->setPosition(emblemAt);
  animation->setAnimation("animation", true);
  addChild(animation);
}

}  // namespace cardduel
