// The wire's message ids under the app's namespace: MSG_<Class> for the lobby and the duel
// classes by their own names, so screens and the session write them as the protocol names them.
#pragma once

#include "app/pbc/MessageIds.h"

namespace cardduel {

#define CD_LOBBY_MESSAGE(name) using pbc::MSG_##name;
#define CD_DUEL_REQUEST(name, id) using pbc::duel::name;
#define CD_DUEL_REPORT(name, id) using pbc::duel::name;
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT

}  // namespace cardduel
