// Counts a life-point label from its old value to its new one, one point per step and |change|
// steps a second, so any change takes about a second. The shown value follows the time that has
// passed, so a slow frame skips points instead of slowing the count.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cardduel {

class LifeCounter {
 public:
  // change is the referee's value; to is the new life points (a loss stops at 0).
  LifeCounter(int from, int to, int change) : from_(from), to_(to), rate_(std::abs(change)) {}

  // Returns the value to show after the given seconds more.
  int advance(double seconds) {
    elapsed_ += seconds;
    return shown();
  }
  int shown() const {
    if (rate_ == 0 || from_ == to_) return to_;
    const long steps = static_cast<long>(std::floor(elapsed_ * rate_ + 1e-9));
    if (to_ > from_) return static_cast<int>(std::min<long>(from_ + steps, to_));
    return static_cast<int>(std::max<long>(from_ - steps, to_));
  }
  bool finished() const { return shown() == to_; }

 private:
  int from_;
  int to_;
  int rate_;
  double elapsed_ = 0.0;
};

}  // namespace cardduel
