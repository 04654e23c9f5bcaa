#include "server/DuelSchema.h"

#include "server/Database.h"

namespace cardduel::server {

namespace {

// A duel's row is written when it begins (`ended` 0) and completed when it ends; the decks are
// the JSON lists of card ids the seats brought. A season rank row belongs to one season: a row
// of an older season reads as a new season's start.
constexpr const char* kDuelTables = R"sql(
CREATE TABLE IF NOT EXISTS duel_records (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  battle INTEGER NOT NULL,
  mode INTEGER NOT NULL,
  uid0 INTEGER NOT NULL,
  uid1 INTEGER NOT NULL,
  started INTEGER NOT NULL,
  ended INTEGER NOT NULL DEFAULT 0,
  winner INTEGER NOT NULL DEFAULT 0,
  turns INTEGER NOT NULL DEFAULT 0,
  deck0 TEXT NOT NULL DEFAULT '',
  deck1 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS duel_records_by_uid0 ON duel_records(uid0, started);
CREATE INDEX IF NOT EXISTS duel_records_by_uid1 ON duel_records(uid1, started);
CREATE TABLE IF NOT EXISTS season_ranks (
  uid INTEGER PRIMARY KEY,
  season INTEGER NOT NULL,
  dan INTEGER NOT NULL,
  star INTEGER NOT NULL,
  max_dan INTEGER NOT NULL,
  max_star INTEGER NOT NULL,
  protect INTEGER NOT NULL DEFAULT 0,
  matches INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS season_claims (
  uid INTEGER NOT NULL,
  season INTEGER NOT NULL,
  type INTEGER NOT NULL,
  id INTEGER NOT NULL,
  PRIMARY KEY (uid, season, type, id)
);
CREATE TABLE IF NOT EXISTS legion_race_enrolls (
  uid INTEGER NOT NULL,
  week INTEGER NOT NULL,
  legion INTEGER NOT NULL,
  PRIMARY KEY (uid, week)
);
)sql";

}  // namespace

void createDuelSchema(Database& db) {
  db.transaction([&] { db.execute(kDuelTables); });
}

}  // namespace cardduel::server
