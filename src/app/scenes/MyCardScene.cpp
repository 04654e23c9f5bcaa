/*
 * Turns the taps and published events of the card screens into child layers and game-server
 * requests. The constructor binds the buttons, then the event listeners, and opens a screen last.
 * The handlers send their requests without using the replies. The trading post is the exception
 * among the listeners: it opens a window instead of sending anything.
 */
#include "app/scenes/MyCardScene.h"

#include "app/layer/deck/CardGroupManagerLayer.h"
#include "app/layer/deck/CardManagerLayer.h"
#include "app/layer/deck/DeckEvents.h"
#include "app/layer/hub/HubWindows.h"
#include "app/utils/Popups.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/session.pb.h"

namespace cardduel {

MyCardScene::MyCardScene(int type) : Window(kLayout) {
  onTap("btn_close", [this] { close(); });
  onTap("Button_1", [this] { onBtnTujian(); });
  onTap("Button_2", [this] { onBtnKazu(); });
  initSendInterEventListener();
  // Stays after the listener set-up, so an event published while the opened layer is being built
  // is already listened for.
  if (type == kOpenCatalogue) onBtnTujian();
  if (type == kOpenDeckEditor) onBtnKazu();
}

// Does nothing when no scene is running, since the pop-up would have no parent.
void MyCardScene::open(int type) {
  if (auto* scene = eng::Director::get().runningScene()) scene->addChild(std::make_shared<MyCardScene>(type), tbZIndex);
}

void registerCardWindows() {
  registerHubWindow("MyCardScene", [](const HubWindowRequest& request) {
    // The pointer form of any_cast gives null for an empty argument or another type instead of
    // throwing, so such a request opens with type 0 and shows just the two entries.
    const auto* type = std::any_cast<int>(&request.arg);
    return std::make_shared<MyCardScene>(type ? *type : 0);
  });
}

void MyCardScene::onBtnTujian() {
  // The catalogue draws from the models, which these two replies refresh.
  KQUSocket::send(server_pb::ReqGetMyEffectCard{});
  KQUSocket::send(server_pb::ReqGetShineCardList{});
  addChild(std::make_shared<CardManagerLayer>());
}

void MyCardScene::onBtnKazu() { addChild(std::make_shared<CardGroupManagerLayer>()); }

void MyCardScene::initSendInterEventListener() {
  listen(kSwitchDefaultDeck, [](const DeckIdPayload& p) {
    server_pb::ReqChangeDefaultDeck request;
    request.set_deckid(p.deckId);
    KQUSocket::send(request);
  });
  listen(kBuyNewDeck, [] { KQUSocket::send(server_pb::ReqBuyNewDeck{}); });
  listen(kAddDeckCapacity, [](const DeckIdPayload& p) {
    server_pb::ReqAddDeckCapacity request;
    request.set_deckid(p.deckId);
    KQUSocket::send(request);
  });
  listen(kModifyDeckName, [](const DeckNamePayload& p) {
    server_pb::ReqChangeDeckName request;
    request.set_deckid(p.deckId);
    request.set_name(p.name);
    KQUSocket::send(request);
  });
  // One request carries the whole sale. Entries are copied one for one and not merged, so two
  // entries with the same id stay two, and an empty list still sends a request.
  listen(kSellCard, [](const SellCards& p) {
    server_pb::ReqSellUserCard request;
    for (const auto& sold : p.cards) {
      auto& card = *request.add_cards();
      card.set_id(sold.id);
      card.set_cnt(sold.cnt);
      card.set_bind(sold.bind);
    }
    KQUSocket::send(request);
  });
  listen(kModifyNewCardState, [](const NewCardRead& p) {
    server_pb::ReqMarkMyCardRead request;
    request.set_cid(p.cid);
    KQUSocket::send(request);
  });
  // The trading post keeps the card's record; it opens over the catalogue and closes itself.
  listen(kSelectLeftCard, [this](const TradeCardChoice& p) {
    auto shop = makeHubWindow("TavernLayerShop", {p.cards, {}});
    if (!shop) return;
    auto swallow = std::make_shared<eng::TouchListener>();
    auto* node = shop.get();
    // The touch is claimed only while the shop is shown. The capture is a raw pointer because a
    // shared one could keep the shop alive through its own listener.
    swallow->onBegan = [node](const eng::Touch&) { return node->isShown(); };
    shop->addTouchListener(swallow);
    exchangeLayer_ = shop;
    addChild(shop);
  });
}

}  // namespace cardduel
