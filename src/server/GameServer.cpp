/*
 * Runs the TCP accept loop and carries each request frame from its session to a handler. A frame
 * is decoded, its body parsed by message id, its handler looked up and its access checked before
 * the handler runs inside one database transaction. The context is flushed after that transaction
 * has returned. sessions_ shares ownership of the connections by id, while players_ holds plain
 * pointers to them, so onClosed clears the player's entry before it lets go of the session.
 */
#include "server/GameServer.h"

#include <exception>

#include "app/pbc/MessageFrame.h"
#include "app/pbc/MessageTable.h"
#include "server/Log.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

GameServer::GameServer(asio::io_context& io, const asio::ip::tcp::endpoint& endpoint, Services& services,
                       const Dispatcher& dispatcher, std::chrono::milliseconds idleLimit)
    : acceptor_(io), services_(services), dispatcher_(dispatcher), idleLimit_(idleLimit) {
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  accept();
}

void GameServer::accept() {
  acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
    if (error) {
      // An aborted accept means the acceptor was closed or cancelled, so the loop ends there; any
      // other error concerns one attempt and the next accept is armed.
      if (error != asio::error::operation_aborted) accept();
      return;
    }
    socket.set_option(asio::ip::tcp::no_delay(true));
    auto session = std::make_shared<Session>(std::move(socket), *this, nextId_++, idleLimit_);
    sessions_.emplace(session->id(), session);
    session->start();
    accept();
  });
}

void GameServer::drop(Session& session, std::string_view why) {
  logLine("connection {}: {}; dropping it", session.id(), why);
  session.close();
}

void GameServer::onFrame(Session& session, std::string_view content) {
  const auto frame = pbc::decodeFrameContent(content);
  if (!frame || !frame->header.id) return drop(session, "a frame without a message header");
  const pbc::MessageId id = *frame->header.id;
  // A frame without a body is parsed as empty bytes, the encoding of a message with no fields set.
  const auto body = pbc::parseMessage(pbc::Direction::toServer, id, frame->body.value_or(std::string_view{}));
  if (!body) return drop(session, fmt::format("message {} is no request or does not parse", id));
  const Dispatcher::Entry* entry = dispatcher_.find(id);
  if (!entry) {
    logLine("connection {}: no handler for {} yet", session.id(), pbc::messageName(pbc::Direction::toServer, id));
    return;
  }
  if (entry->access == Access::player && !session.player())
    return drop(session, fmt::format("{} before a login", pbc::messageName(pbc::Direction::toServer, id)));
  Context context(session, services_, *this);
  try {
    // A handler that throws ends in the catch below, which drops the session and skips the flush.
    services_.db.transaction([&] { entry->handler(context, *body); });
  } catch (const std::exception& error) {
    return drop(session,
                fmt::format("handling {} failed: {}", pbc::messageName(pbc::Direction::toServer, id), error.what()));
  }
  context.flush();
}

void GameServer::onClosed(Session& session) {
  if (const auto uid = session.player()) {
    const auto found = players_.find(*uid);
    // After a second login bindPlayer has pointed the uid at the newer session, so the older one
    // closing must leave that entry alone.
    if (found != players_.end() && found->second == &session) {
      players_.erase(found);
      notePlayerLeft(*uid);
    }
  }
  sessions_.erase(session.id());
}

Session* GameServer::findPlayer(Uid uid) {
  const auto found = players_.find(uid);
  return found == players_.end() || found->second->closing() ? nullptr : found->second;
}

void GameServer::bindPlayer(Session& session, Uid uid) {
  session.setPlayer(uid);
  players_[uid] = &session;
  noteOnline(services_.db, uid, services_.clock());
}

// Swallows the failure after logging it, so that onClosed still goes on to erase the session.
void GameServer::notePlayerLeft(Uid uid) {
  try {
    services_.db.transaction([&] { noteOnline(services_.db, uid, services_.clock()); });
  } catch (const std::exception& error) {
    logLine("player {}: the time they left was not kept: {}", uid, error.what());
  }
}

}  // namespace cardduel::server
