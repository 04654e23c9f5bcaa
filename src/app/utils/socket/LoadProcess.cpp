/*
 * Builds the overlay to the size of the director's canvas and keeps it on a scene as a child under
 * one fixed name.
 */
#include "app/utils/socket/LoadProcess.h"

#include "app/utils/Popups.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {
constexpr const char* kName = "loading";
constexpr eng::Color4B kShade{10, 10, 10, 100};
}  // namespace

LoadProcess::LoadProcess() {
  const eng::Canvas& c = eng::Director::get().canvas();
  setContentSize({c.width, c.height});
  addChild(eng::ColorLayer::create(kShade, {c.width, c.height}));
  addChild(makeLoadingPicture(c.center()));
}

void LoadProcess::showOn(eng::Scene& scene) {
  // The name is the only record of the overlay, so adding, finding and removing must all use it.
  if (!isShownOn(scene)) scene.addChild(std::make_shared<LoadProcess>(), UI_ZORDER_LOADING, kName);
}

void LoadProcess::removeFrom(eng::Scene& scene) {
  if (eng::Node* overlay = scene.getChildByName(kName)) overlay->removeFromParent();
}

bool LoadProcess::isShownOn(const eng::Scene& scene) { return scene.getChildByName(kName) != nullptr; }

}  // namespace cardduel
