// The noble (VIP) levels: a player's level follows the money of every credited top-up, against
// the twelve thresholds. The payment side credits; the noble screen reads. Calls run inside the
// caller's transaction.
#pragma once

#include <array>

#include "server/Accounts.h"

namespace cardduel::server {

class Database;

inline constexpr std::array<int, 12> kNobleThresholds{6, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 30000, 50000};

struct NobleStanding {
  int vip = 0;        // 0 for none, at most 12
  double toNext = 0;  // money still needed for the next level; 0 at the top
  double percent = 0; // of the way from this level's threshold to the next one
};

// Where a total stands among the thresholds.
NobleStanding nobleStanding(double total);

class Nobles {
 public:
  explicit Nobles(Database& db) : db_(db) {}

  double total(Uid uid);
  // Adds the money of one credited top-up.
  void credit(Uid uid, double rmb);

 private:
  Database& db_;
};

}  // namespace cardduel::server
