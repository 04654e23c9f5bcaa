/*
 * Charges for draws, picks the cards, hands them out and keeps the history. A draw that yields
 * cards checks its request first, then pays or takes a bag item, and ends in finish, which gives
 * the yield and writes the record. Purchases that go into the bag stop after the payment and leave
 * no record until the item is opened. Free gold draws are tracked in draw_days, and the theme is
 * worked out from the clock alone, so no theme state is stored.
 */
#include "server/Draws.h"

#include <algorithm>

#include "lobby/enums.pb.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/Players.h"

namespace cardduel::server {

namespace {

// The bag item that stands for an unopened pack or box of a pool.
Grant bagItemOf(Pool pool, int count = 1) {
  switch (pool) {
    case Pool::themePack: return {kGrantThemeCardBag, static_cast<int>(pool), count};
    case Pool::themeBox: return {kGrantCardBox, static_cast<int>(pool), count};
    default: return {kGrantCardBag, static_cast<int>(pool), count};
  }
}

// Diamonds or gold, as the pool is paid.
bool pay(Players& players, Uid uid, Pool pool) {
  const int price = Draws::price(pool);
  return pool == Pool::gold ? players.changeBalances(uid, 0, -price) : players.changeBalances(uid, -price, 0);
}

int failure(Pool pool) { return pool == Pool::gold ? server_pb::ERROR_LITTLEJB : server_pb::ERROR_LITTLEZS; }

}  // namespace

int Draws::price(Pool pool) {
  switch (pool) {
    case Pool::gold: return kGoldDrawPrice;
    case Pool::permanent: return kPermanentPackPrice;
    case Pool::themePack: return kThemePackPrice;
    case Pool::themeBox: return kThemeBoxPrice;
  }
  // The four pools return above, so only a number cast from outside the enum gets here.
  return 0;
}

// Themes are counted from the epoch in blocks of 1209600 seconds. At the first second of a theme
// this gives 1209600, at its last second 1, and never 0.
int Draws::themeLeft(std::int64_t now) { return static_cast<int>(kThemeSeconds - now % kThemeSeconds); }

GoldDrawState Draws::goldState(Uid uid, std::int64_t now) {
  auto row = db_.prepare("SELECT day, free_used, cooldown_until FROM draw_days WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {kFreeGoldDrawsPerDay, 0};
  // A row of an earlier day counts as no free draws used, so nothing has to reset the table at
  // midnight. The cooldown is read regardless of the day and can run on past midnight.
  const bool today = row.integer(0) == dayNumber(now);
  const int used = today ? static_cast<int>(row.integer(1)) : 0;
  const auto cooldown = std::max<std::int64_t>(0, row.integer(2) - now);
  return {kFreeGoldDrawsPerDay - used, static_cast<int>(cooldown)};
}

std::vector<Grant> Draws::drawCards(int count) {
  std::vector<Grant> cards;
  for (int i = 0; i < count; ++i) cards.push_back({kGrantCard, catalogue_.pick(random_), 1});
  return cards;
}

DrawOutcome Draws::finish(Uid uid, Pool pool, std::vector<Grant> yield, std::int64_t now) {
  // What give returns, not what was asked for, goes into both the record and the reply, so the two
  // agree.
  auto given = players_.give(uid, yield);
  db_.prepare("INSERT INTO draw_records (uid, pool, ts, grants) VALUES (?, ?, ?, ?)")
      .bindAll(uid, static_cast<int>(pool), now, grantsToJson(given))
      .run();
  return {server_pb::ERROR_SUCCESS, std::move(given)};
}

DrawOutcome Draws::goldDraw(Uid uid, std::int64_t now) {
  const auto state = goldState(uid, now);
  // Both conditions must hold for a free draw. During the cooldown a draw costs gold even when
  // free ones are left, and a paid draw leaves the free count and the cooldown alone.
  if (state.freeLeft > 0 && state.cooldown == 0) {
    // With 3 draws left of 5, two were used, so this one is stored as 5 - 3 + 1 = 3. The upsert
    // keeps one row per player and replaces the day along with the count.
    const int used = kFreeGoldDrawsPerDay - state.freeLeft + 1;
    db_.prepare(
           "INSERT INTO draw_days (uid, day, free_used, cooldown_until) VALUES (?, ?, ?, ?) ON CONFLICT (uid) "
           "DO UPDATE SET day = excluded.day, free_used = excluded.free_used, cooldown_until = excluded.cooldown_until")
        .bindAll(uid, dayNumber(now), used, now + kFreeDrawCooldown)
        .run();
  } else if (!pay(players_, uid, Pool::gold)) {
    return {failure(Pool::gold), {}};
  }
  return finish(uid, Pool::gold, drawCards(kCardsPerGoldDraw), now);
}

DrawOutcome Draws::pack(Uid uid, Pool pool, int way, std::int64_t now) {
  // Checked before paying, so a wrong pool or way costs nothing. Gold draws and boxes have their
  // own methods.
  if ((pool != Pool::permanent && pool != Pool::themePack) || (way != kWayOpen && way != kWayToBag))
    return {server_pb::ERROR_ERRORPARA, {}};
  if (!pay(players_, uid, pool)) return {failure(pool), {}};
  if (way == kWayToBag) {
    players_.give(uid, {bagItemOf(pool)});
    return {server_pb::ERROR_SUCCESS, {}};
  }
  return finish(uid, pool, drawCards(kCardsPerPack), now);
}

DrawOutcome Draws::boxToBag(Uid uid, std::int64_t) {
  if (!pay(players_, uid, Pool::themeBox)) return {failure(Pool::themeBox), {}};
  players_.give(uid, {bagItemOf(Pool::themeBox)});
  return {server_pb::ERROR_SUCCESS, {}};
}

std::vector<int> Draws::boxChoices(std::int64_t now) const {
  // The theme's number is the seed, so every call within one theme repeats the same picks without
  // storing them. The shared random_ must not be used here, or the offer would change from call to
  // call.
  std::mt19937 theme(static_cast<unsigned>(now / kThemeSeconds));
  std::vector<int> choices;
  // Capped by the catalogue size, because the loop below skips duplicates and could not find three
  // different cards among two.
  const auto count = std::min<std::size_t>(kThemeBoxChoices, catalogue_.ids().size());
  while (choices.size() < count) {
    const int card = catalogue_.pick(theme);
    if (std::ranges::find(choices, card) == choices.end()) choices.push_back(card);
  }
  return choices;
}

DrawOutcome Draws::openBox(Uid uid, int card, bool fromBag, std::int64_t now) {
  const auto choices = boxChoices(now);
  // The card is checked before the box is paid for or taken. A kept box does not remember its
  // theme: it offers the cards of the theme running when it is opened.
  if (std::ranges::find(choices, card) == choices.end()) return {server_pb::ERROR_ERRORPARA, {}};
  const auto box = bagItemOf(Pool::themeBox);
  if (fromBag ? !players_.takeItem(uid, box.type, box.sort, 1) : !pay(players_, uid, Pool::themeBox))
    return {fromBag ? server_pb::ERROR_STATEERROR : failure(Pool::themeBox), {}};
  // The theme packs arrive as one bag item with a count of 80, to be opened later through
  // openKeptPack.
  return finish(uid, Pool::themeBox, {{kGrantCard, card, 1}, bagItemOf(Pool::themePack, kPacksInThemeBox)}, now);
}

bool Draws::holdsBox(Uid uid) {
  const auto box = bagItemOf(Pool::themeBox);
  return players_.itemCount(uid, box.type, box.sort) > 0;
}

DrawOutcome Draws::openKeptPack(Uid uid, int itemType, int sort, std::int64_t now) {
  for (Pool pool : {Pool::permanent, Pool::themePack}) {
    const auto item = bagItemOf(pool);
    // Type and sort must both match. A theme box matches neither pool and ends in the parameter
    // error, since it needs a chosen card.
    if (item.type != itemType || item.sort != sort) continue;
    if (!players_.takeItem(uid, itemType, sort, 1)) return {server_pb::ERROR_STATEERROR, {}};
    return finish(uid, pool, drawCards(kCardsPerPack), now);
  }
  return {server_pb::ERROR_ERRORPARA, {}};
}

std::pair<std::vector<DrawRecord>, int> Draws::history(Uid uid, Pool pool, int page) {
  auto count = db_.prepare("SELECT COUNT(*) FROM draw_records WHERE uid = ? AND pool = ?");
  count.bindAll(uid, static_cast<int>(pool));
  const int records = count.step() ? static_cast<int>(count.integer(0)) : 0;
  // Rounds up: 21 records give (21 + 9) / 10 = 3 pages, and no records give 0.
  const int pages = (records + kRecordsPerPage - 1) / kRecordsPerPage;
  std::vector<DrawRecord> found;
  if (page < 1) return {found, pages};
  auto rows = db_.prepare(
      "SELECT id, ts, grants FROM draw_records WHERE uid = ? AND pool = ? ORDER BY id DESC LIMIT ? OFFSET ?");
  // Page 3 skips 20 rows. Widening before the multiplication keeps a huge page number from
  // overflowing int.
  rows.bindAll(uid, static_cast<int>(pool), kRecordsPerPage, static_cast<std::int64_t>(page - 1) * kRecordsPerPage);
  while (rows.step())
    found.push_back({static_cast<int>(rows.integer(0)), pool, rows.integer(1), grantsFromJson(rows.text(2))});
  return {found, pages};
}

}  // namespace cardduel::server
