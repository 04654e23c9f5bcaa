/*
 * Checks which cards blink as candidates for a level sum and which answer is sent once the sum is
 * reached. ask fills the frame and hands a selection message to the choice player; the tests then
 * tap cards and read their twinkle flags through blinking. The sum is either a minimum or an exact
 * value, and must-include cards add to it without being tapped. The last test compares the search
 * functions with trying every choice.
 */
#include <gtest/gtest.h>

#include <random>

#include "ChoicesFixture.h"
#include "Messages.h"
#include "app/battle/LevelSum.h"
#include "app/data/CardConstants.h"

namespace cardduel {
namespace {

namespace duel = pbc::duel;
using battle_test::kTap;
using battle_test::reply;
using battle_test::state;

// ask appends to cards without clearing it, so a second call in one test would shift the indexes
// that tap and blinking rely on.
struct LevelSumFixture : battle_test::ChoicesFixture {
  std::vector<CardRef> cards;

  // Monsters in slots 1.. with these levels; must-include levels go to the hand.
  void ask(bool atLeast, int sumval, std::vector<int> levels, std::vector<int> must = {}) {
    dlxduel_pb::RspSTOCSelectSumPB m;
    m.set_mode(atLeast ? 1 : 0);
    m.set_sumval(sumval);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      auto card = std::make_shared<DuelCard>();
      card->id = 100 + static_cast<int>(i);
      card->level = levels[i];
      frame.setCard(0, LOCATION_MZONE, static_cast<int>(i) + 1, card);
      cards.push_back(card);
      auto* entry = m.add_cards();
      *entry = state(0, LOCATION_MZONE, static_cast<int>(i));
      entry->set_cardid(card->id);
    }
    for (std::size_t i = 0; i < must.size(); ++i) {
      // Must-include cards get no record in the frame. Their levels are registered with the host
      // under ids from 200, apart from the monsters' ids from 100.
      host.levels[200 + static_cast<int>(i)] = must[i];
      auto* entry = m.add_cardsmust();
      *entry = state(0, LOCATION_HAND, static_cast<int>(i));
      entry->set_cardid(200 + static_cast<int>(i));
    }
    host.current = duel::RspSTOCSelectSumPB;
    // A failing ASSERT returns from ask only, and the calling test carries on. It also requires
    // ask to return void.
    ASSERT_TRUE(choices.play(reply(m), Completion([] {})));
  }
  std::vector<bool> blinking() const {
    std::vector<bool> on;
    for (const auto& card : cards) on.push_back(card->isTwinkle);
    return on;
  }
  void tap(std::size_t i) { choices.onFieldTap(cards[i], kTap); }
};

TEST_F(LevelSumFixture, AtLeastMarksOnlyCardsThatAreNotSuperfluous) {
  // 2 + 3 makes 5 and falls short, so each sum that reaches 6 contains the 6, which makes the
  // other two superfluous.
  ask(true, 6, {2, 3, 6});
  EXPECT_EQ(blinking(), (std::vector<bool>{false, false, true}));
  tap(0);  // not a candidate
  EXPECT_TRUE(host.sent.empty());
  tap(2);
  EXPECT_EQ(host.sent, (std::vector<std::string>{"ReqCTOSSelectCardPB {cardseqs: 3}"}));
}

TEST_F(LevelSumFixture, AtLeastKeepsThePartnerBlinkingUntilTheSumIsReached) {
  // One 4 falls short and 4 + 4 = 8 passes 6 with both needed, so both are candidates.
  ask(true, 6, {4, 4});
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true}));
  tap(0);
  EXPECT_EQ(blinking(), (std::vector<bool>{false, true}));
  tap(0);  // a chosen card cannot be taken out again
  EXPECT_TRUE(host.sent.empty());
  tap(1);
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1 cardseqs: 2}");
}

TEST_F(LevelSumFixture, MustIncludeCardsAnswerAsOneAtTheFront) {
  ask(true, 6, {4, 5}, {2});
  // With the fixed 2, either card is enough alone: 2 + 4 = 6 and 2 + 5 = 7.
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true}));
  tap(0);
  // The leading 1 stands for the must-include cards; the second is the place of the tapped card.
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1 cardseqs: 1}");
}

TEST_F(LevelSumFixture, ExactSumsFollowEachTap) {
  ask(false, 8, {4, 4, 8});
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true, true}));
  tap(0);
  // 4 more are needed, so the 8 would overshoot to 12 and goes dark. The chosen 4 keeps blinking
  // because an exact sum lets it be taken out again.
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true, false}));
  tap(0);  // taken out again
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true, true}));
  tap(0);
  tap(1);
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1 cardseqs: 2}");
}

TEST_F(LevelSumFixture, ExactFirstMarksLeaveTheMustIncludeLevelsOut) {
  ask(false, 8, {4, 8}, {4});
  // Without the must-include 4, only the 8 makes 8 from the levels 4 and 8.
  EXPECT_EQ(blinking(), (std::vector<bool>{false, true}));
  tap(0);  // not marked
  EXPECT_TRUE(host.sent.empty());
  tap(1);  // 4 + 8 reach the value
  EXPECT_EQ(host.sent.back(), "ReqCTOSSelectCardPB {cardseqs: 1 cardseqs: 2}");
}

TEST_F(LevelSumFixture, FromTheFirstTapTheMustIncludeLevelsCount) {
  ask(false, 10, {2, 4, 6, 8}, {2});
  // The must-include 2 is left out of the first marks, and 4 + 6 and 2 + 8 both make 10, so all
  // four blink.
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true, true, true}));
  tap(0);  // 2 + 2 of 10: another 6, from 4 + 2 or the 6 alone
  EXPECT_EQ(blinking(), (std::vector<bool>{true, true, true, false}));
  EXPECT_TRUE(host.sent.empty());
}

// Both searches against trying every choice, on small lists with levels on both sides of a word of
// bits, and on sixty candidates, which trying every choice never finishes.
TEST(LevelSum, TheSearchesAgreeWithTryingEveryChoice) {
  // The fixed seed repeats the same rounds in every run, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<int> levels(1 + random() % 10);
    // About two levels in three lie between 0 and 12, the rest between 0 and 149.
    for (int& level : levels) level = random() % 3 ? static_cast<int>(random() % 13) : static_cast<int>(random() % 150);
    const int target = static_cast<int>(random() % 300);
    const int lo = static_cast<int>(random() % 200), hi = lo + static_cast<int>(random() % 80);
    std::set<int> exact;
    bool within = false;
    // Starting at 1 leaves out the empty choice, so a target of 0 is met only by cards of level 0.
    // Ten levels give at most 1023 masks.
    for (unsigned mask = 1; mask < (1u << levels.size()); ++mask) {
      int total = 0;
      for (std::size_t i = 0; i < levels.size(); ++i)
        if (mask & (1u << i)) total += levels[i];
      if (total == target)
        for (std::size_t i = 0; i < levels.size(); ++i)
          if (mask & (1u << i)) exact.insert(levels[i]);
      within = within || (lo <= total && total <= hi);
    }
    // The result holds level values, not card indexes, so equal levels appear once.
    EXPECT_EQ(exactLevels(levels, target), exact) << round;
    EXPECT_EQ(check_min(levels, 0, lo, hi), within) << round;
  }
  std::vector<int> sixty(60, 1);
  sixty.push_back(99);
  EXPECT_EQ(exactLevels(sixty, 30), (std::set<int>{1}));
  // The ones alone reach at most 60 and any sum with the 99 is at least 99, so nothing falls
  // between 61 and 98.
  EXPECT_FALSE(check_min(sixty, 0, 61, 98));
  EXPECT_TRUE(canCompleteAtLeast(0, std::nullopt, 1, sixty, 60));
}

}  // namespace
}  // namespace cardduel
