/*
 * Ties window names to factories that build each social window when the hub asks for it, handing
 * it the shared hub world. What the caller passes travels in the request as an untyped argument
 * and a callback.
 */
#include "app/layer/social/SocialWindows.h"

#include "app/layer/hub/HubWindows.h"
#include "app/layer/legion/LegionWindows.h"
#include "app/layer/social/ChatLayer.h"
#include "app/layer/social/FriendLayer.h"
#include "app/layer/social/InviteLayer.h"
#include "app/layer/social/TavernLayer.h"
#include "app/layer/social/TavernLayerShop.h"

namespace cardduel {

void registerSocialWindows() {
  registerHubWindow("FriendLayer", [](const HubWindowRequest&) { return std::make_shared<FriendLayer>(hubWorld()); });
  registerLegionWindows();
  registerHubWindow("ChatLayer", [](const HubWindowRequest& request) {
    // The pointer form of any_cast gives null for an absent or different argument instead of
    // throwing, so the chat then opens with a default ChatOpening.
    const auto* opening = std::any_cast<ChatOpening>(&request.arg);
    return std::make_shared<ChatLayer>(request.callback, opening ? *opening : ChatOpening{}, hubWorld());
  });
  registerHubWindow("TavernLayerShop", [](const HubWindowRequest& request) {
    const auto* card = std::any_cast<CardViewRecord>(&request.arg);
    return std::make_shared<TavernLayerShop>(hubWorld(), card ? *card : nullptr);
  });
  registerHubWindow("TavernLayer", [](const HubWindowRequest&) { return std::make_shared<TavernLayer>(hubWorld()); });
  registerHubWindow("TavernLayerArchive", [](const HubWindowRequest& request) {
    std::function<void()> back;
    // Without a callback, back stays empty and the archive simply closes.
    if (auto callback = request.callback) back = [callback] { callback("close"); };
    return std::make_shared<TavernLayerArchive>(hubWorld(), back);
  });
  registerHubWindow("InviteLayer", [](const HubWindowRequest&) { return std::make_shared<InviteLayer>(hubWorld()); });
}

}  // namespace cardduel
