// A server with a few real players logged in over loopback, each with its setup done, for the
// social tests.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ServerHarness.h"
#include "server/Catalogue.h"

namespace cardduel::server::testing {

struct Player {
  Uid uid = 0;
  std::string nickname;
  std::unique_ptr<GameClient> client;

  template <pbc::WireMessage Reply, pbc::WireMessage Request>
  Reply ask(const Request& request) {
    client->send(request);
    return client->expect<Reply>();
  }
  // True when nothing more arrives within a short wait.
  bool quiet() { return !client->receive(std::chrono::milliseconds(300)); }
};

class SocialWorld : public ::testing::Test {
 protected:
  SocialWorld();

  // A new account, logged in, named and past the setup, which names its inviter when it has one.
  Player& join(const std::string& nickname, Uid inviter = 0);
  // A new player whose starter cards lie in the collection, out of the deck (a copy in a deck can
  // be neither listed nor given away).
  Player& joinWithLooseCards(const std::string& nickname);
  // A card that every new player owns.
  int starterCard() const { return catalogue.starterDeck().front().card; }
  int cardsOf(Player& player, int card);
  int goldOf(Player& player);
  int diamondsOf(Player& player);

 private:
  ServerSettings clockedSettings();

 protected:

  // Moves the server's clock on.
  void wait(std::int64_t seconds) { now += seconds; }

  ScratchFolder folder;
  CodeInbox inbox;
  std::atomic<std::int64_t> now{1'800'000'000};
  ServerSettings settings = clockedSettings();
  InProcessServer server{settings};
  Catalogue catalogue{resourceFolder()};
  std::vector<std::unique_ptr<Player>> players;
};

}  // namespace cardduel::server::testing
