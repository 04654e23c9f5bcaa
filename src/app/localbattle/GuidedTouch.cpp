// The one-card, one-answer rule of the tutorial steps.
#include "app/localbattle/GuidedTouch.h"

#include <cmath>

namespace cardduel {

void GuidedTouch::offer(const DuelCard& card, Release release) {
  offered_ = &card;
  release_ = release;
}

bool GuidedTouch::isTap(const CardTouch& touch) const {
  return std::abs(touch.at.x - touch.start.x) < kTapSlop && std::abs(touch.at.y - touch.start.y) < kTapSlop;
}

TouchVerdict GuidedTouch::judge(const DuelCard& card, const CardTouch& touch) {
  if (!offers(card)) return TouchVerdict::ignore;
  switch (touch.phase) {
    case TouchPhase::began:
      return TouchVerdict::preview;
    case TouchPhase::moved:
      return release_ == Release::anywhere ? TouchVerdict::drag : TouchVerdict::ignore;
    case TouchPhase::cancelled:
      return TouchVerdict::putBack;
    case TouchPhase::ended:
      if (release_ == Release::inPlace && !isTap(touch)) return TouchVerdict::ignore;
      close();  // closed before the step runs, so a tap during its animation finds nothing offered
      return TouchVerdict::answer;
  }
  return TouchVerdict::ignore;
}

}  // namespace cardduel
