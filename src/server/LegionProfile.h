// The legion and the worn achievement title as the player's profile carries them.
#pragma once

#include "server/Accounts.h"

namespace server_pb {
class ProtoUserInfo;
}

namespace cardduel::server {

struct Services;

void fillLegionFields(Services& services, Uid uid, server_pb::ProtoUserInfo& info);

}  // namespace cardduel::server
