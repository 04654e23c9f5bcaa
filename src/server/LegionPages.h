// What the legion pages read: the brief information with the latest news, a page of news and the
// full information with the members; and the rules shared by the legion handlers.
#pragma once

#include "lobby/enums.pb.h"
#include "server/Dispatcher.h"
#include "server/Legions.h"
#include "server/Services.h"

namespace server_pb {
class RspGetLegionBriefInfo;
class RspGetLegionNews;
class RspGetLegionInfo;
}  // namespace server_pb

namespace cardduel::server {

// The diamond price of a rename or a new flag, which the brief information reports as `expend`.
inline constexpr int kLegionEditDiamonds = 200;
inline constexpr int kLegionFlagCount = 8;
// Experience a legion needs for each level.
inline constexpr int kLegionExpPerLevel = 1000;

bool validLegionFlag(int flag);

// The sender's membership; without one, answers the request with the not-in-a-legion result.
template <class Reply>
std::optional<Membership> requireMember(Context& context, Reply& reply) {
  auto member = Legions(context.services().db).membership(context.player());
  if (!member) {
    reply.set_result(server_pb::ERROR_NOTINLEGION);
    context.reply(reply);
  }
  return member;
}

void fillBriefInfo(Services& services, Legions& legions, int legion, int post, server_pb::RspGetLegionBriefInfo& reply);
// Pages count from 1; a page past the end is empty.
void fillNewsPage(Services& services, int legion, int page, server_pb::RspGetLegionNews& reply);
void fillLegionInfo(Context& context, Legions& legions, int legion, int post, server_pb::RspGetLegionInfo& reply);

// The supply depot and the race.
void registerLegionDepotHandlers(Dispatcher& dispatcher);

}  // namespace cardduel::server
