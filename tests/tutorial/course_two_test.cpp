// Course 2 played through by the player's touches on the miniature board.
#include <gtest/gtest.h>

#include "MiniTable.h"
#include "app/localbattle/CourseTwo.h"

namespace cardduel {
namespace {

using test::MiniTable;
using test::playOneAction;

std::string nameOf(int cardid) { return "卡" + std::to_string(cardid); }

TEST(CourseTwo, APlayerReachesTheEndByTouches) {
  MiniTable table;
  CourseRunner runner(table, courseTwoScript(nameOf));
  runner.start();
  int actions = 0;
  constexpr int kEnough = 150;
  while (!table.finished && actions < kEnough && playOneAction(table, runner)) ++actions;

  ASSERT_TRUE(table.finished);
  EXPECT_EQ(table.life[ENEMY], 0);  // 2000 - 1400 - 600
  EXPECT_EQ(table.life[PLAYER], test::kStartLife);
  EXPECT_EQ(table.deck[PLAYER], 31);
  EXPECT_EQ(table.deck[ENEMY], 33);
  EXPECT_EQ(table.asks, 2);
  EXPECT_EQ(table.phase, PHASE_MAIN2);
  // Both graveyards end with two cards: the trap and the first monster, and the rival's two.
  for (Actor side : {PLAYER, ENEMY}) {
    EXPECT_TRUE(table.cardAt(side, LOCATION_GRAVE, 1)) << actorKey(side);
    EXPECT_TRUE(table.cardAt(side, LOCATION_GRAVE, 2)) << actorKey(side);
  }
  EXPECT_EQ(table.cardAt(PLAYER, LOCATION_GRAVE, 1)->id, 67);
  EXPECT_EQ(table.cardAt(PLAYER, LOCATION_GRAVE, 1)->cmdFlag, COMMAND_ACTIVATE);
  const DuelCard* fetched = table.cardAt(PLAYER, LOCATION_MZONE, 3);
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->id, 8);
  // The two cards drawn in turns 3 and 5 stay in the hand behind the four left of the opening.
  EXPECT_EQ(table.cardAt(PLAYER, LOCATION_HAND, 5)->id, 27);
  EXPECT_EQ(table.cardAt(PLAYER, LOCATION_HAND, 6)->id, 28);
}

TEST(CourseTwo, TheTextsNameTheCardsOfTheCourse) {
  const auto script = courseTwoScript(nameOf);
  bool namesTheFetchedCard = false;
  for (const auto& beat : script)
    if (const auto* pick = std::get_if<course::DeckPick>(&beat))
      namesTheFetchedCard = pick->hint.find("卡1在墓地") != std::string::npos && pick->hint.find("卡8，") != std::string::npos;
  EXPECT_TRUE(namesTheFetchedCard);
}

}  // namespace
}  // namespace cardduel
