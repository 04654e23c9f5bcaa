/*
 * Registers shop windows with the driver by two routes: the first two names push an event and
 * leave the opening to its listener, while the other two build a window and add it to the running
 * scene.
 */
#include "app/client/MallOpeners.h"

#include "app/client/Driver.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/shop/CardCastLayer.h"
#include "app/utils/Popups.h"
#include "app/utils/PushCenter.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

// A null window or a missing running scene makes this a silent no-op.
void onRunningScene(eng::Node::Ptr window) {
  if (auto* scene = eng::Director::get().runningScene(); scene && window) scene->addChild(window, tbZIndex);
}

}  // namespace

void registerMallOpeners() {
  // The hub opens these two on their events, which no screen pushes.
  Driver::registerOpener("CoinShopLayer", [] { PushCenter::get().pushEvent(Event<void>{"CLICKCOINSHOP"}); });
  Driver::registerOpener("DiamondShopLayer", [] { PushCenter::get().pushEvent(Event<void>{"CLICKDIAMONDSHOP"}); });
  // Built inside the lambda, so each opening gets a new layer.
  Driver::registerOpener("CardCastLayer", [] { onRunningScene(std::make_shared<CardCastLayer>()); });
  Driver::registerOpener("CardBuyShuoMingLayer", [] { onRunningScene(makeHubWindow("CardBuyShuoMingLayer", {1, {}})); });
}

}  // namespace cardduel
