// From the hub to the duel board against the real local server: the demo account logs in, taps
// its way into a leisure match, and the server's bot takes the other seat.
#include <chrono>
#include <thread>

#include "HubFixture.h"
#include "server/ServerHarness.h"

#include "app/scenes/BattleScene.h"
#include "app/utils/Config.h"
#include "engine/ui/CheckBox.h"

using namespace cardduel;

namespace {

class LiveMatch : public HubFixture {
 protected:
  // Steps frames in real time until `done` or the time is up.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      step(1.0 / 30);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  MainScene* hub() { return dynamic_cast<MainScene*>(eng::Director::get().runningScene()); }
  bool typeInto(const std::string& path, const std::string& text) {
    return drive({{"do", "type"}, {"node", path}, {"text", text}}).value("ok", false);
  }
  // The windows the hub may open on arrival stand between the player and the battle button.
  void closeArrivalWindows() {
    waitFor([this] { return shown("layer_sign/day_panel"); }, 3);
    if (hub()->isWindowOpen("SignLayer")) tap("layer_sign/btn_close");
    while (hub()->isWindowOpen("SignCardBoxLayer")) tap("layer_sign_card_box/btn_close");
  }
};

TEST_F(LiveMatch, ALeisureMatchFromTheHubReachesTheDuelBoard) {
  server::testing::ScratchFolder serverData;
  const int httpPort = server::testing::freePort();
  const int tcpPort = server::testing::freePort();
  server::testing::ChildServer server(serverData.path(), httpPort, tcpPort);
  ClientConfig& config = mutableConfig();
  config.host = "127.0.0.1";
  config.httpPort = httpPort;
  config.tcpPort = tcpPort;
  setHubWorld(nullptr);

  App::get().enterScene("LoginScene", {});
  ASSERT_TRUE(waitFor([this] { return shown("layer_login/btnlogin"); }));
  ASSERT_TRUE(typeInto("layer_login/txtusername", "13800000000"));
  ASSERT_TRUE(typeInto("layer_login/txtpasswd", "demo1234"));
  dynamic_cast<eng::CheckBox*>(Driver::resolve("layer_login/CheckBox_3"))->setSelected(true);
  ASSERT_TRUE(tap("layer_login/btnlogin"));
  ASSERT_TRUE(waitFor([this] { return hub() != nullptr; })) << "the login did not reach the hub";
  ASSERT_TRUE(waitFor([] { return !eng::Director::get().inTransition(); }, 3));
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
