// The leisure lobby's counters: how many leisure matches the player has left of today's allowance.
// A day is a UTC day; the duels begun on it are counted from the stored duel records.
#include "app/pbc/ResultCode.h"
#include "lobby/session.pb.h"
#include "server/Dispatcher.h"
#include "server/DuelRecords.h"
#include "server/Features.h"
#include "server/MatchRules.h"
#include "server/Services.h"

namespace cardduel::server {

int leisureLeft(Services& services, Uid uid) {
  const int begun = DuelRecords(services.db).begunOn(uid, referee::MatchMode::Leisure, services.clock());
  return std::max(kDailyLeisureMatches - begun, 0);
}

void fillLeisureCounters(Services& services, Uid uid, server_pb::RelaxMatchInfo& info) {
  info.set_leftmatchtotal(leisureLeft(services, uid));
  info.set_leftpropaddtotal(0);
  info.set_leftdoubleexptotal(0);
  info.set_leftdoublecontritotal(0);
}

namespace {

void relaxMatchInfo(Context& context, const server_pb::ReqGetRelaxMatchInfo&) {
  server_pb::RspGetRelaxMatchInfo reply;
  reply.set_result(pbc::KQUCODE_SUC);
  fillLeisureCounters(context.services(), context.player(), *reply.mutable_info());
  context.reply(reply);
}

}  // namespace

void registerLeisureCounterHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetRelaxMatchInfo>(relaxMatchInfo);
}

}  // namespace cardduel::server
