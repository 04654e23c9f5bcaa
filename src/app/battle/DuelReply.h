// One message as the duel receives it: its id and the parsed message.
#pragma once

#include "app/pbc/MessageIds.h"
#include "app/pbc/MessageTable.h"

namespace cardduel {

struct DuelReply {
  pbc::MessageId cmdid = 0;
  pbc::MessagePtr pb;

  // The message as its class, or null when it is of another class or absent.
  template <pbc::WireMessage M>
  const M* as() const {
    return pb ? pbc::messageAs<M>(*pb) : nullptr;
  }
};

}  // namespace cardduel
