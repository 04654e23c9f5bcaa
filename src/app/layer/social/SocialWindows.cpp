#include "app/layer/social/SocialWindows.h"

#include "app/layer/hub/HubWindows.h"
#include "app/layer/legion/LegionWindows.h"
#include "app/layer/social/FriendLayer.h"

namespace cardduel {

void registerSocialWindows() {
  registerHubWindow("FriendLayer", [](const HubWindowRequest&) { return std::make_shared<FriendLayer>(hubWorld()); });
  registerLegionWindows();
}

}  // namespace cardduel
