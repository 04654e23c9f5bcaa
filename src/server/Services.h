// What every handler can reach: the state file, the account and player records,
// the catalogue, the clock and the seeded random source.
#pragma once

#include <random>

#include "server/Accounts.h"
#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/Players.h"

namespace cardduel::server {

struct Services {
  Services(Database &database, const Catalogue &cards, Clock time, unsigned seed)
      : db(database),
        catalogue(cards),
        clock(time),
        accounts(database, time),
        players(database, cards, time),
        random(seed) {}

  Database &db;
  const Catalogue &catalogue;
  Clock clock;
  Accounts accounts;
  Players players;
  std::mt19937 random;
};

}  // namespace cardduel::server
