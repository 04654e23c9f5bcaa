#include "app/utils/socket/LoadProcess.h"

#include <fmt/format.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {
constexpr const char* kName = "loading";
constexpr const char* kAtlas = "top_loading.atlas.json";
constexpr const char* kFirstFrame = "loading_01.png";
constexpr int kFrames = 12;
constexpr eng::Color4B kShade{10, 10, 10, 100};
}  // namespace

LoadProcess::LoadProcess() {
  const eng::Canvas& c = eng::Director::get().canvas();
  setContentSize({c.width, c.height});
  addChild(eng::ColorLayer::create(kShade, {c.width, c.height}));
  auto& textures = eng::TextureCache::get();
  if (!textures.hasFrame(kFirstFrame)) textures.addAtlas(kAtlas);
  auto sprite = eng::Sprite::create(kFirstFrame);
  sprite->setPosition(c.center());
  addChild(sprite);
  auto frame = std::make_shared<int>(1);
  sprite->schedule(
      [raw = sprite.get(), frame](float) {
        *frame = *frame % kFrames + 1;
        raw->setFrame(eng::TextureCache::get().frame(fmt::format("loading_{:02d}.png", *frame)));
      },
      1.f / kFrames);
}

void LoadProcess::showOn(eng::Scene& scene) {
  if (!isShownOn(scene)) scene.addChild(std::make_shared<LoadProcess>(), UI_ZORDER_LOADING, kName);
}

void LoadProcess::removeFrom(eng::Scene& scene) {
  if (eng::Node* overlay = scene.getChildByName(kName)) overlay->removeFromParent();
}

bool LoadProcess::isShownOn(const eng::Scene& scene) { return scene.getChildByName(kName) != nullptr; }

}  // namespace cardduel
