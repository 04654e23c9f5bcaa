// Plays the duel's choice messages: whatever asks the player for a decision.
#pragma once

#include "app/battle/Completion.h"
#include "app/battle/DuelReply.h"

namespace cardduel {

class ChoicePlayer {
 public:
  virtual ~ChoicePlayer() = default;
  // False when the id is not a choice message, which leaves the completion to the caller.
  virtual bool play(const DuelReply& reply, const Completion& done) = 0;
};

}  // namespace cardduel
