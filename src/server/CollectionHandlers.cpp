// The collection as the login loads it: owned cards, decks, effect cards, shine cards, restricted
// groups, new-card marks and the prices of deck slots and capacity. Each reply is the whole set.
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kNewDeckPrice = 200;
// Capacity steps of a deck and their diamond prices.
constexpr std::array<std::pair<int, int>, 3> kCapacityPrices{{{50, 100}, {60, 200}, {70, 300}}};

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

void shineCards(Context& context, const server_pb::ReqGetShineCardList&) {
  server_pb::RspGetShineCardList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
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
  for (const auto& [capacity, price] : kCapacityPrices) {
    auto& step = *reply.add_house();
    step.set_num(capacity);
    step.set_price(price);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

void registerCollectionHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetUserKaku>(userKaku);
  dispatcher.on<server_pb::ReqGetUserDeckList>(deckList);
  dispatcher.on<server_pb::ReqGetMyEffectCard>(myEffectCards);
  dispatcher.on<server_pb::ReqGetShineCardList>(shineCards);
  dispatcher.on<server_pb::ReqGetRestrictedCardsRule>(restrictedCards);
  dispatcher.on<server_pb::ReqGetMyNewCardList>(newCards);
  dispatcher.on<server_pb::ReqGetDeckHousePrice>(deckHousePrice);
}

}  // namespace cardduel::server
