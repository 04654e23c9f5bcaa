/*
 * Creates the tables and their index from one SQL script, leaving those that exist as they are. It
 * can therefore run again over a filled database, but a column changed in the script does not
 * reach a table already created. The keys carry rules too: (uid, type) in worn_looks lets
 * Looks::wear replace a row, and the unique receipt_id keeps one receipt from two orders while
 * many orders may have none.
 */
#include "server/MallSchema.h"

#include "server/Database.h"

namespace cardduel::server {

namespace {

// An order's state: 0 open, 1 paid at the payment service, 2 credited to the player.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS pay_orders (
  order_no TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  pid INTEGER NOT NULL,
  channel TEXT NOT NULL,
  state INTEGER NOT NULL,
  created INTEGER NOT NULL,
  nonce TEXT NOT NULL DEFAULT '',
  receipt_id TEXT UNIQUE
);
CREATE INDEX IF NOT EXISTS pay_orders_by_state ON pay_orders(state);
CREATE TABLE IF NOT EXISTS purchases (
  uid INTEGER NOT NULL,
  pid INTEGER NOT NULL,
  cnt INTEGER NOT NULL,
  PRIMARY KEY (uid, pid)
);
CREATE TABLE IF NOT EXISTS secret_books (
  uid INTEGER PRIMARY KEY,
  tier INTEGER NOT NULL DEFAULT 0,
  exp INTEGER NOT NULL DEFAULT 0,
  week INTEGER NOT NULL DEFAULT 0,
  week_exp INTEGER NOT NULL DEFAULT 0,
  bonus_level INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS secret_book_claims (
  uid INTEGER NOT NULL,
  row_id INTEGER NOT NULL,
  PRIMARY KEY (uid, row_id)
);
CREATE TABLE IF NOT EXISTS cast_lists (
  uid INTEGER NOT NULL,
  type INTEGER NOT NULL,
  place INTEGER NOT NULL,
  card INTEGER NOT NULL,
  PRIMARY KEY (uid, type, card)
);
CREATE TABLE IF NOT EXISTS worn_looks (
  uid INTEGER NOT NULL,
  type INTEGER NOT NULL,
  sort INTEGER NOT NULL,
  PRIMARY KEY (uid, type)
);
CREATE TABLE IF NOT EXISTS cast_resets (
  uid INTEGER NOT NULL,
  type INTEGER NOT NULL,
  day INTEGER NOT NULL,
  used INTEGER NOT NULL,
  PRIMARY KEY (uid, type)
);
)sql";

}  // namespace

// One transaction spans the whole script, so its tables appear together.
void createMallSchema(Database& db) {
  db.transaction([&] { db.execute(kTables); });
}

}  // namespace cardduel::server
