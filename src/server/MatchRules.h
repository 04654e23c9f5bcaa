// What the match handlers share with the other features: the daily leisure allowance and the
// joining of a mode's queue.
#pragma once

#include "server/Accounts.h"
#include "server/duel/MatchQueue.h"

namespace server_pb {
class RelaxMatchInfo;
}

namespace cardduel::server {

struct Services;

inline constexpr int kDailyLeisureMatches = 20;

// Today's leisure matches left (UTC days), never below zero.
int leisureLeft(Services& services, Uid uid);
void fillLeisureCounters(Services& services, Uid uid, server_pb::RelaxMatchInfo& info);

// Queues the player with its current deck: the wire's result code (already waiting or in a duel
// is refused).
int joinMatch(Services& services, Uid uid, referee::MatchMode mode);

}  // namespace cardduel::server
