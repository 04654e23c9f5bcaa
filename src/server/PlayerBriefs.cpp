/*
 * Answers small per-player questions with one query each on the database handed in, and keeps no
 * state between calls. A null nickname marks a player who has not picked a name yet, and both the
 * brief and the broadcast list leave such players out.
 */
#include "server/PlayerBriefs.h"

#include "server/Database.h"

namespace cardduel::server {

std::optional<PlayerBrief> playerBrief(Database& db, Uid uid) {
  auto row = db.prepare("SELECT nickname, level, avatar, avatar_box FROM players WHERE uid = ? AND nickname IS NOT NULL");
  row.bindAll(uid);
  if (!row.step()) return std::nullopt;
  return PlayerBrief{uid, row.text(0), static_cast<int>(row.integer(1)), static_cast<int>(row.integer(2)),
                     static_cast<int>(row.integer(3))};
}

std::vector<Uid> namedPlayers(Database& db) {
  std::vector<Uid> uids;
  auto rows = db.prepare("SELECT uid FROM players WHERE nickname IS NOT NULL");
  while (rows.step()) uids.push_back(static_cast<Uid>(rows.integer(0)));
  return uids;
}

bool isSeededPlayer(Database& db, Uid uid) {
  auto row = db.prepare("SELECT 1 FROM seeded_players WHERE uid = ?");
  row.bindAll(uid);
  return row.step();
}

void noteOnline(Database& db, Uid uid, std::int64_t now) {
  // The first call inserts the player's row and later ones overwrite its time, so the table holds
  // one row per uid. ?2 is bound once and used in both branches.
  db.prepare("INSERT INTO presence (uid, last_online) VALUES (?1, ?2) ON CONFLICT (uid) DO UPDATE SET last_online = ?2")
      .bindAll(uid, now)
      .run();
}

std::optional<std::int64_t> lastOnline(Database& db, Uid uid) {
  auto row = db.prepare("SELECT last_online FROM presence WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return std::nullopt;
  return row.integer(0);
}

}  // namespace cardduel::server
