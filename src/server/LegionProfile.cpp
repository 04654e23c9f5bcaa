/*
 * Copies the player's legion id, post and legion name into the profile, leaving them unset for a
 * player without a legion, and sets the worn title in either case.
 */
#include "server/LegionProfile.h"

#include "lobby/records.pb.h"
#include "server/Achievements.h"
#include "server/Legions.h"
#include "server/Services.h"

namespace cardduel::server {

void fillLegionFields(Services& services, Uid uid, server_pb::ProtoUserInfo& info) {
  Legions legions(services.db);
  if (const auto member = legions.membership(uid)) {
    info.set_legionid(member->legion);
    info.set_legionpost(member->post);
    if (const auto legion = legions.find(member->legion)) info.set_legionname(legion->name);
  }
  info.set_achievement(wornTitle(services, uid));
}

}  // namespace cardduel::server
