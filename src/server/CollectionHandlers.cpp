// The collection and the decks: what the login loads (owned cards, decks, effect cards, shine cards,
// restricted groups, new-card marks, the prices of deck slots and capacity) and what the deck
// editor and the catalogue change (saves, the current slot, slots, capacity, names, sales, the face
// a card shows). Each reply carries the whole set or the balance read back from the state.
#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/records.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Decks.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

Decks decksOf(Context& context) {
  auto& services = context.services();
  return Decks(services.db, services.catalogue, services.players);
}

void userKaku(Context& context, const server_pb::ReqGetUserKaku&) {
  server_pb::RspGetUserKaku reply;
  context.services().players.fillCards(context.player(), *reply.mutable_cards());
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void deckList(Context& context, const server_pb::ReqGetUserDeckList&) {
  server_pb::RspGetUserDeckList reply;
  context.services().players.fillDecks(context.player(), *reply.mutable_decks());
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// Answered by a push of the owned effect cards, none yet.
void myEffectCards(Context& context, const server_pb::ReqGetMyEffectCard&) {
  context.reply(server_pb::PushEffectCard{});
}

// One entry per owned card with an owned skin: the shine card is the card's own entry of the skin
// list, bound to that card, counting the skins owned.
void shineCards(Context& context, const server_pb::ReqGetShineCardList&) {
  auto& services = context.services();
  server_pb::RspGetShineCardList reply;
  google::protobuf::RepeatedPtrField<server_pb::ProtoCard> owned;
  services.players.fillCards(context.player(), owned);
  for (const auto& card : owned) {
    const int skins = static_cast<int>(std::ranges::count_if(card.shine(), [](int state) { return state != 0; }));
    if (skins == 0) continue;
    auto& item = *reply.add_items();
    item.set_id(card.id());
    const auto record = services.catalogue.records().find(card.id());
    item.set_name(record != services.catalogue.records().end() ? record->second.name : "");
    item.set_total(skins);
    item.set_bind(card.id());
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// Chooses the face a card shows; the reply carries the whole collection and every deck.
void enableSkin(Context& context, const server_pb::ReqEnableShineCardSkin& request) {
  auto& players = context.services().players;
  server_pb::RspEnableShineCardSkin reply;
  reply.set_result(players.enableSkin(context.player(), request.id(), request.cut()));
  if (reply.result() == server_pb::ERROR_SUCCESS) {
    players.fillCards(context.player(), *reply.mutable_cards());
    players.fillDecks(context.player(), *reply.mutable_decks());
  }
  context.reply(reply);
}

void restrictedCards(Context& context, const server_pb::ReqGetRestrictedCardsRule&) {
  server_pb::RspGetRestrictedCardsRule reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void newCards(Context& context, const server_pb::ReqGetMyNewCardList&) {
  server_pb::RspGetMyNewCardList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void deckHousePrice(Context& context, const server_pb::ReqGetDeckHousePrice&) {
  server_pb::RspGetDeckHousePrice reply;
  reply.set_deck(kNewDeckPrice);
  // One row per capacity from which one more copy can be bought; the last row's capacity plus one
  // is the limit.
  for (int capacity = kFirstCapacity; capacity < kLastCapacity; ++capacity) {
    auto& step = *reply.add_house();
    step.set_num(capacity);
    step.set_price(kExpansionPrice);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void saveDeck(Context& context, const server_pb::ReqDeckSaveVerify& request) {
  server_pb::RspDeckSaveVerify reply;
  reply.set_result(
      decksOf(context).save(context.player(), request.deckid(), request.name(), request.cards(), request.fcards()));
  if (reply.result() == server_pb::ERROR_SUCCESS) {
    context.services().players.fillCards(context.player(), *reply.mutable_cards());
    context.services().players.fillDecks(context.player(), *reply.mutable_decks());
  }
  context.reply(reply);
}

void chooseDeck(Context& context, const server_pb::ReqChangeDefaultDeck& request) {
  server_pb::RspChangeDefaultDeck reply;
  reply.set_result(decksOf(context).choose(context.player(), request.deckid()));
  reply.set_deckid(request.deckid());
  context.reply(reply);
}

void buyDeck(Context& context, const server_pb::ReqBuyNewDeck&) {
  const auto purchase = decksOf(context).buySlot(context.player());
  server_pb::RspBuyNewDeck reply;
  reply.set_result(purchase.result);
  if (purchase.result == server_pb::ERROR_SUCCESS) {
    reply.set_id(purchase.value);
    reply.set_tool(static_cast<int>(purchase.paidWith));
  }
  reply.set_zs(context.services().players.balances(context.player()).zs);
  context.reply(reply);
}

void expandDeck(Context& context, const server_pb::ReqAddDeckCapacity& request) {
  const auto purchase = decksOf(context).expand(context.player(), request.deckid());
  server_pb::RspAddDeckCapacity reply;
  reply.set_result(purchase.result);
  reply.set_deckid(request.deckid());
  if (purchase.result == server_pb::ERROR_SUCCESS) {
    reply.set_capacity(purchase.value);
    reply.set_tool(static_cast<int>(purchase.paidWith));
  }
  reply.set_zs(context.services().players.balances(context.player()).zs);
  context.reply(reply);
}

void renameDeck(Context& context, const server_pb::ReqChangeDeckName& request) {
  server_pb::RspChangeDeckName reply;
  reply.set_result(decksOf(context).rename(context.player(), request.deckid(), request.name()));
  reply.set_deckid(request.deckid());
  if (reply.result() == server_pb::ERROR_SUCCESS) reply.set_name(request.name());
  context.reply(reply);
}

void sellCards(Context& context, const server_pb::ReqSellUserCard& request) {
  auto& players = context.services().players;
  server_pb::RspSellUserCard reply;
  reply.set_result(decksOf(context).sell(context.player(), request.cards()));
  reply.set_jb(players.balances(context.player()).jb);
  reply.set_power(players.power(context.player()));
  reply.set_cardratio(players.cardRatio(context.player()));
  players.fillCards(context.player(), *reply.mutable_cards());
  context.reply(reply);
}

void markCardRead(Context& context, const server_pb::ReqMarkMyCardRead& request) {
  server_pb::RspMarkMyCardRead reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_cid(request.cid());
  context.reply(reply);
}

}  // namespace

void registerCollectionHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetUserKaku>(userKaku);
  dispatcher.on<server_pb::ReqGetUserDeckList>(deckList);
  dispatcher.on<server_pb::ReqGetMyEffectCard>(myEffectCards);
  dispatcher.on<server_pb::ReqGetShineCardList>(shineCards);
  dispatcher.on<server_pb::ReqEnableShineCardSkin>(enableSkin);
  dispatcher.on<server_pb::ReqGetRestrictedCardsRule>(restrictedCards);
  dispatcher.on<server_pb::ReqGetMyNewCardList>(newCards);
  dispatcher.on<server_pb::ReqGetDeckHousePrice>(deckHousePrice);
  dispatcher.on<server_pb::ReqDeckSaveVerify>(saveDeck);
  dispatcher.on<server_pb::ReqChangeDefaultDeck>(chooseDeck);
  dispatcher.on<server_pb::ReqBuyNewDeck>(buyDeck);
  dispatcher.on<server_pb::ReqAddDeckCapacity>(expandDeck);
  dispatcher.on<server_pb::ReqChangeDeckName>(renameDeck);
  dispatcher.on<server_pb::ReqSellUserCard>(sellCards);
  dispatcher.on<server_pb::ReqMarkMyCardRead>(markCardRead);
}

}  // namespace cardduel::server
