#include "app/scenes/Scenes.h"

#include <stdexcept>

#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/social/SocialWindows.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/HelloScene.h"
#include "app/scenes/HotUpdateScene.h"
#include "app/scenes/MainScene.h"
#include "app/utils/App.h"

namespace cardduel {

void registerScenes() {
  App& app = App::get();
  app.registerScene("BattleScene", makeBattleScene);
  app.registerScene("HelloScene", [](const SceneArgs& args) -> eng::ScenePtr {
    const auto* next = std::any_cast<std::string>(&args);
    return std::make_shared<HelloScene>(next ? *next : std::string("LoginScene"));
  });
  app.registerScene("HotUpdateScene", [](const SceneArgs&) { return std::make_shared<HotUpdateScene>(); });
  registerHubPages();
  registerSocialWindows();
  // The hub runs on the world that the login's models and session provide.
  app.registerScene("MainScene", [](const SceneArgs& args) -> eng::ScenePtr {
    const auto* place = std::any_cast<std::string>(&args);
    auto world = hubWorld();
    if (!world) throw std::logic_error("the hub needs the player's world before it is entered");
    return std::make_shared<MainScene>(place ? *place : std::string(), std::move(world));
  });
}

}  // namespace cardduel
