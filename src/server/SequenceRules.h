// Which messages the client counts: it expects every counted message of a connection to carry the
// next number from 1, and lets the few exempt ones carry any.
#pragma once

#include "app/pbc/MessageIds.h"

namespace cardduel::server {

constexpr bool clientCounts(pbc::MessageId id) {
  using namespace pbc;
  switch (id) {
    case MSG_RspSetProcess:
    case MSG_RspHeartBeat:
    case MSG_PushFriendApplyNotify:
    case MSG_PushFriendApplyAgreeNotify:
    case MSG_PushChatInfo:
    case MSG_PushSecretBookNotify:
    case MSG_PushSevenTwoGetState:
    case MSG_PushRepeatLogon:
    case MSG_PushAdultPlayerTimeout:
    case duel::RspSTOCEmoticonPB:
    case duel::RspSTOCShowHandPB:
    case duel::RspSTOCAddTimePB:
      return false;
    default:
      return true;
  }
}

}  // namespace cardduel::server
