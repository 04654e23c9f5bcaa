/*
 * Keeps each player's paid money as whole cents in one row and places a sum of it among the level
 * thresholds, where the standing is worked out afresh from the total and not stored here.
 */
#include "server/Nobles.h"

#include <algorithm>
#include <cmath>

#include "server/Database.h"

namespace cardduel::server {

namespace {
constexpr double kFull = 100;
constexpr double kCentsPerYuan = 100;  // kept in cents, so that sums stay exact
}

NobleStanding nobleStanding(double total) {
  NobleStanding standing;
  // Reaching a threshold exactly is enough: a total of 50 passes 6 and 50 and stops at 100, so vip
  // is 2 and the range is 50 to 100.
  while (standing.vip < static_cast<int>(kNobleThresholds.size()) &&
         total >= kNobleThresholds[static_cast<std::size_t>(standing.vip)])
    ++standing.vip;
  // The top level has no next threshold, so it must return before the lookup below would read past
  // the array.
  if (standing.vip == static_cast<int>(kNobleThresholds.size())) {
    standing.percent = kFull;
    return standing;
  }
  const double from = standing.vip == 0 ? 0 : kNobleThresholds[static_cast<std::size_t>(standing.vip - 1)];
  const double to = kNobleThresholds[static_cast<std::size_t>(standing.vip)];
  standing.toNext = to - total;
  standing.percent = std::clamp((total - from) * kFull / (to - from), 0.0, kFull);
  return standing;
}

double Nobles::total(Uid uid) {
  auto row = db_.prepare("SELECT cents FROM noble_totals WHERE uid = ?");
  row.bindAll(uid);
  return row.step() ? static_cast<double>(row.integer(0)) / kCentsPerYuan : 0;
}

void Nobles::credit(Uid uid, double rmb) {
  if (rmb <= 0) return;
  db_.prepare("INSERT INTO noble_totals (uid, cents) VALUES (?, ?) ON CONFLICT (uid) DO UPDATE SET cents = cents + excluded.cents")
      .bindAll(uid, static_cast<std::int64_t>(std::llround(rmb * kCentsPerYuan)))
      .run();
}

}  // namespace cardduel::server
