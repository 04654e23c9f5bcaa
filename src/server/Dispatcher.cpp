/*
 * Holds back what a handler wants to send until flush, and keeps the table that maps request ids
 * to handlers. Messages leave in the order they were queued, and sessions close only after all of
 * them.
 */
#include "server/Dispatcher.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/pbc/MessageTable.h"
#include "server/Session.h"

namespace cardduel::server {

Uid Context::player() const {
  const auto uid = sender_.player();
  if (!uid) throw std::logic_error("a player handler ran for a session without a login");
  return *uid;
}

// The message is copied because a handler's reply is a local that is gone before flush runs; New
// supplies an empty object of the same class to merge into.
void Context::queue(Session& session, pbc::MessageId id, const google::protobuf::MessageLite& message) {
  std::unique_ptr<google::protobuf::MessageLite> copy(message.New());
  copy->CheckTypeAndMergeFrom(message);
  outgoing_.push_back({&session, id, std::move(copy)});
}

void Context::flush() {
  for (const auto& out : outgoing_) out.session->send(out.id, *out.message);
  outgoing_.clear();
  for (Session* session : closes_) session->close();
  closes_.clear();
}

const Dispatcher::Entry* Dispatcher::find(pbc::MessageId id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

void Dispatcher::add(pbc::MessageId id, Entry entry) {
  if (!entries_.emplace(id, std::move(entry)).second)
    throw std::logic_error(fmt::format("two handlers for {}", pbc::messageName(pbc::Direction::toServer, id)));
}

}  // namespace cardduel::server
