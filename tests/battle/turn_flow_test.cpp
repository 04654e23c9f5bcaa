/*
 * Checks the rules behind the battle screen: which phase a button press asks for, whose turn it
 * is, where hand cards sit, and how life points and prompt timers run. They are plain
 * calculations, so the tests pass in values and compare results. LifeCounter and PromptCountdown
 * keep state between calls, which makes the order of the calls matter in their tests.
 */
#include <gtest/gtest.h>

#include "app/battle/HandLayout.h"
#include "app/battle/LifeCounter.h"
#include "app/battle/PromptCountdown.h"
#include "app/battle/TurnFlow.h"
#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"

namespace cardduel {
namespace {

// The music button goes round the first five tracks; the sixth, which only the start picks, is
// followed by the first.
TEST(TurnFlow, TheMusicButtonCyclesTheFirstFiveTracks) {
  for (auto [track, next] : {std::pair{1, 2}, {4, 5}, {5, 1}, {6, 1}}) EXPECT_EQ(nextTrack(track), next) << track;
}

TEST(TurnFlow, TheCentreButtonAndTheFlowIndicatorFollowTheOfferedPhase) {
  auto battleEnd = centerButtonLook(PHASE_MAIN2);
  ASSERT_TRUE(battleEnd);
  EXPECT_TRUE(battleEnd->touchable && battleEnd->blinking);
  EXPECT_EQ(battleEnd->image, "btn_battleEnd");
  auto rival = centerButtonLook(PHASE_OTHER);
  EXPECT_FALSE(rival->touchable);
  EXPECT_TRUE(rival->enemyTurn);
  EXPECT_FALSE(centerButtonLook(PHASE_MAIN1));

  EXPECT_FALSE(flowStages(PHASE_NONE));
  EXPECT_EQ(flowStages(PHASE_MAIN1)->selected, 1);
  EXPECT_EQ(flowStages(PHASE_MAIN2)->selected, 2);
  EXPECT_TRUE(flowStages(PHASE_MAIN2)->passed[0]);
  EXPECT_EQ(flowStages(PHASE_OTHER)->selected, 3);
  EXPECT_TRUE(flowStages(PHASE_END)->passed[1]);
}

// The first argument is the phase on offer, the second the one asked for, followed by the player's
// own monsters and the rival's. PHASE_BATTLE_START on offer means that the turn is still in main
// phase one.
TEST(TurnFlow, EndingTheTurnFromMainPhaseOneObeysTheFieldCards) {
  const FieldMonster ownUp{100, POS_FACEUP_ATTACK};
  const FieldMonster forcer{1996, POS_FACEUP_ATTACK};
  const FieldMonster hiddenForcer{1996, POS_FACEDOWN_DEFENSE};
  const FieldMonster uncounted{1735, POS_FACEUP_DEFENSE};
  const FieldMonster mustAttack{1344, POS_FACEUP_ATTACK};
  EXPECT_FALSE(switchPhaseRequest(PHASE_BATTLE_START, PHASE_END, {ownUp}, {forcer}));
  // The face-up forcer no longer holds the turn once card 1735 stands beside the first monster.
  EXPECT_EQ(switchPhaseRequest(PHASE_BATTLE_START, PHASE_END, {ownUp, uncounted}, {forcer}), PHASE_END);
  EXPECT_EQ(switchPhaseRequest(PHASE_BATTLE_START, PHASE_END, {ownUp}, {hiddenForcer}), PHASE_END);
  EXPECT_FALSE(switchPhaseRequest(PHASE_BATTLE_START, PHASE_END, {mustAttack}, {}));
  // With no phase asked for, the offered one is requested, whatever cards would block the end of
  // the turn.
  EXPECT_EQ(switchPhaseRequest(PHASE_BATTLE_START, std::nullopt, {mustAttack}, {forcer}), PHASE_BATTLE_START);
  EXPECT_EQ(switchPhaseRequest(PHASE_MAIN2, PHASE_END, {ownUp}, {forcer}), PHASE_END);
  EXPECT_FALSE(switchPhaseRequest(PHASE_NONE, std::nullopt, {}, {}));
}

TEST(TurnFlow, TurnsAlternateAndTheTimeNoticeRoundsSeconds) {
  // Turn 1 belongs to player 0 and turn 2 to player 1.
  EXPECT_TRUE(isOwnTurn(1, 0));
  EXPECT_FALSE(isOwnTurn(2, 0));
  EXPECT_TRUE(isOwnTurn(2, 1));
  EXPECT_EQ(punishNotice(60000), "上回合操作超时，本回合总时长减少为60秒。超时三次将输掉战斗。");
  // 44.5 seconds must read 45, so the milliseconds are not simply cut off.
  EXPECT_NE(punishNotice(44500).find("45秒"), std::string::npos);
}

TEST(HandLayout, RowsCentreWhileTheyFitAndSpreadBeyond) {
  const float w = 1000;
  EXPECT_TRUE(handCentres(0, w).empty());
  EXPECT_FLOAT_EQ(handCentres(1, w)[0], 500);
  EXPECT_FLOAT_EQ(handCentres(2, w)[0], 500 - 76.5f);
  EXPECT_FLOAT_EQ(handCentres(2, w)[1], 500 + 76.5f);
  // Neighbours stand 153 apart, so six cards span 5 * 153 = 765 and start at 117.5.
  EXPECT_FLOAT_EQ(handCentres(6, w)[0], (w - 765) / 2);
  // At that distance seven would span 918 and start at 41, so the ends are pinned at 69 and 931
  // instead and the step shrinks to 862 / 6, about 143.7.
  auto seven = handCentres(7, w);
  EXPECT_FLOAT_EQ(seven.front(), 69);
  EXPECT_FLOAT_EQ(seven.back(), w - 69);
  EXPECT_FLOAT_EQ(seven[1] - seven[0], (w - 138) / 6);
}

TEST(LifeCounter, CountsInAboutASecondWhateverTheFrameRate) {
  LifeCounter gain(8000, 8500, 500);
  EXPECT_EQ(gain.advance(0.5), 8250);
  EXPECT_FALSE(gain.finished());
  EXPECT_EQ(gain.advance(0.7), 8500);  // a long frame does not overshoot
  EXPECT_TRUE(gain.finished());

  LifeCounter loss(1000, 0, -3000);  // a loss beyond the life points stops at 0
  // The speed follows the change, not the distance: 3000 a second takes off 300 in 0.1 s, where
  // the 1000 points left would give 100.
  EXPECT_EQ(loss.advance(0.1), 700);
  EXPECT_EQ(loss.advance(0.25), 0);
  EXPECT_TRUE(loss.finished());

  LifeCounter none(500, 500, 0);
  EXPECT_TRUE(none.finished());
}

TEST(PromptCountdown, TheAskBoxEndsOneTickBeforeTheLists) {
  struct Case {
    PromptCountdown::Style style;
    int endTick;
  };
  for (const Case& c : {Case{PromptCountdown::Style::ask, 15}, Case{PromptCountdown::Style::list, 16}}) {
    PromptCountdown countdown(15000, c.style);
    EXPECT_EQ(countdown.seconds(), 15);
    // Counts the calls that returned false; the call that ends the loop is added in the check
    // below.
    int tick = 0;
    while (!countdown.tick()) ++tick;
    EXPECT_EQ(tick + 1, c.endTick);
    EXPECT_EQ(countdown.seconds(), 0);
    EXPECT_FALSE(countdown.tick());  // reports once
  }
}

}  // namespace
}  // namespace cardduel
