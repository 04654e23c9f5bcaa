// The whole seconds a prompt shows while it waits, ticking once a second. The yes/no box reports
// its end on the tick that shows 0; the card list and icon rows show 0 for one tick and report on
// the next.
#pragma once

namespace cardduel {

class PromptCountdown {
 public:
  enum class Style { ask, list };

  // A time below 0 from the server counts as none left.
  PromptCountdown(int ms, Style style) : ms_(ms < 0 ? 0 : ms), style_(style) {}

  int seconds() const { return ms_ / 1000; }
  bool finished() const { return finished_; }

  // One second has passed. True when this tick ends the countdown.
  bool tick() {
    if (finished_) return false;
    const int last = style_ == Style::ask ? 2000 : 1000;
    if (ms_ >= last) {
      ms_ -= 1000;
      return false;
    }
    if (style_ == Style::ask) ms_ -= 1000;
    if (ms_ < 0) ms_ = 0;
    finished_ = true;
    return true;
  }

 private:
  int ms_;
  Style style_;
  bool finished_ = false;
};

}  // namespace cardduel
