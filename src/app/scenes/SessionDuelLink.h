// The duel link over the game-server session: requests go out through the session, and the
// session's one handler slot feeds the duel scene's intake.
#pragma once

#include <memory>

#include "app/battle/DuelLink.h"

namespace cardduel {

class SessionDuelLink : public DuelLink {
 public:
  void send(const google::protobuf::Message& request) override;
  void setReceiver(std::function<void(DuelReply)> receiver) override;

 private:
  std::shared_ptr<int> owner_;  // ends the handler when the receiver is replaced
};

}  // namespace cardduel
