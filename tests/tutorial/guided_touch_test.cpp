// The touch rule of the guided steps: only the offered card answers, and only once.
#include <gtest/gtest.h>

#include "app/localbattle/GuidedTouch.h"

namespace cardduel {
namespace {

// The third value is where the touch began, fixed at (100, 100); tests vary only where the finger
// is now.
CardTouch touch(TouchPhase phase, glm::vec2 at = {100.0f, 100.0f}) { return {phase, at, {100.0f, 100.0f}}; }

TEST(GuidedTouch, OnlyTheOfferedCardAnswersAndOnlyOnce) {
  DuelCard guided, other;
  GuidedTouch gate;
  // The offer names one card and how it must be released, and the first answer uses it up.
  gate.offer(guided, Release::inPlace);

  EXPECT_EQ(gate.judge(other, touch(TouchPhase::ended)), TouchVerdict::ignore);
  EXPECT_EQ(gate.judge(guided, touch(TouchPhase::ended)), TouchVerdict::answer);
  // A second tap while the step's target star plays must not run the step again.
  EXPECT_EQ(gate.judge(guided, touch(TouchPhase::ended)), TouchVerdict::ignore);
  EXPECT_FALSE(gate.waiting());
}

TEST(GuidedTouch, BetweenStepsNoCardAnswers) {
  DuelCard card;
  GuidedTouch gate;
  for (auto phase : {TouchPhase::began, TouchPhase::moved, TouchPhase::ended, TouchPhase::cancelled}) {
    EXPECT_EQ(gate.judge(card, touch(phase)), TouchVerdict::ignore);
  }
  // An offer that is closed before any touch must leave the gate as if nothing had been offered.
  gate.offer(card, Release::anywhere);
  gate.close();
  EXPECT_EQ(gate.judge(card, touch(TouchPhase::ended)), TouchVerdict::ignore);
}

TEST(GuidedTouch, ACancelledDragPutsTheCardBackAndKeepsTheOffer) {
  DuelCard card;
  GuidedTouch gate;
  gate.offer(card, Release::anywhere);
  EXPECT_EQ(gate.judge(card, touch(TouchPhase::began)), TouchVerdict::preview);
  // Dragging is a matter of the release rule: the same move on a card offered with
  // Release::inPlace is ignored.
  EXPECT_EQ(gate.judge(card, touch(TouchPhase::moved, {400.0f, 900.0f})), TouchVerdict::drag);
  EXPECT_EQ(gate.judge(card, touch(TouchPhase::cancelled, {400.0f, 900.0f})), TouchVerdict::putBack);
  // The offer outlives the cancelled drag, so the player can try again without a new offer() call.
  EXPECT_TRUE(gate.waiting());
  // A hand card is played wherever it is dropped.
  EXPECT_EQ(gate.judge(card, touch(TouchPhase::ended, {700.0f, 300.0f})), TouchVerdict::answer);
}

TEST(GuidedTouch, AFieldCardAnswersOnlyATapThatStaysInPlace) {
  struct Case {
    glm::vec2 release;
    TouchVerdict verdict;
  };
  // The shift is measured on each axis and must stay below 10. (109, 91) is 9 off on both axes and
  // answers, although it is more than 10 away in a straight line; 10 on one axis alone is too far,
  // in either direction.
  const Case cases[] = {
      {{109.0f, 91.0f}, TouchVerdict::answer},
      {{110.0f, 100.0f}, TouchVerdict::ignore},
      {{100.0f, 90.0f}, TouchVerdict::ignore},
  };
  for (const auto& c : cases) {
    // A fresh gate for each case, as an answer closes the offer and would decide the next case.
    DuelCard card;
    GuidedTouch gate;
    gate.offer(card, Release::inPlace);
    // The move itself is ignored even when it goes too far; only the point of release is judged.
    EXPECT_EQ(gate.judge(card, touch(TouchPhase::moved, c.release)), TouchVerdict::ignore);
    EXPECT_EQ(gate.judge(card, touch(TouchPhase::ended, c.release)), c.verdict)
        << c.release.x << "," << c.release.y;
  }
}

}  // namespace
}  // namespace cardduel
