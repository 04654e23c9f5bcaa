/*
 * Brings a SQLite store to the table layout the server expects, whether it is new or already in
 * use. The main tables are created when absent, then the columns listed in kAddedColumns are added
 * to tables that lack them. The social, mall and duel tables follow through their own functions.
 * The steps shown here look at what already exists first, so running them again on a complete
 * store changes nothing.
 */
#include "server/Schema.h"

#include <string>
#include <string_view>

#include "server/Database.h"
#include "server/MallSchema.h"
#include "server/DuelSchema.h"
#include "server/SocialSchema.h"

namespace cardduel::server {

namespace {

// Secrets are kept as digests: pwd_hash is a salted hash, token and code rows hold SHA-256 digests.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  uid INTEGER PRIMARY KEY,
  phone TEXT UNIQUE,
  pwd_hash TEXT,
  platform_key TEXT UNIQUE,
  legal_name TEXT NOT NULL DEFAULT '',
  id_card TEXT NOT NULL DEFAULT '',
  real_name_checked INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
  digest TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  issued INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_by_uid ON tokens(uid);
CREATE TABLE IF NOT EXISTS sms_codes (
  phone TEXT NOT NULL,
  purpose INTEGER NOT NULL,
  digest TEXT NOT NULL,
  expires INTEGER NOT NULL,
  tries_left INTEGER NOT NULL,
  PRIMARY KEY (phone, purpose)
);
CREATE TABLE IF NOT EXISTS players (
  uid INTEGER PRIMARY KEY,
  nickname TEXT UNIQUE,
  avatar INTEGER NOT NULL DEFAULT 1,
  avatar_box INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  zs INTEGER NOT NULL DEFAULT 0,
  jb INTEGER NOT NULL DEFAULT 0,
  sdust INTEGER NOT NULL DEFAULT 0,
  gdust INTEGER NOT NULL DEFAULT 0,
  deck_index INTEGER NOT NULL DEFAULT 1,
  invite_done INTEGER NOT NULL DEFAULT 0,
  tutorial1 INTEGER NOT NULL DEFAULT 0,
  tutorial2 INTEGER NOT NULL DEFAULT 0,
  inviter INTEGER NOT NULL DEFAULT 0,
  reg_time INTEGER NOT NULL,
  sign_start INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS cards (
  uid INTEGER NOT NULL,
  card INTEGER NOT NULL,
  cnt INTEGER NOT NULL,
  bind INTEGER NOT NULL DEFAULT 0,
  skins INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (uid, card)
);
CREATE TABLE IF NOT EXISTS decks (
  uid INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  name TEXT NOT NULL,
  capacity INTEGER NOT NULL,
  PRIMARY KEY (uid, slot)
);
CREATE TABLE IF NOT EXISTS deck_cards (
  uid INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  card INTEGER NOT NULL,
  extra INTEGER NOT NULL,
  cnt INTEGER NOT NULL,
  PRIMARY KEY (uid, slot, card, extra)
);
CREATE TABLE IF NOT EXISTS items (
  uid INTEGER NOT NULL,
  type INTEGER NOT NULL,
  sort INTEGER NOT NULL,
  cnt INTEGER NOT NULL,
  PRIMARY KEY (uid, type, sort)
);
CREATE TABLE IF NOT EXISTS mails (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  title TEXT NOT NULL,
  begin INTEGER NOT NULL,
  detail TEXT NOT NULL,
  grants TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS mails_by_uid ON mails(uid);
CREATE TABLE IF NOT EXISTS notices (
  id INTEGER PRIMARY KEY,
  type INTEGER NOT NULL,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  ts TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS gift_codes (
  code TEXT PRIMARY KEY,
  grants TEXT NOT NULL,
  expires INTEGER NOT NULL,
  uses_left INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS gift_code_uses (
  uid INTEGER NOT NULL,
  code TEXT NOT NULL,
  PRIMARY KEY (uid, code)
);
CREATE TABLE IF NOT EXISTS sign_ins (
  uid INTEGER NOT NULL,
  cycle_start INTEGER NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY (uid, cycle_start, day)
);
CREATE TABLE IF NOT EXISTS draw_days (
  uid INTEGER PRIMARY KEY,
  day INTEGER NOT NULL,
  free_used INTEGER NOT NULL,
  cooldown_until INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS draw_records (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  pool INTEGER NOT NULL,
  ts INTEGER NOT NULL,
  grants TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS draw_records_by_uid ON draw_records(uid, pool);
CREATE TABLE IF NOT EXISTS quest_claims (
  uid INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  quest INTEGER NOT NULL,
  period INTEGER NOT NULL,
  liveness INTEGER NOT NULL,
  PRIMARY KEY (uid, kind, quest, period)
);
CREATE TABLE IF NOT EXISTS noble_totals (
  uid INTEGER PRIMARY KEY,
  cents INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

// Columns added since the first saves: (table, column, declaration). An older save gets them with
// their defaults, keeping every row.
struct AddedColumn {
  // All three texts are joined into the SQL as they stand, since SQLite cannot bind names or
  // declarations as parameters. Only fixed text from this program belongs here.
  const char* table;
  const char* column;
  // SQLite refuses to add a NOT NULL column without a default other than NULL, so a declaration
  // with NOT NULL needs one. The existing rows then read as that default.
  const char* declaration;
};
// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a column written only into
// kTables would never reach an older store. These columns stand in both places: a new store gets
// them from kTables and skips them here.
constexpr AddedColumn kAddedColumns[] = {
    {"cards", "bind", "INTEGER NOT NULL DEFAULT 0"},   // the skin shown, 0 the plain face
    {"cards", "skins", "INTEGER NOT NULL DEFAULT 0"},  // owned skins, bit n - 1 for skin n
};

// Asks SQLite's own description of the table, one row per column, so no version number has to be
// stored. The result is false for a missing column and also for a missing table, which has no rows
// to list.
bool hasColumn(Database& db, std::string_view table, std::string_view column) {
  auto row = db.prepare(std::string("SELECT 1 FROM pragma_table_info('") + std::string(table) + "') WHERE name = ?");
  row.bindAll(column);
  return row.step();
}

// Each column is checked by itself, so a store that has bind but not skins gains only skins. The
// check is needed because ALTER TABLE fails on a column that already exists.
void addMissingColumns(Database& db) {
  for (const auto& added : kAddedColumns)
    if (!hasColumn(db, added.table, added.column))
      db.execute(std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.declaration);
}

}  // namespace

// Has to run before anything prepares a statement on these tables.
void createSchema(Database& db) {
  db.transaction([&] {
    db.execute(kTables);
    // Must follow kTables: on a new store the cards table does not exist until then, hasColumn
    // would answer false and ALTER TABLE would fail.
    addMissingColumns(db);
  });
  // These run after the transaction above has ended, so their work is not part of it.
  createSocialSchema(db);
  createMallSchema(db);
  createDuelSchema(db);
}

}  // namespace cardduel::server
