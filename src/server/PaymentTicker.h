// Credits the orders that the payment service reported paid, with a top-up push to each player
// who is online; run on the network thread with the duels.
#pragma once

namespace cardduel::server {

struct Services;
class SessionDirectory;

void creditPayments(Services& services, SessionDirectory& players);

}  // namespace cardduel::server
