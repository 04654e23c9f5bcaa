#include "app/layer/hub/HubWindows.h"

#include "app/layer/hub/GuideLayer.h"
#include "app/layer/hub/HubWorld.h"

namespace cardduel {

void registerHubPages() {
  registerHubWindow("GuideLayer", [](const HubWindowRequest&) {
    auto world = hubWorld();
    return std::make_shared<GuideLayer>([world] { if (world) world->saveGuideFinished(); });
  });
}

}  // namespace cardduel
