// The hub against the real local server: the demo account logs in through the login screen and
// every page of the hub opens on what the server sends.
#include <chrono>
#include <thread>

#include "HubFixture.h"
#include "server/ServerHarness.h"

#include "app/utils/Config.h"
#include "engine/core/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"

using namespace cardduel;

namespace {

class LiveHub : public HubFixture {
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
};

TEST_F(LiveHub, TheDemoAccountReachesTheHubAndOpensEveryPage) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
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
  ASSERT_TRUE(waitFor([this] { return !eng::Director::get().inTransition(); }, 3));
  shot("live_hub");

  // The sign-in window may have opened on arrival; closing it frees its slot.
  waitFor([this] { return shown("layer_sign/day_panel"); }, 3);
  if (hub()->isWindowOpen("SignLayer")) {
    shot("live_sign");
    ASSERT_TRUE(tap("layer_sign/btn_close"));
  }
  while (hub()->isWindowOpen("SignCardBoxLayer")) ASSERT_TRUE(tap("layer_sign_card_box/btn_close"));

  ASSERT_TRUE(tap("btn_more"));
  ASSERT_TRUE(tap("btnsign"));
  ASSERT_TRUE(waitFor([this] { return shown("layer_sign/day_panel"); })) << "no sign-in list";
  ASSERT_TRUE(tap("layer_sign/btn_close"));

  ASSERT_TRUE(tap("btn_more"));
  ASSERT_TRUE(tap("btnmail"));
  ASSERT_TRUE(hub()->isWindowOpen("MailLayer"));
  waitFor([] { return false; }, 1);
  shot("live_mail");
  ASSERT_TRUE(tap("Layer_mail/btn_close"));

  ASSERT_TRUE(tap("btn_more"));
  ASSERT_TRUE(tap("btnnotice"));
  ASSERT_TRUE(hub()->isWindowOpen("LoginNoticeLayer"));
  waitFor([] { return false; }, 1);
  shot("live_notice");
  ASSERT_TRUE(tap("layer_system_notice/btn_close"));

  ASSERT_TRUE(tap("layer_top/img_avatar"));
  ASSERT_TRUE(hub()->isWindowOpen("UserInfoLayer"));
  ASSERT_TRUE(waitFor([this] { return shown("layer_userinfo/btnset"); }));
  waitFor([] { return false; }, 1);
  shot("live_profile");
  ASSERT_TRUE(tap("layer_userinfo/btnclose"));
  EXPECT_FALSE(hub()->isWindowOpen("UserInfoLayer"));
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

}  // namespace
