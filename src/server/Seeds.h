// The world a fresh state file starts with: announcements, gift codes and the demo account; and
// what every new player is given on first login.
#pragma once

#include <string>

#include "server/Accounts.h"

namespace cardduel::server {

struct Services;

// The demo account's login, a setting of the server.
struct DemoAccount {
  std::string phone;
  std::string password;
};

// Adds what is missing; running it again on a seeded file changes nothing.
void seedWorld(Services& services, const DemoAccount& demo);

// The game state of an account that logs in for the first time: currencies, the starter deck and a
// welcome mail. Runs inside the caller's transaction.
void startNewPlayer(Services& services, Uid uid);

}  // namespace cardduel::server
