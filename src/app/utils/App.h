// The application object: the only way scenes are switched. Scenes register by name, so that
// code below the scenes can enter one without including it.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/Scene.h"

namespace cardduel {

// The single value a scene is built with (a place name, a record, or nothing).
using SceneArgs = std::any;

class App {
 public:
  using SceneFactory = std::function<eng::ScenePtr(const SceneArgs&)>;
  using ViewFactory = std::function<eng::Node::Ptr(const SceneArgs&)>;
  static constexpr float kDefaultTransition = 0.2f;

  static App& get();

  void registerScene(const std::string& name, SceneFactory factory);
  bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }

  // Removes the running scene's spinner, builds the named scene and replaces the running one;
  // "CROSSFADE" fades over `time` seconds (0.2 s when not given).
  void enterScene(const std::string& name, const SceneArgs& args = {}, const std::string& transition = {},
                  float time = -1);

  // Views are nodes built by name, like scenes but placed by whoever asks for one.
  void registerView(const std::string& name, ViewFactory factory);
  // A new view of that name built with `args`; a name nobody registered is a programming error.
  eng::Node::Ptr createView(const std::string& name, const SceneArgs& args = {}) const;

  // Start-up: clears the card tables, sets the search paths, enters the splash.
  void run();
  void exit();

  // Where the app is in the platform's life cycle: all sound pauses in the background.
  void onEnterBackground();
  void onEnterForeground();

 private:
  std::unordered_map<std::string, SceneFactory> scenes_;
  std::unordered_map<std::string, ViewFactory> views_;
};

// The folders searched for resources when hot update is off, in order.
extern const std::vector<std::string> ui_path;

}  // namespace cardduel
