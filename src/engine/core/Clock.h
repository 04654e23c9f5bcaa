// The injected clocks and random source: tests and the driver move time themselves.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Clock {
 public:
  // Seconds of game time since start; advanced by the frame loop only.
  static double now() { return instance().game_; }
  // Seconds since the Unix epoch. Real time in the game, frozen between steps in the driver.
  static double wallSeconds();
  static int64_t wallEpoch() { return static_cast<int64_t>(wallSeconds()); }

  static void advance(double seconds) { instance().game_ += seconds; }
  // Makes the wall clock follow game time from `epochSeconds` on (driver and tests).
  static void freezeWall(double epochSeconds);
  static std::mt19937& random() { return instance().random_; }
  static void seed(uint32_t s) { instance().random_.seed(s); }

 private:
  static Clock& instance();
  double game_ = 0;
  bool wallFrozen_ = false;
  double wallBase_ = 0;
  double gameAtFreeze_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace eng
