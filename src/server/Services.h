// What every handler can reach: the state file, the account and player records, the catalogue, the
// clock, the seeded random source, the way out for SMS codes and the duels.
#pragma once

#include <functional>
#include <random>
#include <string_view>

#include "server/Accounts.h"
#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/Players.h"
#include "server/duel/MatchService.h"

namespace cardduel::server {

// Where SMS codes go in place of a phone: the console, or a test.
using CodeSender = std::function<void(std::string_view phone, int purpose, std::string_view code)>;

struct Services {
  Services(Database& database, const Catalogue& cards, Clock time, unsigned seed, CodeSender codes)
      : db(database),
        catalogue(cards),
        clock(time),
        accounts(database, time),
        players(database, cards, time),
        random(seed),
        sendCode(std::move(codes)),
        duels(cards.records(), seed) {}

  Database& db;
  const Catalogue& catalogue;
  Clock clock;
  Accounts accounts;
  Players players;
  std::mt19937 random;
  CodeSender sendCode;
  referee::MatchService duels;  // the queues and running duels; they live in memory only
};

}  // namespace cardduel::server
