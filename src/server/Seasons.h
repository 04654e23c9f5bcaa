// Season ranks: a season is a calendar month (UTC); a rank is a rank number and up to three stars
// (the top rank counts stars without limit). A win adds a star, a loss takes one unless a rank
// protection is spent. The season manual pays for matches played and ranks reached, once each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "server/Accounts.h"
#include "server/Grants.h"

namespace cardduel::server {

class Database;

inline constexpr int kFirstDan = 1;
inline constexpr int kTopDan = 51;  // the first rank of the highest tier
inline constexpr int kStarsPerDan = 3;

struct Rank {
  int dan = kFirstDan;
  int star = 0;
  bool operator==(const Rank&) const = default;
};

// 1 up, 2 down, 0 unchanged, as the battle-over push's `srDanUpType`.
enum class RankMove : int { none = 0, up = 1, down = 2 };

struct RankStep {
  Rank rank;
  RankMove move = RankMove::none;
  bool protectionSpent = false;
};

// The rank after one duel; `won` empty for a draw. Plain rules, no state.
RankStep stepRank(Rank rank, std::optional<bool> won, int protections);

// The season a moment belongs to, and its first and last day as yyyymmdd.
struct SeasonDates {
  int season = 0;  // yyyymm
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};
SeasonDates seasonAt(std::int64_t seconds);

struct SeasonStanding {
  int season = 0;
  Rank rank;
  Rank best;
  int protections = 0;
  int matches = 0;  // season duels played
};

// One reward of the manual: `total` matches played, and for a rank reward the rank `dan`.
struct ManualReward {
  int id = 0;
  int total = 0;
  int dan = 0;
  Grant grant;
};
std::span<const ManualReward> matchRewards();
std::span<const ManualReward> rankRewards();

// 0 not earned, 1 ready to claim, 2 claimed, as the manual's `stat`.
enum class ClaimState : int { waiting = 0, ready = 1, claimed = 2 };

inline constexpr int kMatchReward = 0;
inline constexpr int kRankReward = 1;

class Seasons {
 public:
  Seasons(Database& db, std::int64_t now) : db_(db), dates_(seasonAt(now)) {}

  const SeasonDates& dates() const { return dates_; }
  // A player without a row of this season stands at the first rank.
  SeasonStanding standing(Uid uid);
  // Counts a season duel and moves the rank.
  RankStep record(Uid uid, std::optional<bool> won);

  ClaimState state(Uid uid, int type, const ManualReward& reward);
  // The reward of that type and id, when it exists.
  const ManualReward* find(int type, int id) const;
  void markClaimed(Uid uid, int type, int id);

 private:
  void store(Uid uid, const SeasonStanding& standing);

  Database& db_;
  SeasonDates dates_;
};

}  // namespace cardduel::server
