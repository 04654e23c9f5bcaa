// From the hub to the duel board against the real local server: the demo account logs in, taps
// its way into a leisure match, and the server's bot takes the other seat.

#include "LiveHubFixture.h"

#include "app/scenes/BattleScene.h"

using namespace cardduel;

namespace {

class LiveMatch : public LiveHubFixture {
 protected:
  // The windows the hub may open on arrival stand between the player and the battle button.
  void closeArrivalWindows() {
    waitFor([this] { return shown("layer_sign/day_panel"); }, 3);
    if (hub()->isWindowOpen("SignLayer")) tap("layer_sign/btn_close");
    while (hub()->isWindowOpen("SignCardBoxLayer")) tap("layer_sign_card_box/btn_close");
  }
};

TEST_F(LiveMatch, ALeisureMatchFromTheHubReachesTheDuelBoard) {
  ASSERT_TRUE(logInToHub()) << "the login did not reach the hub";
  closeArrivalWindows();

  ASSERT_TRUE(tap("btnleisure"));
  ASSERT_TRUE(tap("MatchingLayer/btn_xiuxian"));
  ASSERT_TRUE(waitFor([this] {
    auto* label = dynamic_cast<eng::Text*>(Driver::resolve("LMatchingLayer/text_ActionForce"));
    return label && label->getString() != "今日剩余次数0次";
  }, 10)) << "the server's counters never arrived";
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
