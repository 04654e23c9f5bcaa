// The mall: items and card effects for diamonds, and the gift packs for real money (paid through
// the payment handlers, credited by the top-up push).
#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Looks.h"
#include "server/Payments.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// Bag type of a bought card effect; the item's sort is the offer's id, which is how ownership is
// checked later.
constexpr int kEffectCardType = 16;
constexpr int kTimeBadge = 3;
constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
// Weeks start on Monday; the epoch was a Thursday.
constexpr std::int64_t kFirstMonday = 4 * kSecondsPerDay;

// Gives 1 to 604800 for any moment from the first Monday on: exactly at a Monday's start the
// remainder is 0 and a full week is left, while one second before the next Monday the remainder is
// 604799 and the answer is 1.
int secondsToWeekEnd(std::int64_t now) {
  return static_cast<int>(kSecondsPerWeek - (now - kFirstMonday) % kSecondsPerWeek);
}

// The list is the same for every player and does not mark looks already owned; buyMallItem finds
// that out.
void mallItemList(Context& context, const server_pb::ReqMallEffectCardList&) {
  server_pb::RspMallEffectCardList reply;
  for (const MallItem& item : mallItems()) {
    auto& row = *reply.add_items();
    row.set_id(item.id);
    row.set_name(std::string(item.name));
    row.set_type(item.type);
    row.set_sort(item.sort);
    row.set_price(item.price);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// The branches run from checks to charge: an unknown id or an owned look is refused before any
// diamonds move. The charge itself sits in the last condition, so reaching the final branch means
// it has been paid.
void buyMallItem(Context& context, const server_pb::ReqMallEffectCardBuy& request) {
  auto& players = context.services().players;
  server_pb::RspMallEffectCardBuy reply;
  const auto items = mallItems();
  const auto item = std::ranges::find(items, request.id(), &MallItem::id);
  if (item == items.end()) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
  } else if (isLookType(item->type) && players.itemCount(context.player(), item->type, item->sort) > 0) {
    // Items that are not looks skip this test and may be bought repeatedly, one more each time.
    reply.set_result(server_pb::ERROR_STATEERROR);  // a look is owned once
  } else if (!players.changeBalances(context.player(), -item->price, 0)) {
    reply.set_result(server_pb::ERROR_LITTLEZS);
  } else {
    players.addItem(context.player(), item->type, item->sort, 1);
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  // Sent whatever the outcome, so a refused purchase also shows the client its current diamonds.
  reply.set_zs(players.balances(context.player()).zs);
  context.reply(reply);
}

void giftPackList(Context& context, const server_pb::ReqRechargePackList&) {
  auto& services = context.services();
  Payments payments(services.db, services.players, services.clock);
  const int weekLeft = secondsToWeekEnd(services.clock());
  server_pb::RspRechargePackList reply;
  for (const GiftPack& pack : giftPacks()) {
    auto& row = *reply.add_record();
    row.set_id(pack.id);
    row.set_rmb(pack.rmb);
    row.set_name(std::string(pack.name));
    // This is the pack's limit, not how many purchases remain.
    row.set_num(pack.limit);
    // Every pack gets the same time to the week's end, whether timed or not; only the badge below
    // tells them apart.
    row.set_time(weekLeft);
    row.set_type(pack.timed ? kTimeBadge : 0);
    // Turns 1 once the limit is reached: with a limit of 2, one purchase still gives 0 and the
    // second gives 1.
    row.set_buy(payments.purchases(context.player(), pack.id) >= pack.limit ? 1 : 0);
    for (const Grant& grant : pack.content) writeBonus(grant, *row.add_bonus());
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void effectList(Context& context, const server_pb::ReqEffectCardMallList&) {
  auto& services = context.services();
  server_pb::RspEffectCardMallList reply;
  for (const EffectOffer& offer : effectOffers()) {
    auto& row = *reply.add_record();
    row.set_id(offer.id);
    const auto& records = services.catalogue.records();
    const auto card = records.find(offer.id);
    // An offer's id is also its card's id in the catalogue; a card the catalogue lacks gets a
    // general name, so the offer is still listed.
    row.set_name(card == records.end() ? "卡牌特效" : card->second.name + "特效");
    // The field carries a price in diamonds here, the same amount buyEffect takes from the zs
    // balance.
    row.set_rmb(offer.price);
    row.set_buy(services.players.itemCount(context.player(), kEffectCardType, offer.id) > 0 ? 1 : 0);
  }
  reply.set_zs(services.players.balances(context.player()).zs);
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// Ownership is tested before the charge, so asking twice for one effect costs diamonds once. As in
// buyMallItem, the item is added only after the charge went through.
void buyEffect(Context& context, const server_pb::ReqBuyEffectCard& request) {
  auto& players = context.services().players;
  server_pb::RspBuyEffectCard reply;
  const auto offers = effectOffers();
  const auto offer = std::ranges::find(offers, request.id(), &EffectOffer::id);
  if (offer == offers.end()) {
    reply.set_result(server_pb::ERROR_ECARDNOTFOUND);
  } else if (players.itemCount(context.player(), kEffectCardType, offer->id) > 0) {
    reply.set_result(server_pb::ERROR_NOTREPEATBUY);
  } else if (!players.changeBalances(context.player(), -offer->price, 0)) {
    reply.set_result(server_pb::ERROR_LITTLEZS);
  } else {
    players.addItem(context.player(), kEffectCardType, offer->id, 1);
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  reply.set_zs(players.balances(context.player()).zs);
  context.reply(reply);
}

}  // namespace

// The buying handlers take just an id from the request; the player comes from the context and the
// price from the server's own tables.
void registerMallHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqMallEffectCardList>(mallItemList);
  dispatcher.on<server_pb::ReqMallEffectCardBuy>(buyMallItem);
  dispatcher.on<server_pb::ReqRechargePackList>(giftPackList);
  dispatcher.on<server_pb::ReqEffectCardMallList>(effectList);
  dispatcher.on<server_pb::ReqBuyEffectCard>(buyEffect);
}

}  // namespace cardduel::server
