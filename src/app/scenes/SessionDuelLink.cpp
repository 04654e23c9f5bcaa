/*
 * Sends duel requests by the id of their message type and installs the session handler that passes
 * replies on to the duel's receiver.
 */
#include "app/scenes/SessionDuelLink.h"

#include <google/protobuf/message.h>

#include "app/pbc/MessageTable.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/core/Log.h"

namespace cardduel {

void SessionDuelLink::send(const google::protobuf::Message& request) {
  const auto id = pbc::findMessageId(*request.GetDescriptor());
  if (!id) {
    eng::log("duel: no id for {}", request.GetDescriptor()->name());
    return;
  }
  KQUSocket::sendMessage(*id, request);
}

void SessionDuelLink::setReceiver(std::function<void(DuelReply)> receiver) {
  // The new owner replaces the old one first, which releases this link's hold on the earlier
  // handler. An empty receiver still installs a handler, one without a content call-back.
  owner_ = std::make_shared<int>(0);
  SessionHandler handler;
  if (receiver)
    handler.onContent = [receiver = std::move(receiver)](const Reply& reply) { receiver({reply.cmdid, reply.pb}); };
  KQUSocket::setHandler(std::move(handler), owner_);
}

}  // namespace cardduel
