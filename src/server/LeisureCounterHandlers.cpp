// The leisure lobby's counters: how many leisure matches the player has left of the allowance.
// The duels' history lives as long as the server runs, so one run of the server is one day.
#include "app/pbc/ResultCode.h"
#include "lobby/session.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kDailyLeisureMatches = 20;

int leisurePlayed(Services& services, Uid uid) {
  int played = 0;
  for (const auto& record : services.duels.history(uid))
    if (record.mode == referee::MatchMode::Leisure) ++played;
  return played;
}

void relaxMatchInfo(Context& context, const server_pb::ReqGetRelaxMatchInfo&) {
  server_pb::RspGetRelaxMatchInfo reply;
  reply.set_result(pbc::KQUCODE_SUC);
  const int left = kDailyLeisureMatches - leisurePlayed(context.services(), context.player());
  reply.mutable_info()->set_leftmatchtotal(left > 0 ? left : 0);
  reply.mutable_info()->set_leftpropaddtotal(0);
  context.reply(reply);
}

}  // namespace

void registerLeisureCounterHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetRelaxMatchInfo>(relaxMatchInfo);
}

}  // namespace cardduel::server
