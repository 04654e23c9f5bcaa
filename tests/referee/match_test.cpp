// Pairing waiting players, the bot for a lone one, and a duel room played to its record.
#include <gtest/gtest.h>

#include "RefereeFixture.h"

namespace cardduel::referee::testing {
namespace {

// Time reaches the queue only as the milliseconds given to tick, so the waits here are exact and
// nothing sleeps.
TEST(Match, PlayersOfOneModeMeetAndALoneOneGetsTheBot) {
  MatchQueue queue;
  ASSERT_TRUE(queue.join(11, MatchMode::Leisure, stacked({})));
  EXPECT_FALSE(queue.join(11, MatchMode::Season, stacked({}))) << "one queue at a time";
  ASSERT_TRUE(queue.join(12, MatchMode::Season, stacked({})));
  // These 100 ms already count towards the bot wait of player 12, which the sums further down rely
  // on.
  EXPECT_TRUE(queue.tick(100).empty()) << "different modes do not meet";
  ASSERT_TRUE(queue.join(13, MatchMode::Leisure, stacked({})));
  // No time has to pass for two players of one mode to be paired.
  auto paired = queue.tick(0);
  ASSERT_EQ(paired.size(), 1u);
  // The uids stand in the order of joining.
  EXPECT_EQ(paired[0].uids, (std::array<std::uint32_t, 2>{11, 13}));
  EXPECT_EQ(paired[0].mode, MatchMode::Leisure);

  // Player 12 has now waited 100 + 0 + (kBotWaitMs - 200), which is 100 ms short. The next tick of
  // 100 reaches kBotWaitMs exactly, and that is enough to get the bot.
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
  // The bot's deck is left empty in the pairing. The 40 cards found in the record below are
  // therefore supplied by the room.
  DuelRoom room(catalogue(), 7, Pairing{MatchMode::Season, {kPlayer, kBotUid}, {randomDeck(rng), {}}}, 9);
  // Seat 0 matches the place of kPlayer in the pairing's uids.
  Bot player(0, 5);  // plays the human seat through the room, as a client would
  int steps = 0;
  while (!room.record()) {
    ASSERT_LT(++steps, 200000);
    // Only the human seat is answered here. The rival's moves have to come from the room itself,
    // or the record would not be reached.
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
  // Uid 99 has no seat in this room.
  EXPECT_FALSE(room.receive(99, phase(PHASE_END)));
}

}  // namespace
}  // namespace cardduel::referee::testing

namespace cardduel::referee::testing {
namespace {

// Follows two players through the service: queue, match, duel, result and history, with a bot
// acting as each client.
TEST(Match, TheServiceRunsDuelsFromTheQueueToTheHistory) {
  constexpr std::uint32_t kAlice = 31;
  constexpr std::uint32_t kBob = 32;
  constexpr int kStepMs = 100;
  std::mt19937_64 rng(8);
  MatchService service(catalogue(), 3);
  ASSERT_TRUE(service.join(kAlice, MatchMode::Leisure, randomDeck(rng)));
  ASSERT_TRUE(service.join(kBob, MatchMode::Leisure, randomDeck(rng)));
  service.tick(kStepMs);
  const auto matches = service.takeMatches();
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].uids, (std::array<std::uint32_t, 2>{kAlice, kBob}));
  EXPECT_TRUE(service.inDuel(kAlice));
  EXPECT_FALSE(service.join(kAlice, MatchMode::Season, randomDeck(rng))) << "one duel at a time";

  // The index of a bot is its seat, and the loop below uses the same index to find the uid in the
  // match.
  std::array<Bot, 2> clients{Bot(0, 1), Bot(1, 2)};
  bool restored = false;
  for (int steps = 0; service.inDuel(kAlice); ++steps) {
    ASSERT_LT(steps, 100000);
    for (int seat : {0, 1}) {
      const std::uint32_t uid = matches[0].uids[static_cast<std::size_t>(seat)];
      // Looked up again for each seat, because the answer of seat 0 may have ended the duel;
      // without a room the seat is skipped.
      if (const DuelRoom* room = service.roomFor(uid))
        if (auto answer = clients[static_cast<std::size_t>(seat)].decide(room->referee()))
          service.receive(uid, *answer);
    }
    // Checked once, at the first step where the duel stage is seen, as a player coming back in
    // mid-duel would need it.
    if (!restored && service.roomFor(kBob) && service.roomFor(kBob)->referee().stage() == Stage::Duel) {
      restored = true;
      const auto picture = service.restoreFor(kBob);
      ASSERT_FALSE(picture.empty());
      EXPECT_TRUE(picture[0].as<dlxduel_pb::RspSTOCRestorePB>()->has_isfirst());
    }
    service.tick(kStepMs);
  }
  const auto messages = service.takeMessages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const Delivery& d) { return d.uid == kBob; }));
  const auto results = service.takeResults();
  ASSERT_EQ(results.size(), 1u) << "a duel ends once";
  // Taking the results empties the list, so a second call finds nothing.
  EXPECT_TRUE(service.takeResults().empty());
  EXPECT_EQ(service.history(kAlice).size(), 1u);
  EXPECT_EQ(service.history(kBob).front().battleId, matches[0].battleId);
  // Once the duel is over there is no picture to restore and requests are refused.
  EXPECT_TRUE(service.restoreFor(kAlice).empty());
  EXPECT_FALSE(service.receive(kAlice, phase(PHASE_END)));
}

}  // namespace
}  // namespace cardduel::referee::testing
