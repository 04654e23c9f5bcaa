// The whole duel as the referee keeps it: both sides, the turn and its phase.
#pragma once

#include <array>

#include "server/duel/PlayerBoard.h"

namespace cardduel::referee {

struct DuelState {
  std::array<PlayerBoard, 2> boards;  // by player id
  int turn = 0;                       // from 1; player 0 plays the odd turns
  int phase = 0;                      // PHASE_*
  int turnTimeLeftMs = 0;
  int turnTotalMs = 0;  // the turn's budget, raised by the time the opponent spends answering

  int turnPlayer() const { return (turn + 1) % 2; }
};

}  // namespace cardduel::referee
