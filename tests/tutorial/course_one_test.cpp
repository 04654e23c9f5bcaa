// Course 1 played through by the player's touches on a table that keeps the board in miniature.
#include <gtest/gtest.h>

#include "MiniTable.h"
#include "app/localbattle/CourseOne.h"
#include "app/localbattle/CourseTwo.h"

namespace cardduel {
namespace {

using test::MiniTable;
using test::playOneAction;
using test::tap;
using test::kStartLife;

TEST(CourseOne, APlayerReachesTheEndByTouches) {
  MiniTable table;
  CourseRunner runner(table, courseOneScript());
  runner.start();
  int actions = 0;
  // Bounds the loop, so a course that keeps opening waits fails the assertion below instead of
  // running forever.
  constexpr int kEnough = 100;
  while (!table.finished && actions < kEnough && playOneAction(table, runner)) ++actions;

  ASSERT_TRUE(table.finished);
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(table.life[ENEMY], 0);
  EXPECT_EQ(table.life[PLAYER], kStartLife);
  // 40 less the five opening cards and two more taken from the deck later.
  EXPECT_EQ(table.deck[PLAYER], 33);
  EXPECT_EQ(table.deck[ENEMY], 33);
  EXPECT_EQ(table.attacks, 2);
  EXPECT_EQ(table.phase, PHASE_MAIN2);
  const DuelCard* monster = table.cardAt(PLAYER, LOCATION_MZONE, 3);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->id, 9);
  // On this table equip is what writes attack and defense, so these values show that the equip
  // step reached this monster.
  EXPECT_EQ(monster->attack, 2500);
  EXPECT_EQ(monster->defense, 0);
  EXPECT_TRUE(table.cardAt(ENEMY, LOCATION_GRAVE, 1));
  // The rival's second draw stays in its hand.
  EXPECT_EQ(table.cardAt(ENEMY, LOCATION_HAND, 6)->id, 54);
}

// Both courses open in one moment: the first turn, then both opening hands (each card counted off
// its deck), then the first notice, before anything waits.
TEST(Courses, OpenWithTheTurnTheHandsAndTheFirstNoticeAtOnce) {
  // The opening is the same for both courses except for the phase that the first turn sets.
  const std::pair<course::Script, int> courses[] = {
      {courseOneScript(), PHASE_NONE},
      {courseTwoScript([](int) { return std::string("卡"); }), PHASE_END},
  };
  for (const auto& [script, phase] : courses) {
    MiniTable table;
    CourseRunner runner(table, script);
    // No action is played after this, so whatever is checked below happened inside start() itself.
    runner.start();
    ASSERT_EQ(table.wait, MiniTable::Wait::notice);
    EXPECT_EQ(table.shown, (std::vector<std::string>{"turn 1", "deal", "notice"}));
    EXPECT_EQ(table.texts, std::vector<std::string>{"将对手的生命值降低至0获胜吧！"});
    EXPECT_EQ(table.phase, phase);
    for (Actor side : {PLAYER, ENEMY}) {
      EXPECT_EQ(table.deck[side], 35);
      EXPECT_EQ(table.hand[side], 5);
      // The opening hand holds ids 1 to 5 in dealing order, which makes id and place equal.
      for (int seq = 1; seq <= 5; ++seq) EXPECT_EQ(table.cardAt(side, LOCATION_HAND, seq)->id, seq);
    }
  }
}

TEST(CourseOne, OnlyTheGuidedCardAnswersAndASecondTapRunsNothing) {
  MiniTable table;
  CourseRunner runner(table, courseOneScript());
  runner.start();
  while (table.wait != MiniTable::Wait::card) ASSERT_TRUE(playOneAction(table, runner));

  // Kept now, because the touches below go straight to the runner and the same card must be tapped
  // again after its step is over.
  DuelCard* drawn = table.lifted;
  DuelCard* other = table.cardAt(ENEMY, LOCATION_MZONE, 3);
  ASSERT_NE(other, nullptr);
  const auto before = runner.position();
  // A foreign card is ignored and a cancelled touch only puts the card back; neither may move the
  // course on or use up the offer, so the tap that follows still answers.
  EXPECT_EQ(runner.onCardTouch(*other, tap(TouchPhase::ended)), TouchVerdict::ignore);
  EXPECT_EQ(runner.onCardTouch(*drawn, tap(TouchPhase::cancelled)), TouchVerdict::putBack);
  EXPECT_EQ(runner.position(), before);

  EXPECT_EQ(runner.onCardTouch(*drawn, tap(TouchPhase::ended)), TouchVerdict::answer);
  const auto after = runner.position();
  // The answer has already led the runner on to the card's action, so a further tap on the card
  // finds no open offer.
  EXPECT_EQ(table.wait, MiniTable::Wait::action);
  EXPECT_EQ(table.command, COMMAND_SUMMON);
  EXPECT_EQ(runner.onCardTouch(*drawn, tap(TouchPhase::ended)), TouchVerdict::ignore);
  EXPECT_EQ(runner.position(), after);
}

TEST(CourseOne, AnAnsweredWaitCannotBeAnsweredAgain) {
  MiniTable table;
  CourseRunner runner(table, courseOneScript());
  runner.start();
  ASSERT_EQ(table.wait, MiniTable::Wait::notice);
  // A copy is needed, since the next wait that stores a completion overwrites pending.
  Completion first = table.pending;
  // The opening notice has a single text, so one action answers it completely.
  playOneAction(table, runner);
  const auto after = runner.position();
  first();  // a second tap on the same overlay
  EXPECT_EQ(runner.position(), after);
}

}  // namespace
}  // namespace cardduel
