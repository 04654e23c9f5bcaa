// The legion race entry of the duel lobby: whether the player is enrolled this week, whether
// enrolment and the race are open, the legions' standings, and the enrolment itself.
#include "lobby/enums.pb.h"
#include "lobby/legion.pb.h"
#include "server/Database.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/LegionRace.h"
#include "server/Legions.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kStandingsSize = 10;

// A player outside any legion still reads the week's state; only the enrolment needs a legion.
void raceInfo(Context& context, const server_pb::ReqGetLegionRaceInfo&) {
  auto& services = context.services();
  const std::int64_t now = services.clock();
  const RaceWeek week = raceWeekAt(now);
  const auto member = Legions(services.db).membership(context.player());
  server_pb::RspGetLegionRaceInfo reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_isenroll(member && raceEnrolled(services.db, context.player(), now));
  reply.set_isenrollopen(week.enrolOpen);
  reply.set_israceopen(week.raceOpen);
  reply.set_myrank(0);
  auto legions = services.db.prepare("SELECT id, name, record, avatar FROM legions ORDER BY record DESC, id");
  for (int rank = 1; legions.step(); ++rank) {
    const int id = static_cast<int>(legions.integer(0));
    if (member && id == member->legion) reply.set_myrank(rank);
    if (rank > kStandingsSize) continue;
    auto& item = *reply.add_ranks();
    item.set_rank(rank);
    item.set_legionid(id);
    item.set_legionname(legions.text(1));
    item.set_record(static_cast<int>(legions.integer(2)));
    item.set_avatarid(static_cast<int>(legions.integer(3)));
  }
  context.reply(reply);
}

int enrol(Services& services, Uid uid) {
  const std::int64_t now = services.clock();
  const auto member = Legions(services.db).membership(uid);
  if (!member) return server_pb::ERROR_NOTINLEGION;
  if (!raceWeekAt(now).enrolOpen) return server_pb::ERROR_LEGIONRACEENROLLNOTOPEN;
  if (raceEnrolled(services.db, uid, now)) return server_pb::ERROR_LEGIONRACEISENROLL;
  enrolInRace(services.db, uid, member->legion, now);
  return server_pb::ERROR_SUCCESS;
}

void raceEnroll(Context& context, const server_pb::ReqLegionRaceEnroll&) {
  server_pb::RspLegionRaceEnroll reply;
  reply.set_result(enrol(context.services(), context.player()));
  context.reply(reply);
}

}  // namespace

void registerLegionRaceHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetLegionRaceInfo>(raceInfo);
  dispatcher.on<server_pb::ReqLegionRaceEnroll>(raceEnroll);
}

}  // namespace cardduel::server
