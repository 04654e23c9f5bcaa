// The duel's way to the referee: where its messages come from and where its answers go. The
// session fills the slot; until then, and in tests, anything that speaks duel messages can.
#pragma once

#include <functional>
#include <memory>

#include "app/battle/DuelReply.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

class DuelLink {
 public:
  virtual ~DuelLink() = default;
  // Builds, numbers and writes a request.
  virtual void send(const google::protobuf::Message& request) = 0;
  // Makes the receiver the one handler of arriving messages; an empty one stops delivery.
  virtual void setReceiver(std::function<void(DuelReply)> receiver) = 0;
};

// The link the duel scene uses; null while there is none (the duel then plays what it has).
DuelLink* duelLink();
void setDuelLink(std::shared_ptr<DuelLink> link);

}  // namespace cardduel
