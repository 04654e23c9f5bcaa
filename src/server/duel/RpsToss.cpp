/*
 * Keeps each seat's first valid guess and, once both are in, turns the result seen from seat 0
 * into the winning seat.
 */
#include "server/duel/RpsToss.h"

namespace cardduel::referee {

bool RpsToss::guess(int seat, int value) {
  if (!validGuess(value) || guesses_[seat]) return false;
  guesses_[seat] = value;
  return true;
}

std::optional<int> RpsToss::winner() const {
  if (!settled()) return std::nullopt;
  switch (tossResult(*guesses_[0], *guesses_[1])) {
    case kTossWon: return 0;
    case kTossLost: return 1;
    default: return std::nullopt;
  }
}

}  // namespace cardduel::referee
