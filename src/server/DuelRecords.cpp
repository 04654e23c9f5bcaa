/*
 * Writes duels to the duel_records table and reads them back. begin inserts an open row whose
 * `ended` is 0, and finish later fills in the result and the decks of that row. history and find
 * show only finished rows, both through duelOf, while begunOn also counts duels still being
 * fought.
 */
#include "server/DuelRecords.h"

#include <nlohmann/json.hpp>

#include "server/Clock.h"
#include "server/Database.h"

namespace cardduel::server {

namespace {

// duelOf reads these by position, so a change of order or a new column must be made in both
// places.
constexpr const char* kColumns = "id, mode, uid0, uid1, winner, turns, started, ended, deck0, deck1";

std::string deckJson(const referee::DeckList& deck) {
  return nlohmann::json{{"main", deck.main}, {"extra", deck.extra}}.dump();
}

// A damaged deck reads as an empty one.
referee::DeckList deckFrom(const std::string& text) {
  referee::DeckList deck;
  // With exceptions turned off, text that cannot be parsed gives a discarded value, which is not
  // an object and leaves the deck empty. Further down, a missing list or an entry that is not an
  // integer is skipped and the rest is kept.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return deck;
  auto read = [&](const char* part, std::vector<int>& ids) {
    if (!json.contains(part) || !json[part].is_array()) return;
    for (const auto& id : json[part])
      if (id.is_number_integer()) ids.push_back(id.get<int>());
  };
  read("main", deck.main);
  read("extra", deck.extra);
  return deck;
}

// The winner column of a drawn duel; the bot's seat is uid 0, so 0 cannot serve.
constexpr std::int64_t kDrawnRow = -1;

StoredDuel duelOf(const Statement& row) {
  StoredDuel duel;
  duel.id = static_cast<int>(row.integer(0));
  duel.mode = static_cast<referee::MatchMode>(row.integer(1));
  duel.uids = {static_cast<Uid>(row.integer(2)), static_cast<Uid>(row.integer(3))};
  // A stored -1 leaves the winner empty, while a stored 0 sets it to uid 0, a win for the bot.
  if (const auto winner = row.integer(4); winner != kDrawnRow) duel.winner = static_cast<Uid>(winner);
  duel.turns = static_cast<int>(row.integer(5));
  duel.started = row.integer(6);
  duel.ended = row.integer(7);
  duel.decks = {deckFrom(row.text(8)), deckFrom(row.text(9))};
  return duel;
}

}  // namespace

void DuelRecords::begin(int battle, referee::MatchMode mode, const std::array<Uid, 2>& uids, std::int64_t now) {
  db_.prepare("INSERT INTO duel_records (battle, mode, uid0, uid1, started) VALUES (?, ?, ?, ?, ?)")
      .bindAll(battle, static_cast<int>(mode), uids[0], uids[1], now)
      .run();
}

// The number, both uids in seat order and `ended = 0` must all match, and MAX(id) prefers the
// newest row over one left open by an earlier run. When none matches, nothing is written.
void DuelRecords::finish(const referee::DuelRecord& record, std::int64_t now) {
  // Battle numbers start again with each run of the server: the open row of the number is this duel.
  db_.prepare(
         "UPDATE duel_records SET ended = ?, winner = ?, turns = ?, deck0 = ?, deck1 = ? WHERE id = "
         "(SELECT MAX(id) FROM duel_records WHERE battle = ? AND uid0 = ? AND uid1 = ? AND ended = 0)")
      .bindAll(now, record.winner ? static_cast<std::int64_t>(*record.winner) : kDrawnRow, record.turns, deckJson(record.decks[0]), deckJson(record.decks[1]), record.battleId,
               record.uids[0], record.uids[1])
      .run();
}

std::vector<StoredDuel> DuelRecords::history(Uid uid) {
  // The numbered ?1 stands for both seats, so the uid is bound once.
  auto row = db_.prepare(std::string("SELECT ") + kColumns +
                         " FROM duel_records WHERE (uid0 = ?1 OR uid1 = ?1) AND ended > 0 ORDER BY id DESC LIMIT ?2");
  row.bindAll(uid, kHistoryLength);
  std::vector<StoredDuel> duels;
  while (row.step()) duels.push_back(duelOf(row));
  return duels;
}

// The uid is part of the condition, so a player gets nullopt for a duel between two others, just
// as for an unknown id.
std::optional<StoredDuel> DuelRecords::find(Uid uid, int id) {
  auto row = db_.prepare(std::string("SELECT ") + kColumns +
                         " FROM duel_records WHERE id = ?1 AND (uid0 = ?2 OR uid1 = ?2) AND ended > 0");
  row.bindAll(id, uid);
  if (!row.step()) return std::nullopt;
  return duelOf(row);
}

int DuelRecords::begunOn(Uid uid, referee::MatchMode mode, std::int64_t now) {
  const std::int64_t dayStart = dayNumber(now) * kSecondsPerDay;
  auto row = db_.prepare(
      "SELECT COUNT(*) FROM duel_records WHERE (uid0 = ?1 OR uid1 = ?1) AND mode = ?2 AND started >= ?3 AND started < ?4");
  // The window includes its start and excludes its end, so a duel begun exactly at midnight counts
  // for the new day alone.
  row.bindAll(uid, static_cast<int>(mode), dayStart, dayStart + kSecondsPerDay);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

}  // namespace cardduel::server
