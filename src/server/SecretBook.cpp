/*
 * Runs the reward book: it turns stored experience into a level, limits what a week can add and
 * collects the rewards that are open. The fixed rows are built once and shared by all players.
 * Most calls go through state, which creates the player's row if needed and reads everything into
 * one snapshot, and rowOpen then judges each reward row against it. Free rows are tracked by the
 * highest level claimed, paid rows one by one.
 */
#include "server/SecretBook.h"

#include <algorithm>
#include <ctime>

#include "server/Database.h"
#include "server/Players.h"
#include "server/ShopGoods.h"

namespace cardduel::server {

namespace {

constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
// A book runs six weeks, counted from the first Monday of the epoch's calendar (1970-01-05).
constexpr std::int64_t kFirstMonday = 4 * kSecondsPerDay;
constexpr std::int64_t kBookWeeks = 6;

// Whole weeks since Monday 5 January 1970, so the number changes at 00:00 UTC on Mondays.
std::int64_t weekNumber(std::int64_t now) { return (now - kFirstMonday) / kSecondsPerWeek; }

int dateNumberOf(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&t, &parts);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

// Ids follow the order of creation and are stored with paid claims, so a row inserted in the
// middle would shift the later ids onto other rewards. Level 10 gets three rows: 2000 gold with a
// card bag, 30 diamonds with a theme bag, and the second tier's box.
std::vector<BookRow> makeRows() {
  std::vector<BookRow> rows;
  int id = 0;
  for (int level = 1; level <= kBookLevels; ++level) {
    rows.push_back({++id, level, 0, {{kGrantGold, 0, 1000 + 100 * level}}});
    // back() is still the free row here, so this has to come before the paid rows are added.
    if (level % 5 == 0) rows.back().rewards.push_back({kGrantCardBag, 1, 1});
    if (level % 2 == 0) rows.push_back({++id, level, 1, {{kGrantDiamonds, 0, 20 + level}, {kGrantThemeCardBag, 1, 1}}});
    if (level % 10 == 0)
      rows.push_back({++id, level, 2, {{kGrantCardBox, 1, 1}, {21, level / 10, 1}, {19, level / 10, 1}}});
  }
  return rows;
}

}  // namespace

const std::vector<BookRow>& SecretBook::rows() {
  static const std::vector<BookRow> kRows = makeRows();
  return kRows;
}

std::pair<int, int> SecretBook::dates() const {
  const std::int64_t week = weekNumber(clock_());
  // Steps back to the first week of the six: in week 13 the remainder is 1, so the book began in
  // week 12, on 30 March 1970, and ends on 10 May.
  const std::int64_t first = kFirstMonday + (week - week % kBookWeeks) * kSecondsPerWeek;
  return {dateNumberOf(first), dateNumberOf(first + kBookWeeks * kSecondsPerWeek - kSecondsPerDay)};
}

void SecretBook::ensure(Uid uid) {
  db_.prepare("INSERT OR IGNORE INTO secret_books (uid, week) VALUES (?, ?)").bindAll(uid, weekNumber(clock_())).run();
}

BookState SecretBook::state(Uid uid) {
  ensure(uid);
  BookState state;
  auto row = db_.prepare("SELECT tier, exp, week, week_exp, bonus_level FROM secret_books WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return state;
  state.tier = static_cast<int>(row.integer(0));
  const auto total = static_cast<int>(row.integer(1));
  // Only the total is stored. 1000 experience gives level 2 with 100 left over; from 13500 on the
  // level stays at 30 and the rest shows as 0.
  state.level = std::min(kBookLevels, total / kBookLevelExp);
  state.exp = state.level == kBookLevels ? 0 : total % kBookLevelExp;
  // A count saved in an earlier week reads as 0, which is how the weekly cap starts again without
  // a reset job.
  state.weekExp = row.integer(2) == weekNumber(clock_()) ? static_cast<int>(row.integer(3)) : 0;
  state.bonusLevel = static_cast<int>(row.integer(4));
  // The order matters: rowOpen uses a binary search on this list.
  auto claimed = db_.prepare("SELECT row_id FROM secret_book_claims WHERE uid = ? ORDER BY row_id");
  claimed.bindAll(uid);
  while (claimed.step()) state.claimedPaidRows.push_back(static_cast<int>(claimed.integer(0)));
  return state;
}

// Paid rows are checked by id, not by level, so a tier bought at level 20 still opens its rows
// from the levels below.
bool SecretBook::rowOpen(const BookRow& row, const BookState& state) const {
  if (row.level > state.level) return false;
  if (row.tier == 0) return row.level > state.bonusLevel;
  return row.tier <= state.tier && !std::ranges::binary_search(state.claimedPaidRows, row.id);
}

bool SecretBook::claimable(Uid uid) {
  const BookState now = state(uid);
  return std::ranges::any_of(rows(), [&](const BookRow& row) { return rowOpen(row, now); });
}

int SecretBook::addExp(Uid uid, int amount) {
  if (amount <= 0) return 0;
  const BookState now = state(uid);
  // With 1400 already gained this week, an amount of 200 adds only 100.
  const int added = std::min(amount, std::max(0, kBookWeekCap - now.weekExp));
  db_.prepare("UPDATE secret_books SET exp = exp + ?, week = ?, week_exp = ? WHERE uid = ?")
      .bindAll(added, weekNumber(clock_()), now.weekExp + added, uid)
      .run();
  return added;
}

// MAX keeps a higher tier already owned.
void SecretBook::grantTier(Uid uid, int tier) {
  ensure(uid);
  db_.prepare("UPDATE secret_books SET tier = MAX(tier, ?) WHERE uid = ?").bindAll(tier, uid).run();
}

std::vector<Grant> SecretBook::claim(Uid uid) {
  // Every row is judged by this one snapshot, taken before any claim is written.
  const BookState now = state(uid);
  std::vector<Grant> collected;
  for (const BookRow& row : rows()) {
    if (!rowOpen(row, now)) continue;
    collected.insert(collected.end(), row.rewards.begin(), row.rewards.end());
    if (row.tier > 0)
      db_.prepare("INSERT OR IGNORE INTO secret_book_claims (uid, row_id) VALUES (?, ?)").bindAll(uid, row.id).run();
  }
  if (collected.empty()) return collected;
  // One number closes all free rows up to the current level, so they need no claim rows of their
  // own.
  db_.prepare("UPDATE secret_books SET bonus_level = MAX(bonus_level, ?) WHERE uid = ?").bindAll(now.level, uid).run();
  return giveGoods(players_, uid, collected);
}

}  // namespace cardduel::server
