// The mailbox: the list and the claim of a mail's attachments.
#include "lobby/mail_mall.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Mailbox.h"

namespace cardduel::server {

namespace {

// Listing only reads, so asking again neither claims nor removes a mail; listMail also sets the
// result.
void mailList(Context& context, const server_pb::ReqGetEmailList&) {
  server_pb::RspGetEmailList reply;
  listMail(context.services(), context.player(), reply);
  context.reply(reply);
}

// The claim sets a result on success and refusal alike, so one reply serves both.
void mailBonus(Context& context, const server_pb::ReqGetEmailBonus& request) {
  server_pb::RspGetEmailBonus reply;
  claimMail(context.services(), context.player(), request.id(), reply);
  context.reply(reply);
}

}  // namespace

// The handlers are local to this file and become reachable only through this registration.
void registerMailHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetEmailList>(mailList);
  dispatcher.on<server_pb::ReqGetEmailBonus>(mailBonus);
}

}  // namespace cardduel::server
