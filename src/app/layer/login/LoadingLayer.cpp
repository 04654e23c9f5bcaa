/*
 * The constructor starts a chain that updateLoading() keeps going: each progress value is drawn,
 * then the callback runs again after the pause.
 */
#include "app/layer/login/LoadingLayer.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoadingBar.h"

namespace cardduel {

namespace {
constexpr std::uint8_t kDim = 153;
constexpr const char* kRing = "DHDC/DH_rg.json";
}  // namespace

LoadingLayer::LoadingLayer(std::function<void()> callback)
    : Window(kLayout, Options{true, kDim}),
      callback_(std::move(callback)),
      loadingBar_(find<eng::LoadingBar>("LoadingBar")),
      loadingLabel_(find<eng::Text>("text_hotupdate")) {
  auto ring = eng::anim::SkeletonNode::create(kRing);
  ring->setAnimation("animation", true);
  find("node_ani")->addChild(ring);
  // This call runs inside the constructor, so the callback must not count on its creator already
  // holding a pointer to the layer.
  if (callback_) callback_();
}

void LoadingLayer::updateLoading(int progress) {
  loadingLabel_->setString(std::to_string(progress) + "%");
  loadingBar_->setPercent(static_cast<float>(progress));
  // On the layer: a step never runs for a screen that is gone.
  if (callback_) scheduleOnce([fn = callback_] { fn(); }, kStepPause);
}

}  // namespace cardduel
