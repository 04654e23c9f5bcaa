/*
 * Fills the application's tables of names, so that scenes and windows can later be opened without
 * their callers including them. Each scene's factory runs when App::enterScene asks for its name.
 * Registration has to come before App::run, which enters HelloScene by name and would throw if it
 * were not there.
 */
#include "app/scenes/Scenes.h"

#include "app/layer/duel/MatchingLayer.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/hub/SessionHubWorld.h"
#include "app/layer/shop/MallWindows.h"
#include "app/layer/shop/ShopWindows.h"
#include "app/layer/social/SocialWindows.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/HelloScene.h"
#include "app/scenes/HotUpdateScene.h"
#include "app/scenes/LocalBattleScene.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/MyCardScene.h"
#include "app/utils/App.h"

namespace cardduel {

void registerScenes() {
  App& app = App::get();
  app.registerScene("BattleScene", makeBattleScene);
  app.registerScene("HelloScene", [](const SceneArgs& args) -> eng::ScenePtr {
    // A string argument names the scene to follow: App::run passes "HotUpdateScene" on phones.
    // With no string it is "LoginScene".
    const auto* next = std::any_cast<std::string>(&args);
    return std::make_shared<HelloScene>(next ? *next : std::string("LoginScene"));
  });
  app.registerScene("HotUpdateScene", [](const SceneArgs&) { return std::make_shared<HotUpdateScene>(); });
  app.registerScene("LoginScene", [](const SceneArgs&) { return std::make_shared<LoginScene>(); });
  app.registerScene("LocalBattleScene1", [](const SceneArgs&) { return makeLocalBattleScene(1); });
  app.registerScene("LocalBattleScene2", [](const SceneArgs&) { return makeLocalBattleScene(2); });
  registerHubPages();
  registerSocialWindows();
  registerMallWindows();
  registerCardWindows();
  registerMatchWindows();
  registerShopWindows();
  // The hub runs on the player's models and the session, unless a test gave it another world.
  app.registerScene("MainScene", [](const SceneArgs& args) -> eng::ScenePtr {
    const auto* place = std::any_cast<std::string>(&args);
    // A world that is already set is used as it is. Otherwise the first entry makes one and stores
    // it, so that a later entry can find it instead of making its own.
    auto world = hubWorld();
    if (!world) {
      world = std::make_shared<SessionHubWorld>();
      setHubWorld(world);
    }
    return std::make_shared<MainScene>(place ? *place : std::string(), std::move(world));
  });
}

}  // namespace cardduel
