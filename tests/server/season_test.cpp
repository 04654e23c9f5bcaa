// Season ranks, the season manual's claims, the legion race week, the daily leisure allowance and
// the stored duel history.
#include <gtest/gtest.h>

#include <atomic>

#include "ServerHarness.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"
#include "server/Database.h"
#include "server/DuelRecords.h"
#include "server/LegionRace.h"
#include "server/Schema.h"
#include "server/Seasons.h"

namespace cardduel::server::testing {
namespace {

// 2026-12-29, a Tuesday, at noon UTC.
constexpr std::int64_t kTuesdayNoon = 1798545600;
// No account with this uid exists in the store. The tests that use it call the season and duel
// record classes directly, without a server or a login.
constexpr Uid kPlayer = 42;

// One step of the rank ladder. An empty won stands for a duel that is neither won nor lost and
// leaves the rank as it was.
struct StepCase {
  Rank from;
  std::optional<bool> won;
  // Protections the player holds before the step. A loss with at least one in hand spends it and
  // keeps the rank, as {13, 0} shows in the table.
  int protections;
  Rank to;
  RankMove move;
};

TEST(SeasonRules, AWinAddsAStarAndALossTakesOne) {
  const StepCase cases[] = {
      {{12, 2}, true, 0, {12, 3}, RankMove::none},
      {{12, 3}, true, 0, {13, 0}, RankMove::up},
      {{13, 1}, false, 0, {13, 0}, RankMove::none},
      {{13, 0}, false, 0, {12, 3}, RankMove::down},
      {{13, 0}, false, 1, {13, 0}, RankMove::none},  // a protection is spent instead
      {{kFirstDan, 0}, false, 0, {kFirstDan, 0}, RankMove::none},
      {{kTopDan, 3}, true, 0, {kTopDan, 4}, RankMove::none},  // the top rank counts on
      {{kTopDan, 0}, false, 0, {kTopDan - 1, 3}, RankMove::down},
      {{12, 2}, std::nullopt, 0, {12, 2}, RankMove::none},
  };
  for (const auto& c : cases) {
    const RankStep step = stepRank(c.from, c.won, c.protections);
    EXPECT_EQ(step.rank, c.to) << c.from.dan << "/" << c.from.star;
    EXPECT_EQ(step.move, c.move) << c.from.dan << "/" << c.from.star;
    // An empty optional compares unequal to false, so the row without a result expects no spent
    // protection. Writing !c.won here would test for the empty case instead.
    EXPECT_EQ(step.protectionSpent, c.won == false && c.protections > 0);
  }
}

TEST(SeasonRules, ASeasonIsACalendarMonthAndARaceWeekBeginsOnMonday) {
  const SeasonDates dates = seasonAt(kTuesdayNoon);
  EXPECT_EQ(dates.season, 202612);
  EXPECT_EQ(dates.begin, 20261201u);
  EXPECT_EQ(dates.end, 20261231u);
  // Three days after 29 December is 1 January 2027, so both the month and the year part of the
  // season number roll over.
  EXPECT_EQ(seasonAt(kTuesdayNoon + 3 * kSecondsPerDay).season, 202701);

  const RaceWeek tuesday = raceWeekAt(kTuesdayNoon);
  EXPECT_TRUE(tuesday.enrolOpen);
  EXPECT_TRUE(tuesday.raceOpen);
  // The race week runs Monday 28 December to Sunday 3 January. Enrolment is already open on Monday
  // while the race is not, both are open on Tuesday, and on Sunday just the race remains.
  const RaceWeek monday = raceWeekAt(kTuesdayNoon - kSecondsPerDay);
  EXPECT_TRUE(monday.enrolOpen);
  EXPECT_FALSE(monday.raceOpen);
  EXPECT_EQ(monday.week, tuesday.week);
  const RaceWeek sunday = raceWeekAt(kTuesdayNoon + 5 * kSecondsPerDay);
  EXPECT_FALSE(sunday.enrolOpen);
  EXPECT_TRUE(sunday.raceOpen);
  // Monday 4 January. The week number goes up by exactly one although the year has changed in
  // between, so it does not restart in January.
  EXPECT_EQ(raceWeekAt(kTuesdayNoon + 6 * kSecondsPerDay).week, tuesday.week + 1);
}

class StoredState : public ::testing::Test {
 protected:
  // The folder is declared before the database, so its path exists when the file is opened and the
  // database is closed before the folder object goes.
  StoredState() : db(folder.path() / "state.db") { createSchema(db); }

  // Runs the work as one database transaction. The tests open a second one with new objects, so
  // what they read there comes from the store and not from memory.
  template <class Work>
  void inTransaction(Work&& work) {
    db.transaction(std::forward<Work>(work));
  }

  ScratchFolder folder;
  Database db;
};

TEST_F(StoredState, ManualRewardsAreEarnedByMatchesAndRanksAndClaimedOnce) {
  inTransaction([&] {
    Seasons seasons(db, kTuesdayNoon);
    const ManualReward& three = matchRewards()[0];
    const ManualReward& rank = rankRewards()[0];
    EXPECT_EQ(seasons.state(kPlayer, kMatchReward, three), ClaimState::waiting);
    // Enough matches for the first rank reward's total, which also covers the first match reward.
    for (int duel = 0; duel < rank.total; ++duel) seasons.record(kPlayer, true);
    EXPECT_EQ(seasons.state(kPlayer, kMatchReward, three), ClaimState::ready);
    const SeasonStanding standing = seasons.standing(kPlayer);
    EXPECT_EQ(standing.matches, rank.total);
    // Four wins make a rank: three fill the stars and the fourth moves up with none. Ten wins are
    // 4 + 4 + 2, hence two ranks and two stars.
    EXPECT_EQ(standing.rank, (Rank{kFirstDan + 2, 2}));  // ten wins: two ranks and two stars
    EXPECT_EQ(standing.best, standing.rank);
    // The match count already equals this reward's total, so the count alone must not make a rank
    // reward ready.
    EXPECT_EQ(seasons.state(kPlayer, kRankReward, rank), ClaimState::waiting) << "the rank is not reached yet";
    seasons.markClaimed(kPlayer, kMatchReward, three.id);
    EXPECT_EQ(seasons.state(kPlayer, kMatchReward, three), ClaimState::claimed);
    EXPECT_EQ(seasons.find(kMatchReward, 999), nullptr);
  });
  inTransaction([&] {
    // Same store, read from 1 January on: standing and claims belong to a season, so neither the
    // ten wins nor the claim made in December shows here.
    Seasons next(db, kTuesdayNoon + 3 * kSecondsPerDay);
    EXPECT_EQ(next.standing(kPlayer).rank, Rank{}) << "a new season starts at the first rank";
    EXPECT_EQ(next.state(kPlayer, kMatchReward, matchRewards()[0]), ClaimState::waiting);
  });
}

TEST_F(StoredState, TheHistoryAndTheLeisureCountSurviveAndFollowTheDay) {
  inTransaction([&] {
    DuelRecords records(db);
    records.begin(1, referee::MatchMode::Leisure, {kPlayer, referee::kBotUid}, kTuesdayNoon);
    // The player sits in the second seat here. This duel is not finished, so it must stay out of
    // the history, and its mode keeps it out of the leisure count.
    records.begin(2, referee::MatchMode::Season, {7, kPlayer}, kTuesdayNoon + 60);
    referee::DuelRecord first{.battleId = 1, .mode = referee::MatchMode::Leisure, .uids = {kPlayer, referee::kBotUid},
                              .winner = kPlayer, .turns = 9};
    // The repeated card checks that the stored deck keeps duplicates and order.
    first.decks[0].main = {101, 101, 102};
    records.finish(first, kTuesdayNoon + 754);
    EXPECT_EQ(records.begunOn(kPlayer, referee::MatchMode::Leisure, kTuesdayNoon), 1);
    EXPECT_EQ(records.begunOn(kPlayer, referee::MatchMode::Leisure, kTuesdayNoon + kSecondsPerDay), 0);
  });
  inTransaction([&] {
    DuelRecords records(db);
    const auto history = records.history(kPlayer);
    ASSERT_EQ(history.size(), 1u) << "a running duel is not history yet";
    EXPECT_EQ(history[0].ended - history[0].started, 754);
    EXPECT_EQ(history[0].turns, 9);
    EXPECT_EQ(history[0].decks[0].main, (std::vector<int>{101, 101, 102}));
    EXPECT_TRUE(records.find(kPlayer, history[0].id));
    // Player 7 took part in the second duel but not in this one, so the same id that works for
    // kPlayer finds nothing for them.
    EXPECT_FALSE(records.find(7, history[0].id)) << "another player's duel";
  });
}

// A logged-in new player on a server whose clock the test moves.
class AllowanceOnline : public SignedInPlayer {
 protected:
  AllowanceOnline() {
    startServer(kTuesdayNoon);
    logIn("13955557777");
  }

};

TEST_F(AllowanceOnline, NoLeisureMatchIsLeftUntilTheNextDayAndAnUnearnedClaimIsRefused) {
  const Uid uid = account["uid"];
  {
    // A second connection to the running server's store. The block closes it before the first
    // request is sent.
    Database side(folder.path() / "state.sqlite");
    side.transaction([&] {
      DuelRecords records(side);
      // Twenty begun duels use up the day's allowance of 20. They are stamped with the server's
      // own clock so that they fall on its current day.
      for (int duel = 0; duel < 20; ++duel) records.begin(duel + 1, referee::MatchMode::Leisure, {uid, 0}, now.load());
    });
  }
  server_pb::ReqRelaxMatch match;
  match.set_uid(uid);
  client->send(match);
  const auto refused = client->expect<server_pb::RspRelaxMatch>();
  EXPECT_EQ(refused.result(), 418);
  EXPECT_EQ(refused.info().leftmatchtotal(), 0);

  // No duel is removed. The count is taken per day, so moving the clock by one day brings the full
  // 20 back within the same session.
  now += kSecondsPerDay;
  client->send(server_pb::ReqGetRelaxMatchInfo{});
  EXPECT_EQ(client->expect<server_pb::RspGetRelaxMatchInfo>().info().leftmatchtotal(), 20);

  server_pb::ReqGetSeasonManualBonus claim;
  claim.set_type(0);
  claim.set_id(1);
  client->send(claim);
  const auto answer = client->expect<server_pb::RspGetSeasonManualBonus>();
  EXPECT_EQ(answer.result(), 425) << "no season match played yet";
  // A refused claim still carries the gold field but lists no bonus.
  EXPECT_TRUE(answer.has_jb());
  EXPECT_EQ(answer.bonus_size(), 0);
}

}  // namespace
}  // namespace cardduel::server::testing
