// From the hub to the duel board against the real local server: the demo account logs in, taps
// its way into a leisure match, and the server's bot takes the other seat.

#include "LiveHubFixture.h"

#include "app/scenes/BattleScene.h"

using namespace cardduel;

namespace {

class LiveMatch : public LiveHubFixture {};

TEST_F(LiveMatch, ALeisureMatchFromTheHubReachesTheDuelBoard) {
  ASSERT_TRUE(logInToHub()) << "the login did not reach the hub";
  // The windows the hub may open on arrival stand between the player and the battle button.
  ASSERT_TRUE(closeArrivalWindows());
  ASSERT_TRUE(openLeisureLobby()) << "the server's counters never arrived";
  shot("live_leisure");
  ASSERT_TRUE(tap("LMatchingLayer/btn_match"));
  shot("live_matching");
  ASSERT_TRUE(waitFor([] { return dynamic_cast<BattleScene*>(eng::Director::get().runningScene()) != nullptr; }, 30))
      << "the bot never took the other seat";
  ASSERT_TRUE(waitFor([this] { return shown("BattleScene/img_map_mzone"); }, 10));
  waitFor([] { return false; }, 3);
  shot("live_duel");
}

}  // namespace
