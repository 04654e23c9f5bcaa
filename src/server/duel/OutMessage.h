// A duel message on its way to one seat, with the id it travels under.
#pragma once

#include <google/protobuf/message.h>

#include <memory>

#include "app/pbc/MessageIds.h"
#include "app/pbc/MessageTraits.h"

namespace cardduel::referee {

struct OutMessage {
  pbc::MessageId id = 0;
  std::shared_ptr<const google::protobuf::Message> message;

  template <class M>
  const M* as() const {
    return id == pbc::messageIdOf<M> ? static_cast<const M*>(message.get()) : nullptr;
  }
};

template <class M>
OutMessage outMessage(M message) {
  return {pbc::messageIdOf<M>, std::make_shared<const M>(std::move(message))};
}

// A request as a seat sends it: the bot builds these too.
struct Request {
  pbc::MessageId id = 0;
  std::shared_ptr<const google::protobuf::Message> message;
};

template <class M>
Request request(M message) {
  return {pbc::messageIdOf<M>, std::make_shared<const M>(std::move(message))};
}

}  // namespace cardduel::referee
