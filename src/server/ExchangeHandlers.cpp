// Gold for diamonds at fixed rates, and the list of diamond top-up packages. A package is bought
// through a payment and credited only by the top-up push, never by these handlers.
#include <array>

#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Payments.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

struct GoldOffer {
  int id;
  int zs;  // diamonds paid
  int jb;  // gold received
};
constexpr std::array<GoldOffer, 4> kGoldOffers{{{1, 10, 1000}, {2, 50, 5500}, {3, 100, 12000}, {4, 500, 65000}}};

void goldOffers(Context& context, const server_pb::ReqGetPriceExchangeList&) {
  server_pb::RspGetPriceExchangeList reply;
  for (const auto& offer : kGoldOffers) {
    auto& item = *reply.add_items();
    item.set_id(offer.id);
    item.set_zs(offer.zs);
    item.set_jb(offer.jb);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void exchangeGold(Context& context, const server_pb::ReqDoPriceExchange& request) {
  auto& players = context.services().players;
  server_pb::RspDoPriceExchange reply;
  const auto offer = std::ranges::find(kGoldOffers, request.id(), &GoldOffer::id);
  if (offer == kGoldOffers.end())
    reply.set_result(server_pb::ERROR_ERRORPARA);
  else if (!players.changeBalances(context.player(), -offer->zs, offer->jb))
    reply.set_result(server_pb::ERROR_LITTLEZS);
  else
    reply.set_result(server_pb::ERROR_SUCCESS);
  const auto balances = players.balances(context.player());
  reply.set_zs(balances.zs);
  reply.set_jb(balances.jb);
  context.reply(reply);
}

// Every package gives its diamonds twice on its first purchase.
void packages(Context& context, const server_pb::ReqGetTopupList&) {
  auto& services = context.services();
  Payments payments(services.db, services.players, services.clock);
  server_pb::RspGetTopupList reply;
  for (const auto& package : diamondPackages()) {
    auto& item = *reply.add_items();
    item.set_id(package.id);
    item.set_rmb(package.rmb);
    item.set_kz(package.diamonds);
    item.set_lb(package.diamonds);
    item.set_bonus(package.bonus);
    item.set_fdouble(true);
    item.set_bought(payments.purchases(context.player(), package.id) > 0);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

void registerExchangeHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetPriceExchangeList>(goldOffers);
  dispatcher.on<server_pb::ReqDoPriceExchange>(exchangeGold);
  dispatcher.on<server_pb::ReqGetTopupList>(packages);
}

}  // namespace cardduel::server
