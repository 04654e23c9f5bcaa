/*
 * Gives the wall time from the system clock or, once frozen, as a base plus the game time passed
 * since: frozen at 1000 with game time 5, it reads 1002 at game time 7.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace eng {

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

double Clock::wallSeconds() {
  const Clock& c = instance();
  if (c.wallFrozen_) return c.wallBase_ + (c.game_ - c.gameAtFreeze_);
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::freezeWall(double epochSeconds) {
  Clock& c = instance();
  c.wallFrozen_ = true;
  c.wallBase_ = epochSeconds;
  c.gameAtFreeze_ = c.game_;
}

}  // namespace eng
