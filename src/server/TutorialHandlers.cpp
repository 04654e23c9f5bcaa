// The two tutorial duels: which are done, and marking one done.
#include "lobby/enums.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// The list holds what the player has finished. With nothing finished it is empty, and the result
// is still success.
void noviceGuide(Context& context, const server_pb::ReqNoviceGuide&) {
  server_pb::RspNoviceGuide reply;
  for (int done : context.services().players.tutorials(context.player())) reply.add_guide(done);
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// finishTutorial decides whether the step is accepted; nothing is checked here beforehand. Its
// false becomes ERROR_ERRORPARA, so the client learns that the request was refused but not why.
void finishGuide(Context& context, const server_pb::ReqFinishNoviceGuide& request) {
  server_pb::RspFinishNoviceGuide reply;
  reply.set_result(context.services().players.finishTutorial(context.player(), request.step())
                       ? server_pb::ERROR_SUCCESS
                       : server_pb::ERROR_ERRORPARA);
  context.reply(reply);
}

}  // namespace

void registerTutorialHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqNoviceGuide>(noviceGuide);
  dispatcher.on<server_pb::ReqFinishNoviceGuide>(finishGuide);
}

}  // namespace cardduel::server
