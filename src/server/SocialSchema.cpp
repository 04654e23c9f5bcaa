/*
 * Defines the social tables as one SQL script and runs it in a single transaction. The primary
 * keys carry many of the game's rules: a player has one row in legion_members and so one legion,
 * one like per rank type and day, and one claim per invite tag and tier. Chat, news, offers and
 * memorial entries use AUTOINCREMENT ids, so a higher id means a later row and ids of deleted rows
 * are not handed out again. The script declares no foreign keys, so code that deletes a legion or
 * player must clear the dependent rows itself.
 */
#include "server/SocialSchema.h"

#include "server/Database.h"

namespace cardduel::server {

namespace {

// Friendships are stored once per direction so that either side lists them with one index.
// Trading offers hold the seller's goods while listed: `from_*` is what the seller gives,
// `to_*` what the taker pays.
constexpr const char* kSocialTables = R"sql(
CREATE TABLE IF NOT EXISTS seeded_players (
  uid INTEGER PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS friends (
  uid INTEGER NOT NULL,
  friend INTEGER NOT NULL,
  added INTEGER NOT NULL,
  PRIMARY KEY (uid, friend)
);
CREATE TABLE IF NOT EXISTS friend_applies (
  applicant INTEGER NOT NULL,
  target INTEGER NOT NULL,
  sent INTEGER NOT NULL,
  PRIMARY KEY (applicant, target)
);
CREATE TABLE IF NOT EXISTS private_chat (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  from_uid INTEGER NOT NULL,
  to_uid INTEGER NOT NULL,
  msg TEXT NOT NULL,
  ts INTEGER NOT NULL,
  unread INTEGER NOT NULL DEFAULT 1,
  hidden_by_from INTEGER NOT NULL DEFAULT 0,
  hidden_by_to INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS private_chat_by_pair ON private_chat(to_uid, from_uid);
CREATE TABLE IF NOT EXISTS legions (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  avatar INTEGER NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  contribute INTEGER NOT NULL DEFAULT 0,
  record INTEGER NOT NULL DEFAULT 0,
  announcement TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS legion_members (
  uid INTEGER PRIMARY KEY,
  legion INTEGER NOT NULL,
  post INTEGER NOT NULL,
  joined INTEGER NOT NULL,
  contri_hist INTEGER NOT NULL DEFAULT 0,
  contri_use INTEGER NOT NULL DEFAULT 0,
  record INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS legion_members_by_legion ON legion_members(legion);
CREATE TABLE IF NOT EXISTS legion_applies (
  legion INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  sent INTEGER NOT NULL,
  PRIMARY KEY (legion, uid)
);
CREATE TABLE IF NOT EXISTS legion_news (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  legion INTEGER NOT NULL,
  ts INTEGER NOT NULL,
  type INTEGER NOT NULL,
  from_uid INTEGER NOT NULL DEFAULT 0,
  from_post INTEGER NOT NULL DEFAULT 0,
  from_nick TEXT NOT NULL DEFAULT '',
  to_uid INTEGER NOT NULL DEFAULT 0,
  to_post INTEGER NOT NULL DEFAULT 0,
  to_nick TEXT NOT NULL DEFAULT '',
  price INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT '',
  old_name TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS legion_news_by_legion ON legion_news(legion, id);
CREATE TABLE IF NOT EXISTS legion_supply_bought (
  uid INTEGER NOT NULL,
  item INTEGER NOT NULL,
  week INTEGER NOT NULL,
  cnt INTEGER NOT NULL,
  PRIMARY KEY (uid, item, week)
);
CREATE TABLE IF NOT EXISTS trading_offers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  from_type INTEGER NOT NULL,
  from_id INTEGER NOT NULL,
  from_count INTEGER NOT NULL,
  to_type INTEGER NOT NULL,
  to_id INTEGER NOT NULL,
  to_count INTEGER NOT NULL,
  expires INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS trading_offers_by_uid ON trading_offers(uid);
CREATE TABLE IF NOT EXISTS worn_titles (
  uid INTEGER PRIMARY KEY,
  achievement INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS rank_likes (
  uid INTEGER NOT NULL,
  type INTEGER NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY (uid, type, day)
);
CREATE TABLE IF NOT EXISTS invite_claims (
  uid INTEGER NOT NULL,
  tag INTEGER NOT NULL,
  tier INTEGER NOT NULL,
  PRIMARY KEY (uid, tag, tier)
);
CREATE TABLE IF NOT EXISTS memorial_entries (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  tag INTEGER NOT NULL,
  info TEXT NOT NULL,
  legion INTEGER NOT NULL DEFAULT 0,
  legion_name TEXT NOT NULL DEFAULT '',
  ts INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS trading_fields (
  uid INTEGER PRIMARY KEY,
  field INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS public_chat (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  tag INTEGER NOT NULL,
  msg_type INTEGER NOT NULL,
  msg TEXT NOT NULL,
  uid INTEGER NOT NULL,
  sys_name TEXT NOT NULL DEFAULT '',
  sys_level INTEGER NOT NULL DEFAULT 0,
  sys_cid INTEGER NOT NULL DEFAULT 0,
  ts INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS presence (
  uid INTEGER PRIMARY KEY,
  last_online INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS chat_seen (
  uid INTEGER PRIMARY KEY,
  last_id INTEGER NOT NULL
);
)sql";

}  // namespace

// Can run at each start: every table and index is created with IF NOT EXISTS, so existing rows
// stay as they are. For the same reason, a column added to the script does not reach a table that
// already exists; that takes a separate ALTER TABLE. A new NOT NULL column should also have a
// default if existing INSERT statements do not name it, as unread and the two hidden flags of
// private_chat do.
void createSocialSchema(Database& db) {
  // SQLite can roll back table creation, so a statement that fails takes the earlier ones with it
  // and no half-built schema remains. The whole script goes to execute in one call, semicolons
  // included, and an index has to stand after the table it refers to.
  db.transaction([&] { db.execute(kSocialTables); });
}

}  // namespace cardduel::server
