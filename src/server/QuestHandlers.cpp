// The task lists and their claims, and the noble level with its progress.
#include <cmath>

#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Nobles.h"
#include "server/Quests.h"
#include "server/SecretBook.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// The list replies are separate message types with the same items and result setters, so one
// template fills them all, in the order Quests::list returns.
template <class Reply>
void replyWithList(Context& context, QuestKind kind) {
  Reply reply;
  for (const auto& quest : Quests(context.services().db).list(context.player(), kind, context.services().clock())) {
    auto& item = *reply.add_items();
    item.set_id(quest.id);
    item.set_name(quest.name);
    item.set_info(quest.info);
    item.set_total(quest.total);
    item.set_progress(quest.progress);
    item.set_stat(static_cast<int>(quest.state));
    item.set_liveness(quest.liveness);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// The season book's experience comes from the daily tasks: a claimed one adds its activity points.
void addBookExperience(Context& context, int questId) {
  auto& services = context.services();
  // Looks the task up again to learn its liveness. Its state is not checked here, so this must run
  // only after a successful claim, or points would be added without one. Claiming quest 102 adds
  // 20.
  const auto quests = Quests(services.db).list(context.player(), QuestKind::daily, services.clock());
  for (const QuestStatus& quest : quests)
    if (quest.id == questId && quest.liveness > 0)
      SecretBook(services.db, services.players, services.clock).addExp(context.player(), quest.liveness);
}

// The caller names Reply, while Request is deduced from the argument.
template <class Reply, class Request>
void replyWithClaim(Context& context, QuestKind kind, const Request& request) {
  Reply reply;
  // The claim has to come before the book is credited, since its result is what stops a second
  // request in the same period: that one gets ERROR_STATEERROR and adds nothing. Weekly and season
  // claims leave the book as it is.
  reply.set_result(Quests(context.services().db).claim(context.player(), kind, request.id(), context.services().clock()));
  if (kind == QuestKind::daily && reply.result() == server_pb::ERROR_SUCCESS) addBookExperience(context, request.id());
  context.reply(reply);
}

void nobleLevel(Context& context, const server_pb::ReqGetNobleList&) {
  const NobleStanding standing = nobleStanding(Nobles(context.services().db).total(context.player()));
  server_pb::RspGetNobleList reply;
  reply.set_vip(standing.vip);
  reply.set_process(standing.percent);
  // Rounded up so that a remainder of 0.2 is sent as 1, not as 0 while the next level is still out
  // of reach.
  reply.set_next(static_cast<int>(std::ceil(standing.toNext)));
  // The items carry just the level numbers, from 1 to the number of thresholds.
  for (std::size_t level = 1; level <= kNobleThresholds.size(); ++level) reply.add_items()->set_vip(static_cast<int>(level));
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

// A handler receives only the context and the request, so each lambda supplies the task kind and
// the reply type that belong to its request type. The three have to name the same kind.
void registerQuestHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetDailyQuestList>(
      [](Context& c, const server_pb::ReqGetDailyQuestList&) { replyWithList<server_pb::RspGetDailyQuestList>(c, QuestKind::daily); });
  dispatcher.on<server_pb::ReqGetWeeklyQuestList>(
      [](Context& c, const server_pb::ReqGetWeeklyQuestList&) { replyWithList<server_pb::RspGetWeeklyQuestList>(c, QuestKind::weekly); });
  dispatcher.on<server_pb::ReqGetSeasonQuestList>(
      [](Context& c, const server_pb::ReqGetSeasonQuestList&) { replyWithList<server_pb::RspGetSeasonQuestList>(c, QuestKind::season); });
  dispatcher.on<server_pb::ReqGetDailyQuestBonus>([](Context& c, const server_pb::ReqGetDailyQuestBonus& r) {
    replyWithClaim<server_pb::RspGetDailyQuestBonus>(c, QuestKind::daily, r);
  });
  dispatcher.on<server_pb::ReqGetWeeklyQuestBonus>([](Context& c, const server_pb::ReqGetWeeklyQuestBonus& r) {
    replyWithClaim<server_pb::RspGetWeeklyQuestBonus>(c, QuestKind::weekly, r);
  });
  dispatcher.on<server_pb::ReqGetSeasonQuestBonus>([](Context& c, const server_pb::ReqGetSeasonQuestBonus& r) {
    replyWithClaim<server_pb::RspGetSeasonQuestBonus>(c, QuestKind::season, r);
  });
  dispatcher.on<server_pb::ReqGetNobleList>(nobleLevel);
}

}  // namespace cardduel::server
