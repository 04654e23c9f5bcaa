// The other players of a fresh world: seeded players with their legions, friends' news and offers on
// the trading post, so that a lone player finds no social screen empty.
#pragma once

namespace cardduel::server {

struct Services;

// Runs inside the caller's transaction; on a world that has them already it changes nothing.
void seedSocialWorld(Services& services);

}  // namespace cardduel::server
