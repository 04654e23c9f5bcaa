// The relayed replies the shop screens hear. A reply without a relay row arrives under its message
// id as a number; one the relay republishes by name arrives under "MSG_" and its class name. The two
// keys differ even for the same reply.
#pragma once

#include <string>

#include "app/pbc/MessageTable.h"
#include "app/pbc/MessageTraits.h"
#include "app/utils/PushCenter.h"

namespace cardduel {

template <class M>
Event<M> replyById() {
  return Event<M>(static_cast<long long>(pbc::messageIdOf<M>));
}

template <class M>
Event<M> replyByName() {
  return Event<M>("MSG_" + std::string(pbc::messageName(pbc::Direction::toClient, pbc::messageIdOf<M>)));
}

}  // namespace cardduel
