/*
 * Registers a maker for each shop window under the name the hub opens it by, and turns the
 * request's untyped argument or callback into what the window's constructor takes.
 */
#include "app/layer/shop/MallWindows.h"

#include "app/layer/hub/HubWindows.h"
#include "app/layer/shop/CardBuyShuoMingLayer.h"
#include "app/layer/shop/CardGiftLayer.h"
#include "app/layer/shop/CardSecretLayer.h"
#include "app/layer/shop/CoinShopLayer.h"
#include "app/layer/shop/DiamondShopLayer.h"

namespace cardduel {

void registerMallWindows() {
  registerHubWindow("CardGiftLayer", [](const HubWindowRequest& request) {
    // any_cast gives null unless the argument holds exactly an int, so a missing or differently
    // typed one opens tab 1.
    const auto* tab = std::any_cast<int>(&request.arg);
    return std::make_shared<CardGiftLayer>(tab ? *tab : 1);
  });
  registerHubWindow("CardSecretLayer", [](const HubWindowRequest& request) {
    return std::make_shared<CardSecretLayer>(request.callback);
  });
  registerHubWindow("CoinShopLayer", [](const HubWindowRequest&) { return std::make_shared<CoinShopLayer>(); });
  registerHubWindow("DiamondShopLayer", [](const HubWindowRequest&) { return std::make_shared<DiamondShopLayer>(); });
  // The draw shop's information buttons open a pool's page with the pool's tag, or the tag and
  // its help entry.
  registerHubWindow("CardBuyShuoMingLayer", [](const HubWindowRequest& request) {
    // The pair is tried first; a bare tag falls through and has its help entry looked up, and with
    // neither, pool 1 opens.
    if (const auto* given = std::any_cast<std::pair<int, const RuleEntry*>>(&request.arg))
      return std::make_shared<CardBuyShuoMingLayer>(given->first, given->second);
    const auto* tag = std::any_cast<int>(&request.arg);
    const int pool = tag ? *tag : 1;
    return std::make_shared<CardBuyShuoMingLayer>(pool, drawPoolRule(pool));
  });
}

}  // namespace cardduel
