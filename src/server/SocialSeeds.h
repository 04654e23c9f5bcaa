// The other players of a fresh world: seeded players with their legions, friends' news and offers on
// the trading post, so that a lone player finds no social screen empty.
#pragma once

#include "server/Accounts.h"

namespace cardduel::server {

struct Services;

// Runs inside the caller's transaction; on a world that has them already it changes nothing.
void seedSocialWorld(Services& services);
// A seeded player's private greeting to a player who opens the chat for the first time.
void greetNewcomer(Services& services, Uid uid);

}  // namespace cardduel::server
