/*
 * Fills the replies for the legion pages from the database, leaving it to the caller to send them.
 * The handlers first establish the sender's membership and pass its legion and post in. The brief
 * information and the news page share one reader for the feed, which differs just in its limit and
 * offset. The full information adds the rank, computed on request, and an entry per member that
 * combines player data, the member row and the online state. A legion that cannot be found gives
 * an error result with the other fields unset.
 */
#include "server/LegionPages.h"

#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/legion.pb.h"
#include "server/ClockText.h"
#include "server/Dispatcher.h"
#include "server/Mailbox.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kBriefNewsCount = 5;
constexpr int kNewsPerPage = 10;

// The newest first.
template <class Add>
void readNews(Services& services, int legion, int limit, int offset, Add add) {
  // Sorting by id rather than by time keeps the order stable when several items have the same
  // time, which paging by offset relies on. The caller's add returns a fresh item of its own
  // reply, so one reader serves two message types.
  auto rows = services.db.prepare(
      "SELECT ts, type, from_uid, from_post, from_nick, to_uid, to_post, to_nick, price, name, old_name "
      "FROM legion_news WHERE legion = ? ORDER BY id DESC LIMIT ? OFFSET ?");
  rows.bindAll(legion, limit, offset);
  while (rows.step()) {
    server_pb::LegionNewsItem& item = add();
    // The time is sent as text with month and day but no year.
    item.set_ts(clockText(rows.integer(0), "%m-%d %H:%M"));
    item.set_type(static_cast<int>(rows.integer(1)));
    item.set_fromuid(static_cast<Uid>(rows.integer(2)));
    item.set_frompost(static_cast<int>(rows.integer(3)));
    item.set_fromnick(rows.text(4));
    item.set_touid(static_cast<Uid>(rows.integer(5)));
    item.set_topost(static_cast<int>(rows.integer(6)));
    item.set_tonick(rows.text(7));
    item.set_price(static_cast<int>(rows.integer(8)));
    item.set_name(rows.text(9));
    item.set_oldname(rows.text(10));
  }
}

int newsCount(Services& services, int legion) {
  auto row = services.db.prepare("SELECT COUNT(*) FROM legion_news WHERE legion = ?");
  row.bindAll(legion);
  // COUNT gives one row even for a legion with no news, so the result of step needs no check.
  row.step();
  return static_cast<int>(row.integer(0));
}

// The legion's place among all legions by level, then experience.
int legionRank(Services& services, const LegionRecord& legion) {
  // Counts the legions that are strictly better and adds 1, so equal ones share a place: with two
  // legions ahead the rank is 3, and another with the same level and experience is also 3.
  auto row = services.db.prepare("SELECT COUNT(*) FROM legions WHERE level > ?1 OR (level = ?1 AND exp > ?2)");
  row.bind(1, static_cast<std::int64_t>(legion.level)).bind(2, static_cast<std::int64_t>(legion.exp));
  row.step();
  return static_cast<int>(row.integer(0)) + 1;
}

void fillMember(Context& context, Uid uid, server_pb::LegionMemberInfo& info) {
  auto& services = context.services();
  const auto brief = playerBrief(services.db, uid);
  auto row = services.db.prepare("SELECT post, joined, contri_hist, record FROM legion_members WHERE uid = ?");
  row.bindAll(uid);
  // Nothing is written to the entry unless both the player and the member row are found.
  if (!brief || !row.step()) return;
  info.set_uid(uid);
  info.set_nickname(brief->nickname);
  info.set_level(brief->level);
  info.set_avatarid(brief->avatar);
  info.set_avatarboxid(brief->avatarBox);
  info.set_post(static_cast<int>(row.integer(0)));
  info.set_joints(static_cast<std::uint32_t>(dateNumber(row.integer(1))));
  info.set_contrihist(static_cast<int>(row.integer(2)));
  info.set_recordhist(static_cast<int>(row.integer(3)));
  info.set_power(services.players.power(uid));
  const bool online = context.onlinePlayer(uid) != nullptr;
  info.set_online(online);
  // A member who is online gets the present time. Otherwise it is the last time recorded, or the
  // time of joining if there is none.
  info.set_lastonline(online ? services.clock() : lastOnline(services.db, uid).value_or(row.integer(1)));
}

}  // namespace

// Flags run from 1 to kLegionFlagCount, so 0, the value of an unset field, is refused.
bool validLegionFlag(int flag) { return flag >= 1 && flag <= kLegionFlagCount; }

void fillBriefInfo(Services& services, Legions& legions, int legion, int post, server_pb::RspGetLegionBriefInfo& reply) {
  const auto record = legions.find(legion);
  if (!record) {
    reply.set_result(server_pb::ERROR_LEGIONNOEXISTS);
    return;
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_announcement(record->announcement);
  // The lambda must return a reference: with plain auto it would return a copy of the new item,
  // and readNews would have nothing to fill in the reply.
  readNews(services, legion, kBriefNewsCount, 0, [&]() -> auto& { return *reply.add_news(); });
  reply.set_id(record->id);
  reply.set_name(record->name);
  reply.set_avatarid(record->avatar);
  reply.set_mypost(post);
  reply.set_total(legions.memberCount(legion));
  reply.set_totalmax(kLegionMembersMax);
  reply.set_level(record->level);
  reply.set_expend(kLegionEditDiamonds);
}

void fillNewsPage(Services& services, int legion, int page, server_pb::RspGetLegionNews& reply) {
  // Rounds up and never goes below 1: no news gives 1 page, 10 items give 1 and 11 give 2. Page 2
  // then starts at offset 10.
  const int pages = std::max(1, (newsCount(services, legion) + kNewsPerPage - 1) / kNewsPerPage);
  if (page < 1) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    return;
  }
  // A page past the end is empty: the feed asks for one more whenever its list bounces at the end.
  reply.set_result(server_pb::ERROR_SUCCESS);
  if (page <= pages)
    readNews(services, legion, kNewsPerPage, (page - 1) * kNewsPerPage, [&]() -> auto& { return *reply.add_news(); });
  reply.set_pagetotal(pages);
}

void fillLegionInfo(Context& context, Legions& legions, int legion, int post, server_pb::RspGetLegionInfo& reply) {
  auto& services = context.services();
  const auto record = legions.find(legion);
  if (!record) {
    reply.set_result(server_pb::ERROR_LEGIONNOEXISTS);
    return;
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_announcement(record->announcement);
  reply.set_exp(record->exp);
  reply.set_contribute(record->contribute);
  reply.set_record(record->record);
  // The three targets share one formula and grow with the level, so a legion at level 3 needs 3000
  // of each.
  reply.set_nextexp(record->level * kLegionExpPerLevel);
  reply.set_nextcontribute(record->level * kLegionExpPerLevel);
  reply.set_nextrecord(record->level * kLegionExpPerLevel);
  reply.set_rank(legionRank(services, *record));
  reply.set_racerank(0);
  for (Uid uid : legions.members(legion)) fillMember(context, uid, *reply.add_members());
  reply.set_state(record->state);
  const bool leads = post == kPostLeader || post == kPostDeputy;
  reply.set_applytotal(leads ? static_cast<int>(legions.applicants(legion).size()) : 0);
}

}  // namespace cardduel::server
