// The splash that opens every run: the health notice fades in and out (then, on phones, the
// logo video), and the next scene follows.
#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace cardduel {

class HelloScene : public eng::Scene {
 public:
  explicit HelloScene(std::string nextSceneName);

 private:
  void playLogoThenLeave();
  std::string next_;
};

}  // namespace cardduel
