// The wait overlay of account-service requests: a faint full-screen shade with the turning
// loading picture, below message boxes and toasts. It takes no touches. At most one per scene.
#pragma once

#include "engine/scene/Node.h"

namespace eng {
class Scene;
}

namespace cardduel {

inline constexpr int UI_ZORDER_LOADING = 98;

class LoadProcess : public eng::Node {
 public:
  LoadProcess();

  // Adds one to the scene unless it has one already.
  static void showOn(eng::Scene& scene);
  // Removes the scene's overlay, if it has one.
  static void removeFrom(eng::Scene& scene);
  static bool isShownOn(const eng::Scene& scene);
};

}  // namespace cardduel
