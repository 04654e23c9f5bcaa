/*
 * Keeps each player's season rank and decides which manual rewards are earned. A duel result goes
 * through record, which loads the standing, lets stepRank work out the new rank without touching
 * the database, and stores the result. Claims compare the same standing with the fixed reward
 * tables, and a separate table remembers what was taken. The season is worked out once, when a
 * Seasons object is built, and every query uses it, so an object kept past the end of a month
 * would still work on the old season.
 */
#include "server/Seasons.h"

#include <array>
#include <chrono>

#include "server/Database.h"

namespace cardduel::server {

namespace {

constexpr int kGoldBox = 1;

// Each row is id, matches needed, rank needed and grant; the rank is 0 here because match rewards
// ignore it. The ids are stored with claims, so changing one would detach it from claims already
// made.
const std::array<ManualReward, 6> kMatchRewards{{
    {1, 3, 0, {kGrantGold, 0, 200}},
    {2, 5, 0, {kGrantGold, 0, 300}},
    {3, 10, 0, {kGrantGold, 0, 500}},
    {4, 20, 0, {kGrantGold, 0, 800}},
    {5, 30, 0, {kGrantGold, 0, 1200}},
    {6, 50, 0, {kGrantGold, 0, 2000}},
}};

// Shown in the row of the match reward with the same `total`.
const std::array<ManualReward, 3> kRankRewards{{
    {1, 10, 5, {kGrantAvatarBox, kGoldBox, 1}},
    {2, 30, 11, {kGrantAvatarBox, kGoldBox + 1, 1}},
    {3, 50, 21, {kGrantAvatarBox, kGoldBox + 2, 1}},
}};

// 31 March 2025 becomes 20250331.
std::uint32_t yyyymmdd(std::chrono::year_month_day day) {
  return static_cast<std::uint32_t>(static_cast<int>(day.year()) * 10000 +
                                    static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
                                    static_cast<int>(static_cast<unsigned>(day.day())));
}

// The two numbers are column positions in the row, not a rank and its stars.
Rank rankOf(const Statement& row, int dan, int star) {
  return {static_cast<int>(row.integer(dan)), static_cast<int>(row.integer(star))};
}

bool higher(const Rank& a, const Rank& b) { return a.dan != b.dan ? a.dan > b.dan : a.star > b.star; }

}  // namespace

// A draw returns the rank unchanged. Stars run from 0 to 3 below the top rank, so climbing from 0
// stars takes four wins.
RankStep stepRank(Rank rank, std::optional<bool> won, int protections) {
  RankStep step{rank};
  if (!won) return step;
  if (*won) {
    ++step.rank.star;
    // Rank 4 with 3 stars reaches a fourth star and becomes rank 5 with none. At the top rank the
    // test is skipped and stars keep adding up.
    if (step.rank.dan < kTopDan && step.rank.star > kStarsPerDan) {
      step.rank = {rank.dan + 1, 0};
      step.move = RankMove::up;
    }
    return step;
  }
  // A protection takes the place of the loss; record lowers the stored count when it sees this
  // flag.
  if (protections > 0) {
    step.protectionSpent = true;
    return step;
  }
  if (rank.star > 0) {
    --step.rank.star;
  } else if (rank.dan > kFirstDan) {
    // The reverse of moving up: rank 5 with no stars falls to rank 4 with 3. At the first rank
    // with no stars a loss changes nothing.
    step.rank = {rank.dan - 1, kStarsPerDan};
    step.move = RankMove::down;
  }
  return step;
}

SeasonDates seasonAt(std::int64_t seconds) {
  using namespace std::chrono;
  // Rounds down to the start of the UTC day. A moment on 10 February 2024 gives season 202402,
  // from 20240201 to 20240229.
  const year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
  const year_month month{day.year(), day.month()};
  const year_month_day first{month / 1};
  const year_month_day last{month / std::chrono::last};
  return {static_cast<int>(day.year()) * 100 + static_cast<int>(static_cast<unsigned>(day.month())), yyyymmdd(first),
          yyyymmdd(last)};
}

std::span<const ManualReward> matchRewards() { return kMatchRewards; }
std::span<const ManualReward> rankRewards() { return kRankRewards; }

// The season is part of the condition, so a row left from an earlier month is not found and the
// player starts afresh.
SeasonStanding Seasons::standing(Uid uid) {
  auto row = db_.prepare("SELECT dan, star, max_dan, max_star, protect, matches FROM season_ranks WHERE uid = ? AND season = ?");
  row.bindAll(uid, dates_.season);
  SeasonStanding standing{.season = dates_.season};
  if (!row.step()) return standing;
  standing.rank = rankOf(row, 0, 1);
  standing.best = rankOf(row, 2, 3);
  standing.protections = static_cast<int>(row.integer(4));
  standing.matches = static_cast<int>(row.integer(5));
  return standing;
}

// Every call counts as a match, draws included. The best rank only rises, so later losses do not
// lower it.
RankStep Seasons::record(Uid uid, std::optional<bool> won) {
  SeasonStanding standing = this->standing(uid);
  const RankStep step = stepRank(standing.rank, won, standing.protections);
  standing.rank = step.rank;
  if (higher(step.rank, standing.best)) standing.best = step.rank;
  if (step.protectionSpent) --standing.protections;
  ++standing.matches;
  store(uid, standing);
  return step;
}

// There is one row per player, so the first duel of a new season overwrites the row of the
// previous one.
void Seasons::store(Uid uid, const SeasonStanding& standing) {
  db_.prepare(
         "INSERT INTO season_ranks (uid, season, dan, star, max_dan, max_star, protect, matches) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (uid) DO UPDATE SET season = excluded.season, "
         "dan = excluded.dan, star = excluded.star, max_dan = excluded.max_dan, max_star = excluded.max_star, "
         "protect = excluded.protect, matches = excluded.matches")
      .bindAll(uid, standing.season, standing.rank.dan, standing.rank.star, standing.best.dan, standing.best.star,
               standing.protections, standing.matches)
      .run();
}

ClaimState Seasons::state(Uid uid, int type, const ManualReward& reward) {
  auto row = db_.prepare("SELECT 1 FROM season_claims WHERE uid = ? AND season = ? AND type = ? AND id = ?");
  row.bindAll(uid, dates_.season, type, reward.id);
  if (row.step()) return ClaimState::claimed;
  const SeasonStanding standing = this->standing(uid);
  // A rank reward needs both conditions: id 2 takes 30 matches and a best rank of at least 11.
  // Using the best rank keeps it earned after a fall.
  const bool earned = standing.matches >= reward.total && (type != kRankReward || standing.best.dan >= reward.dan);
  return earned ? ClaimState::ready : ClaimState::waiting;
}

const ManualReward* Seasons::find(int type, int id) const {
  const auto list = type == kMatchReward ? matchRewards() : type == kRankReward ? rankRewards() : std::span<const ManualReward>{};
  for (const auto& reward : list)
    if (reward.id == id) return &reward;
  return nullptr;
}

// Does not check that the reward was earned, so callers ask state() first. Marking twice leaves a
// single row.
void Seasons::markClaimed(Uid uid, int type, int id) {
  db_.prepare("INSERT OR IGNORE INTO season_claims (uid, season, type, id) VALUES (?, ?, ?, ?)")
      .bindAll(uid, dates_.season, type, id)
      .run();
}

}  // namespace cardduel::server
