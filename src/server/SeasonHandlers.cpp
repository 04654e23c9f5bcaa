// The season rank lobby's information and the season manual: its rows and the claim of one reward.
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/records.pb.h"
#include "lobby/season_trading.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Seasons.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// Sent in every reply; it does not depend on the dates.
constexpr int kSeasonOpen = 1;

// Answers with the running month's season and the player's standing in it. A player who has not
// played this season gets the starting values that standing() returns.
void seasonInfo(Context& context, const server_pb::ReqGetSeasonInfo&) {
  auto& services = context.services();
  Seasons seasons(services.db, services.clock());
  const SeasonStanding standing = seasons.standing(context.player());
  const SeasonDates& dates = seasons.dates();
  server_pb::RspGetSeasonInfo reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_dtbegin(dates.begin);
  reply.set_dtend(dates.end);
  reply.set_dan(standing.rank.dan);
  reply.set_star(standing.rank.star);
  reply.set_maxdan(standing.best.dan);
  reply.set_maxstar(standing.best.star);
  reply.set_isopen(kSeasonOpen);
  reply.set_isbonus(0);
  reply.set_season(dates.season);
  // The season number is yyyymm, so 202503 splits into 2025 and 3 and gives 2025年3月赛季, with no
  // zero before the month.
  reply.set_name(std::to_string(dates.season / 100) + "年" + std::to_string(dates.season % 100) + "月赛季");
  reply.set_danprotect(standing.protections);
  context.reply(reply);
}

// A template because match and rank rewards are different message types with the same setters. The
// state is looked up in the database for each reward.
template <class Item>
void fillReward(Seasons& seasons, Uid uid, int type, const ManualReward& reward, Item& item) {
  item.set_id(reward.id);
  item.set_total(reward.total);
  writeBonus(reward.grant, *item.add_bonus());
  item.set_stat(static_cast<int>(seasons.state(uid, type, reward)));
}

void manualList(Context& context, const server_pb::ReqGetSeasonManualList&) {
  auto& services = context.services();
  const Uid uid = context.player();
  Seasons seasons(services.db, services.clock());
  const SeasonStanding standing = seasons.standing(uid);
  server_pb::RspGetSeasonManualList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  for (const auto& reward : matchRewards()) fillReward(seasons, uid, kMatchReward, reward, *reply.add_battletotalbonus());
  for (const auto& reward : rankRewards()) {
    auto& item = *reply.add_seasondanbonus();
    fillReward(seasons, uid, kRankReward, reward, item);
    // Only rank rewards have a rank to reach, so this field is set outside the shared function.
    item.set_dan(reward.dan);
  }
  reply.set_total(standing.matches);
  reply.set_dan(standing.rank.dan);
  reply.set_star(standing.rank.star);
  context.reply(reply);
}

// Returns the result code and adds the bonus to the reply only on success. Every refusal comes
// before the first write, so a refused claim leaves the state as it was.
int claim(Services& services, Uid uid, const server_pb::ReqGetSeasonManualBonus& request,
          server_pb::RspGetSeasonManualBonus& reply) {
  Seasons seasons(services.db, services.clock());
  // Null for an unknown type as well as an unknown id. The pointer leads into a constant table, so
  // it stays valid through the grant below.
  const ManualReward* reward = seasons.find(request.type(), request.id());
  if (!reward) return server_pb::ERROR_ERRORPARA;
  switch (seasons.state(uid, request.type(), *reward)) {
    case ClaimState::waiting: return server_pb::ERROR_NOFINISH;
    case ClaimState::claimed: return server_pb::ERROR_REPEATGET;
    case ClaimState::ready: break;
  }
  // Without this mark state() would go on answering ready and the same reward could be claimed
  // again.
  seasons.markClaimed(uid, request.type(), request.id());
  for (const auto& granted : services.players.give(uid, {reward->grant})) writeBonus(granted, *reply.add_bonus());
  return server_pb::ERROR_SUCCESS;
}

void manualBonus(Context& context, const server_pb::ReqGetSeasonManualBonus& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetSeasonManualBonus reply;
  // The claim comes before writeStanding, which therefore runs after any reward was given. It runs
  // for refused claims too.
  reply.set_result(claim(services, uid, request, reply));
  services.players.writeStanding(uid, reply);
  context.reply(reply);
}

}  // namespace

void registerSeasonHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetSeasonInfo>(seasonInfo);
  dispatcher.on<server_pb::ReqGetSeasonManualList>(manualList);
  dispatcher.on<server_pb::ReqGetSeasonManualBonus>(manualBonus);
}

}  // namespace cardduel::server
