// The season reward book on the server: experience in levels of 450 with a weekly cap, level rows
// of rewards for everyone and for the two paid tiers, and what a claim collects. Calls run inside
// the caller's transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "server/Accounts.h"
#include "server/Clock.h"
#include "server/Grants.h"

namespace cardduel::server {

class Database;
class Players;

inline constexpr int kBookLevelExp = 450;
inline constexpr int kBookWeekCap = 1500;
inline constexpr int kBookLevels = 30;

struct BookRow {
  int id = 0;
  int level = 0;
  int tier = 0;  // 0 everyone, 1 the first paid tier, 2 the second
  std::vector<Grant> rewards;
};

struct BookState {
  int tier = 0;
  int level = 0;
  int exp = 0;          // within the level
  int bonusLevel = 0;   // the highest level whose free row was claimed
  int weekExp = 0;
  std::vector<int> claimedPaidRows;
};

class SecretBook {
 public:
  SecretBook(Database& db, Players& players, Clock clock) : db_(db), players_(players), clock_(std::move(clock)) {}

  static const std::vector<BookRow>& rows();
  // The first and last day of the running book, as yyyymmdd.
  std::pair<int, int> dates() const;

  BookState state(Uid uid);
  bool claimable(Uid uid);
  // Adds experience up to the week's cap; the amount actually added.
  int addExp(Uid uid, int amount);
  // Owns `tier` from now on (a lower tier than owned changes nothing).
  void grantTier(Uid uid, int tier);
  // Everything claimable: free rows up to the level and paid rows of the owned tiers. Nothing when
  // nothing is claimable.
  std::vector<Grant> claim(Uid uid);

 private:
  void ensure(Uid uid);
  bool rowOpen(const BookRow& row, const BookState& state) const;

  Database& db_;
  Players& players_;
  Clock clock_;
};

}  // namespace cardduel::server
