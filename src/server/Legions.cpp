/*
 * Keeps legions, their members, applications and news in SQL tables and caches nothing, so each
 * call sees the rows as they stand. Creating a legion adds its leader through the same path as any
 * other member, and that path also clears the player's applications. Members are changed by player
 * alone, which relies on a player having one legion at most. Limits on members and deputies are
 * not applied here; the counts serve a caller that does.
 */
#include "server/Legions.h"

#include "server/Database.h"
#include "server/PlayerBriefs.h"

namespace cardduel::server {

std::optional<Membership> Legions::membership(Uid uid) {
  auto row = db_.prepare("SELECT legion, post FROM legion_members WHERE uid = ?");
  row.bindAll(uid);
  // No row means the player is in no legion, which is an ordinary answer and not an error.
  if (!row.step()) return std::nullopt;
  return Membership{static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
}

std::optional<LegionRecord> Legions::find(int legion) {
  auto row = db_.prepare(
      "SELECT id, name, avatar, level, exp, contribute, record, announcement, state FROM legions WHERE id = ?");
  row.bindAll(legion);
  if (!row.step()) return std::nullopt;
  // The values fill LegionRecord by position, so the SELECT's columns and the struct's fields must
  // keep the same order; record, for instance, comes before announcement in both.
  return LegionRecord{static_cast<int>(row.integer(0)), row.text(1),
                      static_cast<int>(row.integer(2)), static_cast<int>(row.integer(3)),
                      static_cast<int>(row.integer(4)), static_cast<int>(row.integer(5)),
                      static_cast<int>(row.integer(6)), row.text(7),
                      static_cast<int>(row.integer(8))};
}

std::optional<int> Legions::findByName(std::string_view name) {
  auto row = db_.prepare("SELECT id FROM legions WHERE name = ?");
  row.bindAll(name);
  if (!row.step()) return std::nullopt;
  return static_cast<int>(row.integer(0));
}

std::vector<Uid> Legions::members(int legion) {
  std::vector<Uid> uids;
  // Posts sort by number, so the leader (1) comes first and ordinary members (4) last; within a
  // post the earliest to join leads, and the uid settles ties.
  auto rows = db_.prepare("SELECT uid FROM legion_members WHERE legion = ? ORDER BY post, joined, uid");
  rows.bindAll(legion);
  while (rows.step()) uids.push_back(static_cast<Uid>(rows.integer(0)));
  return uids;
}

int Legions::memberCount(int legion) {
  auto row = db_.prepare("SELECT COUNT(*) FROM legion_members WHERE legion = ?");
  row.bindAll(legion);
  // COUNT(*) without grouping yields one row even for an unknown legion, so the step needs no
  // check and the answer is then 0.
  row.step();
  return static_cast<int>(row.integer(0));
}

int Legions::postCount(int legion, int post) {
  auto row = db_.prepare("SELECT COUNT(*) FROM legion_members WHERE legion = ? AND post = ?");
  row.bindAll(legion, post);
  row.step();
  return static_cast<int>(row.integer(0));
}

int Legions::create(std::string_view name, int avatar, Uid leader, std::int64_t now) {
  db_.prepare("INSERT INTO legions (name, avatar, created) VALUES (?, ?, ?)").bindAll(name, avatar, now).run();
  // Read the new id before addMember runs, since its own insert could replace the last inserted
  // id.
  const int legion = static_cast<int>(db_.lastInsertId());
  addMember(legion, leader, kPostLeader, now);
  return legion;
}

void Legions::addMember(int legion, Uid uid, int post, std::int64_t now) {
  db_.prepare("INSERT INTO legion_members (uid, legion, post, joined) VALUES (?, ?, ?, ?)")
      .bindAll(uid, legion, post, now)
      .run();
  // Without this the player would still be listed by applicants() of other legions after joining
  // one.
  dropApplicationsOf(uid);
}

void Legions::removeMember(Uid uid) { db_.prepare("DELETE FROM legion_members WHERE uid = ?").bindAll(uid).run(); }

void Legions::setPost(Uid uid, int post) {
  db_.prepare("UPDATE legion_members SET post = ? WHERE uid = ?").bindAll(post, uid).run();
}

// The legion's own row goes last, so no member, application or news row outlives it between
// statements. Every statement takes the legion's id as its single parameter, which lets one loop
// bind them all.
void Legions::dissolve(int legion) {
  for (const char* sql : {"DELETE FROM legion_members WHERE legion = ?", "DELETE FROM legion_applies WHERE legion = ?",
                          "DELETE FROM legion_news WHERE legion = ?", "DELETE FROM legions WHERE id = ?"})
    db_.prepare(sql).bindAll(legion).run();
}

// Posts are looked up as the line is written, so order matters to the caller: for an ordinary
// member who is removed, news added before removeMember stores post 4, and news added after it
// stores 0.
void Legions::addNews(int legion, const LegionNews& news, std::int64_t now) {
  auto postOf = [&](Uid uid) {
    const auto member = membership(uid);
    return member ? member->post : 0;
  };
  auto nickOf = [&](Uid uid) {
    // Uid 0 stands for no player, as in news that concerns one person; the lookup is skipped and
    // the nickname stays empty.
    const auto brief = uid ? playerBrief(db_, uid) : std::nullopt;
    return brief ? brief->nickname : std::string();
  };
  db_.prepare(
         "INSERT INTO legion_news (legion, ts, type, from_uid, from_post, from_nick, to_uid, to_post, to_nick, "
         "price, name, old_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bindAll(legion, now, news.type, news.from, postOf(news.from), nickOf(news.from), news.to, postOf(news.to),
               nickOf(news.to), news.price, news.name, news.oldName)
      .run();
}

bool Legions::hasApplied(int legion, Uid uid) {
  auto row = db_.prepare("SELECT 1 FROM legion_applies WHERE legion = ? AND uid = ?");
  row.bindAll(legion, uid);
  return row.step();
}

void Legions::apply(int legion, Uid uid, std::int64_t now) {
  // A row that conflicts with a stored one is skipped without an error, and the stored one keeps
  // its sent time and with it its place in applicants().
  db_.prepare("INSERT OR IGNORE INTO legion_applies (legion, uid, sent) VALUES (?, ?, ?)")
      .bindAll(legion, uid, now)
      .run();
}

void Legions::dropApplication(int legion, Uid uid) {
  db_.prepare("DELETE FROM legion_applies WHERE legion = ? AND uid = ?").bindAll(legion, uid).run();
}

void Legions::dropApplicationsOf(Uid uid) {
  db_.prepare("DELETE FROM legion_applies WHERE uid = ?").bindAll(uid).run();
}

std::vector<Uid> Legions::applicants(int legion) {
  std::vector<Uid> uids;
  // Oldest application first; the uid keeps the order stable among those sent in the same second.
  auto rows = db_.prepare("SELECT uid FROM legion_applies WHERE legion = ? ORDER BY sent, uid");
  rows.bindAll(legion);
  while (rows.step()) uids.push_back(static_cast<Uid>(rows.integer(0)));
  return uids;
}

}  // namespace cardduel::server
