// The season reward book: its two paid tiers on offer, the player's progress and rows, and the
// claim of everything claimable.
#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/skin_record.pb.h"

#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/SecretBook.h"
#include "server/Services.h"
#include "server/ShopGoods.h"

namespace cardduel::server {

namespace {

SecretBook bookOf(Context& context) {
  auto& services = context.services();
  return SecretBook(services.db, services.players, services.clock);
}

// The first tier, then the second: bought outright, or as the upgrade from the first tier.
void basics(Context& context, const server_pb::ReqGetSecretBasicsList&) {
  const int tier = bookOf(context).state(context.player()).tier;
  server_pb::RspGetSecretBasicsList reply;
  const auto offers = bookOffers();
  const BookOffer* shown[] = {&offers[0], tier == 1 ? &offers[2] : &offers[1]};
  for (const BookOffer* offer : shown) {
    auto& item = *reply.add_items();
    item.set_name(std::string(offer->name));
    item.set_total(offer->rmb);
    item.set_pid(offer->pid);
  }
  reply.set_level(tier);
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void info(Context& context, const server_pb::ReqGetSecretBookInfo&) {
  auto book = bookOf(context);
  const BookState state = book.state(context.player());
  const auto [begin, end] = book.dates();
  server_pb::RspGetSecretBookInfo reply;
  reply.set_dtbegin(static_cast<std::uint32_t>(begin));
  reply.set_dtend(static_cast<std::uint32_t>(end));
  reply.set_level(state.level);
  reply.set_exp(state.exp);
  reply.set_bonuslevel(state.bonusLevel);
  reply.set_week(kBookWeekCap);
  reply.set_plan(state.weekExp);
  for (const BookRow& row : SecretBook::rows()) {
    auto& item = *reply.add_items();
    item.set_level(row.level);
    item.set_highbonus(row.tier);
    item.set_isget(row.tier > 0 && std::ranges::binary_search(state.claimedPaidRows, row.id));
    for (const Grant& grant : row.rewards) writeBonus(grant, *item.add_lowerbonus());
  }
  reply.set_isbonus(book.claimable(context.player()));
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void claim(Context& context, const server_pb::ReqGetSecretBookBonus&) {
  auto& players = context.services().players;
  auto book = bookOf(context);
  server_pb::RspGetSecretBookBonus reply;
  const auto claimed = book.claim(context.player());
  reply.set_result(claimed.empty() ? server_pb::ERROR_SECRETBOOKNOTBONUS : server_pb::ERROR_SUCCESS);
  for (const Grant& grant : claimed) writeBonus(grant, *reply.add_bonus());
  reply.set_bonuslevel(book.state(context.player()).bonusLevel);
  const Balances balances = players.balances(context.player());
  reply.set_jb(balances.jb);
  reply.set_zs(balances.zs);
  reply.set_power(players.power(context.player()));
  reply.set_cardratio(players.cardRatio(context.player()));
  context.reply(reply);
}

}  // namespace

void registerSecretBookHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetSecretBasicsList>(basics);
  dispatcher.on<server_pb::ReqGetSecretBookInfo>(info);
  dispatcher.on<server_pb::ReqGetSecretBookBonus>(claim);
}

}  // namespace cardduel::server
