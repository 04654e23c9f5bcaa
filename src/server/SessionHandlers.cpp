// Binding a connection to an account: set-process, the heartbeat, the checked login with its
// repeated-logon rule, and the first-time setup (nickname, then inviter).
#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/session.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Log.h"
#include "server/Seeds.h"
#include "server/Services.h"
#include "server/Session.h"

namespace cardduel::server {

namespace {

constexpr int kNotInDuel = 1;
constexpr int kDuelToResume = 2;
constexpr std::string_view kRepeatLogonInfo = "您的账号已在其他设备上登录！";

void setProcess(Context& context, const server_pb::ReqSetProcess&) {
  server_pb::RspSetProcess reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  if (const auto uid = context.sender().player()) reply.set_uid(*uid);
  context.reply(reply);
}

void heartBeat(Context& context, const server_pb::ReqHeartBeat&) {
  server_pb::RspHeartBeat reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// The older session of the same account hears why it ends, then closes.
void endOtherSession(Context& context, Uid uid) {
  Session* other = context.onlinePlayer(uid);
  if (!other || other == &context.sender()) return;
  server_pb::PushRepeatLogon push;
  push.set_info(std::string(kRepeatLogonInfo));
  context.push(uid, push);
  context.closeAfter(*other);
  logLine("player {}: logged in again; the earlier connection {} ends", uid, other->id());
}

void userLogin(Context& context, const server_pb::ReqUserLogin& request) {
  auto& services = context.services();
  server_pb::RspUserLogin reply;
  const auto current = context.sender().player();
  const bool valid = request.has_uid() && services.accounts.tokenValid(request.uid(), request.token());
  if (!valid || (current && *current != request.uid())) {
    reply.set_result(server_pb::ERROR_AUTHFAIL);
    context.reply(reply);
    return;
  }
  const Uid uid = request.uid();
  if (!services.players.exists(uid)) startNewPlayer(services, uid);
  endOtherSession(context, uid);
  context.bindPlayer(uid);
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_fillinfo(static_cast<int>(services.players.setupStep(uid)));
  reply.set_battlestatus(services.duels.inDuel(uid) ? kDuelToResume : kNotInDuel);
  context.reply(reply);
}

void userCreate(Context& context, const server_pb::ReqUserCreate& request) {
  server_pb::RspUserCreate reply;
  const Uid uid = context.player();
  reply.set_result(request.uid() != uid
                       ? server_pb::ERROR_PERMISSIONDENIED
                       : context.services().players.chooseNickname(uid, request.nickname(), request.avatarid()));
  context.reply(reply);
}

void inviteBind(Context& context, const server_pb::ReqInviteBindUser& request) {
  server_pb::RspInviteBindUser reply;
  reply.set_result(context.services().players.bindInviter(context.player(), request.rivaluid()));
  context.reply(reply);
}

}  // namespace

void registerSessionHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqSetProcess>(setProcess, Access::anyone);
  dispatcher.on<server_pb::ReqHeartBeat>(heartBeat, Access::anyone);
  dispatcher.on<server_pb::ReqUserLogin>(userLogin, Access::anyone);
  dispatcher.on<server_pb::ReqUserCreate>(userCreate);
  dispatcher.on<server_pb::ReqInviteBindUser>(inviteBind);
}

}  // namespace cardduel::server
