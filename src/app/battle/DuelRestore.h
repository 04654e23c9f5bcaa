// Rebuilds an interrupted duel from its restore message: sides, life points, turn and timer, both
// hands, the zones and piles, the offered commands and the field background. The queue waits until
// the hands have been dealt.
#pragma once

#include <functional>

#include "app/battle/DataFrame.h"
#include "app/battle/DuelIntake.h"
#include "app/battle/DuelStage.h"

namespace dlxduel_pb {
class RspSTOCRestorePB;
}

namespace cardduel {

// What the restore asks of the scene beyond the board.
struct RestoreHooks {
  std::function<void(const dlxduel_pb::RspSTOCRestorePB&)> battleStart;  // sides, model, toss layer
  std::function<void(pbc::MessageId)> setCurMsg;
  std::function<void(TurnTime)> setTurn;  // also shows the turn and starts its countdown
  std::function<void(Actor side, int deck, int grave, int removed)> showCounts;
  std::function<void()> updateSpellFieldBg;
};

void reconnectMatters(DataFrame& frame, DuelStage& stage, const dlxduel_pb::RspSTOCRestorePB& restore,
                      const RestoreHooks& hooks, Completion done);

}  // namespace cardduel
