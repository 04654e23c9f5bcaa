// Pairing waiting players, the bot for a lone one, and a duel room played to its record.
#include <gtest/gtest.h>

#include "RefereeFixture.h"

namespace cardduel::referee::testing {
namespace {

TEST(Match, PlayersOfOneModeMeetAndALoneOneGetsTheBot) {
  MatchQueue queue;
  ASSERT_TRUE(queue.join(11, MatchMode::Leisure, stacked({})));
  EXPECT_FALSE(queue.join(11, MatchMode::Season, stacked({}))) << "one queue at a time";
  ASSERT_TRUE(queue.join(12, MatchMode::Season, stacked({})));
  EXPECT_TRUE(queue.tick(100).empty()) << "different modes do not meet";
  ASSERT_TRUE(queue.join(13, MatchMode::Leisure, stacked({})));
  auto paired = queue.tick(0);
  ASSERT_EQ(paired.size(), 1u);
  EXPECT_EQ(paired[0].uids, (std::array<std::uint32_t, 2>{11, 13}));
  EXPECT_EQ(paired[0].mode, MatchMode::Leisure);

  EXPECT_TRUE(queue.tick(kBotWaitMs - 200).empty());
  paired = queue.tick(100);
  ASSERT_EQ(paired.size(), 1u);
  EXPECT_EQ(paired[0].uids, (std::array<std::uint32_t, 2>{12, kBotUid}));
  EXPECT_FALSE(queue.waiting(12));

  ASSERT_TRUE(queue.join(14, MatchMode::LegionRace, stacked({})));
  EXPECT_TRUE(queue.leave(14));
  EXPECT_TRUE(queue.tick(kBotWaitMs).empty()) << "a player who left is not paired";
}

TEST(Match, ARoomAgainstTheBotPlaysToItsRecord) {
  constexpr std::uint32_t kPlayer = 21;
  constexpr int kStepMs = 100;
  std::mt19937_64 rng(4);
  DuelRoom room(catalogue(), 7, Pairing{MatchMode::Season, {kPlayer, kBotUid}, {randomDeck(rng), {}}}, 9);
  Bot player(0, 5);  // plays the human seat through the room, as a client would
  int steps = 0;
  while (!room.record()) {
    ASSERT_LT(++steps, 200000);
    if (auto answer = player.decide(room.referee())) room.receive(kPlayer, *answer);
    room.tick(kStepMs);
    room.takeMessages(kPlayer);
  }
  const auto record = *room.record();
  EXPECT_EQ(record.battleId, 7);
  EXPECT_EQ(record.mode, MatchMode::Season);
  EXPECT_TRUE(record.winner == kPlayer || record.winner == kBotUid);
  EXPECT_EQ(record.decks[1].main.size(), 40u) << "the bot's deck is kept too";
  EXPECT_FALSE(room.receive(kBotUid, phase(PHASE_END))) << "nobody speaks for the bot";
  EXPECT_FALSE(room.receive(99, phase(PHASE_END)));
}

}  // namespace
}  // namespace cardduel::referee::testing
