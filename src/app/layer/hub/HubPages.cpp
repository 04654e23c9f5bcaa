/*
 * Ties window names to factories that build the hub's pages. Every factory calls hubWorld() when
 * its window is built and not at registration, so the pages can be registered before the world is
 * set.
 */
#include "app/layer/hub/HubWindows.h"

#include "app/layer/hub/FirstRunGuide.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/hub/LoginNoticeLayer.h"
#include "app/layer/hub/MailLayer.h"
#include "app/layer/hub/SignCardBoxLayer.h"
#include "app/layer/hub/SignLayer.h"
#include "app/layer/hub/UserInfoLayer.h"
#include "app/layer/hub/XinShouLayer.h"

namespace cardduel {

void registerHubPages() {
  registerHubWindow("GuideLayer", [](const HubWindowRequest&) {
    auto world = hubWorld();
    // The callback holds its own reference to the world, so the world stays alive until the guide
    // has saved through it.
    return std::make_shared<FirstRunGuide>([world] { if (world) world->saveGuideFinished(); });
  });
  registerHubWindow("MailLayer", [](const HubWindowRequest& request) {
    return std::make_shared<MailLayer>(request.callback, hubWorld());
  });
  registerHubWindow("LoginNoticeLayer", [](const HubWindowRequest&) { return std::make_shared<LoginNoticeLayer>(hubWorld()); });
  registerHubWindow("UserInfoLayer", [](const HubWindowRequest& request) {
    // The pointer form of any_cast gives null for an empty argument or one of another type instead
    // of throwing; the window then gets an empty string.
    const auto* type = std::any_cast<std::string>(&request.arg);
    return std::make_shared<UserInfoLayer>(type ? *type : std::string(), hubWorld());
  });
  registerHubWindow("XinShouLayer", [](const HubWindowRequest& request) {
    const auto* place = std::any_cast<std::string>(&request.arg);
    return std::make_shared<XinShouLayer>(place ? *place : std::string(), hubWorld());
  });
  registerHubWindow("SignLayer", [](const HubWindowRequest&) { return std::make_shared<SignLayer>(hubWorld()); });
  registerHubWindow("SignCardBoxLayer", [](const HubWindowRequest& request) -> eng::Node::Ptr {
    const auto* record = std::any_cast<CardBoxOpening>(&request.arg);
    // Without a record there is nothing to build from, so the opener gets null, the same answer as
    // for an unregistered name.
    if (!record) return nullptr;
    return std::make_shared<SignCardBoxLayer>(*record, hubWorld());
  });
}

}  // namespace cardduel
