// Builds duel messages for the tests: the reply record the session would hand over.
#pragma once

#include <memory>

#include "app/battle/DuelReply.h"
#include "app/pbc/MessageTraits.h"
#include "duel/duel.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/session.pb.h"

namespace battle_test {

template <pbc::WireMessage M>
cardduel::DuelReply reply(const M& message) {
  return {pbc::messageIdOf<M>, std::make_shared<M>(message)};
}

template <pbc::WireMessage M, class Fill>
cardduel::DuelReply reply(Fill fill) {
  M message;
  fill(message);
  return reply(message);
}

inline dlxduel_pb::ClientCardState state(int controller, int location, int seq0, int cmdFlag = 0) {
  dlxduel_pb::ClientCardState s;
  s.set_controller(controller);
  s.set_location(location);
  s.set_seq(seq0);
  if (cmdFlag) s.set_cmdflag(cmdFlag);
  return s;
}

}  // namespace battle_test
