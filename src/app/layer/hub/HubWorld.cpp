/*
 * Holds the one shared world; hubWorld() hands out shared ownership, or null until a world is set.
 */
#include "app/layer/hub/HubWorld.h"

namespace cardduel {

namespace {
std::shared_ptr<HubWorld>& current() {
  static std::shared_ptr<HubWorld> world;
  return world;
}
}  // namespace

void setHubWorld(std::shared_ptr<HubWorld> world) { current() = std::move(world); }
std::shared_ptr<HubWorld> hubWorld() { return current(); }

}  // namespace cardduel
