// The seven-day sign-in: a week that starts on the player's first day and starts again after its
// seventh; each day's reward can be claimed from that day on until the week ends.
#pragma once

#include <vector>

#include "server/Accounts.h"
#include "server/Grants.h"

namespace server_pb {
class RspGetSevenSignInList;
}

namespace cardduel::server {

struct Services;

inline constexpr int kSignInDays = 7;

// The rewards of a day, 1 to 7.
const std::vector<Grant>& signInRewards(int day);

void writeSignInCalendar(Services& services, Uid uid, server_pb::RspGetSevenSignInList& reply);
// True when a day up to today is unclaimed.
bool canSignIn(Services& services, Uid uid);
// The rewards given for the earliest unclaimed day up to today; none when there is no such day.
std::optional<std::vector<Grant>> claimSignIn(Services& services, Uid uid);

}  // namespace cardduel::server
