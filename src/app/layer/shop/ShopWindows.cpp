/*
 * Registers a factory under each shop window's name, so that a window can be built from a name and
 * a request without its class being known to the opener. A factory takes from the request only
 * what its window needs.
 */
#include "app/layer/shop/ShopWindows.h"

#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/shop/CardBuyResultLayer.h"
#include "app/layer/shop/CardBuyShopLayer.h"
#include "app/layer/shop/CardTaskLayer.h"
#include "app/layer/shop/KnapsackLayer.h"
#include "app/layer/shop/NobleLayer.h"

namespace cardduel {

void registerShopWindows() {
  registerHubWindow("CardBuyShopLayer", [](const HubWindowRequest&) { return std::make_shared<CardBuyShopLayer>(); });
  registerHubWindow("CardTaskLayer", [](const HubWindowRequest& request) { return std::make_shared<CardTaskLayer>(request.callback); });
  registerHubWindow("NobleLayer", [](const HubWindowRequest&) { return std::make_shared<NobleLayer>(); });
  registerHubWindow("KnapsackLayer", [](const HubWindowRequest&) { return std::make_shared<KnapsackLayer>(); });
  registerHubWindow("CardBuyResultLayer", [](const HubWindowRequest& request) -> eng::Node::Ptr {
    // The pointer form of any_cast gives null on another argument type instead of throwing, so a
    // wrong or incomplete argument ends in a null window.
    const auto* args = std::any_cast<CardBuyResultArgs>(&request.arg);
    if (!args || !args->bonusReply) return nullptr;
    return std::make_shared<CardBuyResultLayer>(yieldLinesOf(*args->bonusReply), args->type);
  });
}

}  // namespace cardduel
