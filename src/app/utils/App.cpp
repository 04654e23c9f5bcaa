/*
 * Keeps the factories for scenes and views by name and switches scenes through the director.
 * Start-up sets the resource search paths and then enters the first scene, so the scenes have to
 * be registered before run is called. Going to the background and coming back affect only the
 * audio.
 */
#include "app/utils/App.h"

#include "app/data/CardTables.h"
#include "app/utils/Config.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace cardduel {

const std::vector<std::string> ui_path = {
    "ani/", "fonts/", "sound/", "ui/", "ui/GlobalRes/", "ui/imgBigCards/", "ui/cardAttrIcon/", "ui/LoginScene/",
    "ui/LoginScene/img/", "ui/MainScene/", "ui/MainScene/img/", "ui/MainScene/img/btn/", "ui/MainScene/img/friend/",
    "ui/MyCardScene/", "ui/MyCardScene/img/CardManagerLayer/", "ui/MyCardScene/img/MyCardGroup/",
    "ui/MyCardScene/img/CardRes/cardFrame/", "ui/TeamScene/", "ui/BattleScene", "ui/BattleScene/img",
    "ui/BattleScene/img/GuessLayer", "ui/BattleScene/img/BattleLayer", "ui/RankMatching", "ui/RankMatching/img",
    "ui/HotUpdateScene"};

namespace {
// The sub-folders searched on phones before the hot update has set the full list.
const std::vector<std::string> kPhoneStartFolders = {"fonts/", "sound/", "ani/", "ui/GlobalRes/", "ui/HotUpdateScene"};
}  // namespace

App& App::get() {
  static App app;
  return app;
}

// Registering a name again replaces its earlier factory.
void App::registerScene(const std::string& name, SceneFactory factory) { scenes_[name] = std::move(factory); }

void App::registerView(const std::string& name, ViewFactory factory) { views_[name] = std::move(factory); }

eng::Node::Ptr App::createView(const std::string& name, const SceneArgs& args) const {
  auto it = views_.find(name);
  if (it == views_.end()) throw std::logic_error("no view called " + name);
  return it->second(args);
}

void hideLoadingOfRunningScene();

void App::enterScene(const std::string& name, const SceneArgs& args, const std::string& transition, float time) {
  hideLoadingOfRunningScene();
  auto it = scenes_.find(name);
  if (it == scenes_.end()) throw std::logic_error("no scene called " + name);
  eng::ScenePtr scene = it->second(args);
  // A factory may return null to refuse. The running scene then stays, as it does when an unknown
  // name throws above.
  if (!scene) return;
  eng::Director& d = eng::Director::get();
  // The first scene has nothing to replace or fade from, so it starts directly and its transition
  // and time are ignored.
  if (!d.runningScene()) return d.runScene(scene);
  // With no transition the fade is 0 s, whatever the time. With one, the default time of -1 gives
  // 0.2 s and 0.5 gives 0.5 s. The name itself is not compared, so any non-empty one fades.
  const float fade = transition.empty() ? 0.f : (time < 0 ? kDefaultTransition : time);
  d.replaceScene(scene, fade);
}

void App::run() {
  clearCardTables();  // the login builds them
  eng::FileUtils& files = eng::FileUtils::get();
  std::vector<std::string> paths;
  if (config().isPhone()) {
    const std::string downloaded = files.writablePath() + "URes/";
    // Order decides which copy of a file is found first. The list runs "URes/", "", "URes/fonts/",
    // "fonts/" and so on, with the downloaded folder ahead of its plain counterpart, so a
    // downloaded file wins over one of the same name there.
    paths = {downloaded, ""};
    for (const auto& sub : kPhoneStartFolders) {
      paths.push_back(downloaded + sub);
      paths.push_back(sub);
    }
  } else {
    paths.push_back("");
    for (const auto& sub : ui_path) paths.push_back(sub);
  }
  // Must come before the first scene is entered, because that scene's resources are looked up
  // along these paths.
  files.setSearchPaths(std::move(paths));
  enterScene("HelloScene", std::string(config().isPhone() ? "HotUpdateScene" : "LoginScene"));
}

void App::exit() { eng::Director::get().end(); }

void App::onEnterBackground() { eng::Audio::get().pauseAll(); }

void App::onEnterForeground() { eng::Audio::get().resumeAll(); }

}  // namespace cardduel
