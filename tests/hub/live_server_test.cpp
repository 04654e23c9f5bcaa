// The hub against the real local server: the demo account logs in through the login screen and
// every page of the hub opens on what the server sends.

#include "LiveHubFixture.h"
#include "app/data/CardTables.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"

using namespace cardduel;

namespace {

class LiveHub : public LiveHubFixture {};

TEST_F(LiveHub, TheDemoAccountReachesTheHubAndOpensEveryPage) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  ASSERT_TRUE(logInToHub()) << "the login did not reach the hub";
  shot("live_hub");
  // The login read the shipped card data: the catalogue and the item table are there.
  EXPECT_EQ(cardTables().catalogueIds().size(), 85u);
  EXPECT_NE(cardTables().card(1), nullptr);

  // The sign-in window may have opened on arrival; closing it frees its slot.
  if (waitFor([this] { return shown("layer_sign/day_panel"); }, 3)) shot("live_sign");
  ASSERT_TRUE(closeArrivalWindows());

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

TEST_F(LiveHub, DeletingTheAccountEndsAtTheLoginAndTheAccountIsGone) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  ASSERT_TRUE(logInToHub()) << "the login did not reach the hub";
  ASSERT_TRUE(closeArrivalWindows());
  ASSERT_TRUE(tap("layer_top/img_avatar"));
  // The page's controls work once the profile reply has filled it.
  ASSERT_TRUE(waitFor([] {
    auto* uid = dynamic_cast<eng::Text*>(Driver::resolve("layer_userinfo/uidtxt"));
    return uid && !uid->getString().empty();
  }));
  ASSERT_TRUE(tap("layer_userinfo/btnset"));
  ASSERT_TRUE(tap("layer_userinfo/btn_account_delete"));
  ASSERT_TRUE(tap("layer_userinfo/btn_enter_delete"));
  // The account service and then the game server must both accept: the first asks for the token.
  ASSERT_TRUE(waitFor([] { return eng::Director::get().runningScene()->sceneName() == "LoginScene"; }))
      << "the deletion did not end at the login";
  EXPECT_EQ(eng::Preferences::get().getString("rememberuserGuser"), "");

  ASSERT_TRUE(waitFor([this] { return shown("layer_login/btnlogin"); }));
  ASSERT_TRUE(submitLogin());
  EXPECT_TRUE(waitFor([this] { return shown("layer_tip/txttip"); }, 10)) << "a deleted account cannot log in";
  EXPECT_EQ(hub(), nullptr);
}

}  // namespace
