// Which card touch a tutorial step answers. A step offers one card; only a touch on that card runs
// the step, and only once: touches on other cards, touches between steps and a second tap while the
// step's animation plays do nothing, so no attack is replayed and no pop-up opens out of turn.
#pragma once

#include "app/battle/CardTouch.h"
#include "app/battle/DuelCard.h"

namespace cardduel {

// What the scene does with one touch.
enum class TouchVerdict {
  ignore,   // not the offered card, or no step is waiting
  preview,  // the finger is down on the offered card
  drag,     // the offered card follows the finger
  putBack,  // the touch was cancelled: the lifted card returns to its place
  answer,   // the step runs; the offer is used up
};

// How a release on the offered card counts.
enum class Release {
  anywhere,  // a hand card: dropping it anywhere plays it
  inPlace,   // a field card: only a tap that stays where it began
};

class GuidedTouch {
 public:
  // A release farther than this from its press point, in x or in y, is a drag, not a tap.
  static constexpr float kTapSlop = 10.0f;

  void offer(const DuelCard& card, Release release);
  void close() { offered_ = nullptr; }
  bool waiting() const { return offered_ != nullptr; }
  bool offers(const DuelCard& card) const { return offered_ == &card; }

  TouchVerdict judge(const DuelCard& card, const CardTouch& touch);

 private:
  bool isTap(const CardTouch& touch) const;

  const DuelCard* offered_ = nullptr;
  Release release_ = Release::anywhere;
};

}  // namespace cardduel
