// Time for the duels: pairs waiting players, lets the bots think and the questions run out,
// and sends each online player what its duels produced.
#pragma once

namespace cardduel::server {

struct Services;
class SessionDirectory;

inline constexpr int kDuelTickMs = 100;

void tickDuels(Services& services, SessionDirectory& players, int elapsedMs);

}  // namespace cardduel::server
