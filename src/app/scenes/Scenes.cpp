#include "app/scenes/Scenes.h"

#include "app/scenes/BattleScene.h"
#include "app/scenes/HelloScene.h"
#include "app/scenes/HotUpdateScene.h"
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
}

}  // namespace cardduel
