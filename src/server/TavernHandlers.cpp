// The tavern: the achievement archive with the worn title, and the memorial book of notable deeds.
#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/rank_quest.pb.h"
#include "server/Achievements.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Mailbox.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kEntriesPerPage = 6;
constexpr int kTagFirst = 1;
constexpr int kTagLast = 3;

// Sums the points while filling the list: pointtotal counts every achievement, point and finish
// only the completed ones.
void achievementList(Context& context, const server_pb::ReqGetGameAchievementList&) {
  auto& services = context.services();
  const Uid uid = context.player();
  const std::string worn = wornTitle(services, uid);
  server_pb::RspGetGameAchievementList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  int points = 0;
  int pointsTotal = 0;
  int finished = 0;
  for (const auto& state : achievementsOf(services, uid)) {
    auto& item = *reply.add_items();
    item.set_id(state.id);
    item.set_name(state.name);
    item.set_info(state.info);
    item.set_total(state.target);
    item.set_series(state.series);
    item.set_point(state.points);
    item.set_status(state.done());
    item.set_progress(state.progress);
    // The worn title is matched by name, not id. The check for empty keeps a player without a
    // title from matching anything.
    item.set_isuse(!worn.empty() && state.name == worn);
    pointsTotal += state.points;
    if (state.done()) {
      points += state.points;
      ++finished;
    }
  }
  reply.set_point(points);
  reply.set_pointtotal(pointsTotal);
  reply.set_finish(finished);
  reply.set_total(reply.items_size());
  context.reply(reply);
}

// The title comes back only if it could be worn; otherwise the reply has ERROR_NOFINISH and leaves
// both title fields unset.
void wearAchievement(Context& context, const server_pb::ReqGameAchievementModify& request) {
  server_pb::RspGameAchievementModify reply;
  const auto title = wearTitle(context.services(), context.player(), request.id());
  reply.set_result(title ? server_pb::ERROR_SUCCESS : server_pb::ERROR_NOFINISH);
  if (title) {
    reply.set_titleid(request.id());
    reply.set_achievement(*title);
  }
  context.reply(reply);
}

void memorialBook(Context& context, const server_pb::ReqGetRememberBookList& request) {
  auto& services = context.services();
  server_pb::RspGetRememberBookList reply;
  // Page numbers start at 1; a lower one would make the offset below negative.
  if (request.tag() < kTagFirst || request.tag() > kTagLast || request.page() < 1) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  // Own entries, or one player's by ID, or everyone's: 0 stands for any player.
  const Uid only = request.isself() == 1 ? context.player() : request.search();
  // Shared by the count and the page query, so the page total always fits the rows listed.
  // Parameter 2 appears twice but is bound once.
  const char* filter = " FROM memorial_entries WHERE tag = ?1 AND (?2 = 0 OR uid = ?2)";
  auto count = services.db.prepare(std::string("SELECT COUNT(*)") + filter);
  count.bind(1, static_cast<std::int64_t>(request.tag())).bind(2, static_cast<std::int64_t>(only));
  count.step();
  // Rounds up: 13 entries give (13 + 5) / 6 = 3 pages. With no entries the division gives 0, and
  // max raises it to one empty page.
  const int pages = std::max(1, (static_cast<int>(count.integer(0)) + kEntriesPerPage - 1) / kEntriesPerPage);
  // Newest first, by id. Page 3 skips 12 rows; a page past the end finds none and still succeeds
  // with an empty list.
  auto rows = services.db.prepare(std::string("SELECT id, uid, info, legion, legion_name, ts") + filter +
                                  " ORDER BY id DESC LIMIT ?3 OFFSET ?4");
  rows.bind(1, static_cast<std::int64_t>(request.tag()))
      .bind(2, static_cast<std::int64_t>(only))
      .bind(3, static_cast<std::int64_t>(kEntriesPerPage))
      .bind(4, static_cast<std::int64_t>(request.page() - 1) * kEntriesPerPage);
  while (rows.step()) {
    auto& item = *reply.add_items();
    item.set_id(static_cast<int>(rows.integer(0)));
    item.set_uid(static_cast<Uid>(rows.integer(1)));
    // Looked up per row, at most six times a page, so it shows the current nickname; the legion
    // name is the one stored with the deed. A player without a brief leaves the nickname unset.
    if (const auto brief = playerBrief(services.db, item.uid())) item.set_nickname(brief->nickname);
    item.set_info(rows.text(2));
    item.set_legionid(static_cast<int>(rows.integer(3)));
    item.set_legionname(rows.text(4));
    item.set_ts(static_cast<std::uint32_t>(dateNumber(rows.integer(5))));
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_pagetotal(pages);
  context.reply(reply);
}

}  // namespace

void registerTavernHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetGameAchievementList>(achievementList);
  dispatcher.on<server_pb::ReqGameAchievementModify>(wearAchievement);
  dispatcher.on<server_pb::ReqGetRememberBookList>(memorialBook);
}

}  // namespace cardduel::server
