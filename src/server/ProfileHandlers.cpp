// The player's own profile: reading it, renaming (a rename card first, else diamonds) and deleting
// the account's game state.
#include "lobby/enums.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/LegionProfile.h"
#include "server/Services.h"
#include "server/Session.h"

namespace cardduel::server {

namespace {

constexpr int kRenameDiamonds = 99;
constexpr int kRenameCardSort = 1;
// What the rename reply's tool says was spent.
constexpr int kUsedRenameCard = 1;
constexpr int kUsedDiamonds = 2;

void userInfo(Context& context, const server_pb::ReqGetUserInfo&) {
  server_pb::RspGetUserInfo reply;
  context.services().players.fillUserInfo(context.player(), *reply.mutable_info());
  // This has to follow fillUserInfo, which sets the legion fields to 0 and empty and would
  // overwrite values written before it.
  fillLegionFields(context.services(), context.player(), *reply.mutable_info());
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// The name checks come before any payment, so a refused name costs nothing. A failed takeItem
// changes nothing, so either the card or the diamonds are spent, not both. Without a rename card,
// 120 diamonds become 21, while 98 give ERROR_LITTLEZS and the old name stays. tool is written
// only when something was paid.
int rename(Services& services, Uid uid, const std::string& nickname, int& tool) {
  if (!validNickname(nickname)) return server_pb::ERROR_ERRORPARA;
  if (services.players.nicknameTaken(nickname, uid)) return server_pb::ERROR_REPEATNICKNAME;
  if (services.players.takeItem(uid, kGrantRenameCard, kRenameCardSort, 1))
    tool = kUsedRenameCard;
  else if (services.players.changeBalances(uid, -kRenameDiamonds, 0))
    tool = kUsedDiamonds;
  else
    return server_pb::ERROR_LITTLEZS;
  services.players.setNickname(uid, nickname);
  return server_pb::ERROR_SUCCESS;
}

void modifyNickname(Context& context, const server_pb::ReqModifyUserNickname& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspModifyUserNickname reply;
  int tool = 0;
  reply.set_result(rename(services, uid, request.nickname(), tool));
  if (reply.result() == server_pb::ERROR_SUCCESS) {
    reply.set_nickname(request.nickname());
    reply.set_tool(tool);
  }
  // Read after the rename so that the reply carries the balance that is left; it is sent on
  // failure too.
  reply.set_zs(services.players.balances(uid).zs);
  context.reply(reply);
}

// The account service has already removed the login; this removes what the game kept.
void deleteAccount(Context& context, const server_pb::ReqDeleteAccountInfo& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspDeleteAccountInfo reply;
  // The uid in the request only confirms the choice: it has to equal the session's player, and the
  // removal below uses the session's uid.
  if (request.uid() != uid) {
    reply.set_result(server_pb::ERROR_PERMISSIONDENIED);
  } else {
    services.players.erase(uid);
    services.accounts.deleteAccount(uid);
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  context.reply(reply);
}

}  // namespace

void registerProfileHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetUserInfo>(userInfo);
  dispatcher.on<server_pb::ReqModifyUserNickname>(modifyNickname);
  dispatcher.on<server_pb::ReqDeleteAccountInfo>(deleteAccount);
}

}  // namespace cardduel::server
