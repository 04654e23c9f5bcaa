// Friends: the pending applications, which the login waits for.
#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"

namespace cardduel::server {

namespace {

void friendApplications(Context& context, const server_pb::ReqGetFriendApplyList&) {
  server_pb::RspGetFriendApplyList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

void registerFriendHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetFriendApplyList>(friendApplications);
}

}  // namespace cardduel::server
