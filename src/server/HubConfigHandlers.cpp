// What the hub asks for when it opens: the switches of the server's activities, followed by the
// sign-in dot when a day can be claimed.
#include "lobby/enums.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"
#include "server/SevenDaySignIn.h"

namespace cardduel::server {

namespace {

constexpr int kSeasonCount = 1;
constexpr int kOpen = 1;
constexpr int kClosed = 0;
constexpr int kMinimumDuelRounds = 3;
constexpr int kStuckKickSeconds = 300;
constexpr int kSignInClaimable = 1;

void clientConfig(Context& context, const server_pb::ReqGetClientConfig&) {
  server_pb::RspGetClientConfig reply;
  auto& config = *reply.mutable_config();
  config.set_seasontotal(kSeasonCount);
  config.set_sevensigninisopen(kOpen);
  config.set_nslevelactivityopen(kClosed);
  config.set_nsdanactivityopen(kClosed);
  config.set_battleminroundcnt(kMinimumDuelRounds);
  config.set_stuckickselftimeinterval(kStuckKickSeconds);
  reply.set_streaklogonactivity(kClosed);
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
  if (canSignIn(context.services(), context.player())) {
    server_pb::PushSevenTwoGetState push;
    push.set_state(kSignInClaimable);
    context.reply(push);
  }
}

}  // namespace

void registerHubConfigHandlers(Dispatcher& dispatcher) { dispatcher.on<server_pb::ReqGetClientConfig>(clientConfig); }

}  // namespace cardduel::server
