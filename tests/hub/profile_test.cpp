// The profile page: filled from the profile on its reply, the five switches, the music switch
// that stays off across a return to the foreground, rename checks, gift codes and deletion.
#include "HubFixture.h"

#include "app/layer/hub/UserInfoLayer.h"
#include "app/utils/Sound.h"
#include "engine/audio/Audio.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"

using namespace cardduel;

namespace {

// "(none)" stands for a missing node and differs from an empty text, so the check that a title is
// "" still fails if its label is gone.
std::string text(const std::string& path) {
  auto* node = dynamic_cast<eng::Text*>(Driver::resolve(path));
  return node ? node->getString() : "(none)";
}

class ProfileTest : public HubFixture {
 protected:
  // Brings the page to its filled state: settings first, then the hub, the tap on the avatar and
  // the profile reply. It can return null, when the parent is not the expected window, so callers
  // that use the page should check it.
  UserInfoLayer* open() {
    // Preferences outlive a single test. Emptying the four switches keeps a value toggled by one
    // test from changing the next.
    for (const auto& sw : {settings::kMusic, settings::kEffects, settings::kVibrate, settings::kScreenShake})
      eng::Preferences::get().setString(sw, "");
    eng::Preferences::get().setString(settings::kHideCardEffect, "1");
    hub = enter("");
    EXPECT_TRUE(tap("layer_top/img_avatar"));
    EXPECT_TRUE(hub->isWindowOpen("UserInfoLayer"));
    // The reply carries nothing but its result code, so the texts on the page come from the
    // profile the fixture already holds.
    server_pb::RspGetUserInfo reply;
    reply.set_result(200);
    world->deliver(pbc::MSG_RspGetUserInfo, reply);
    step(0.1);
    return dynamic_cast<UserInfoLayer*>(Driver::resolve("layer_userinfo")->getParent());
  }
  // Returns void because a fatal assertion needs that. Such a failure ends this helper alone; the
  // calling test goes on.
  void type(const std::string& path, const std::string& value) {
    auto* box = dynamic_cast<eng::EditBox*>(Driver::resolve(path));
    ASSERT_TRUE(box) << path;
    box->setText(value);
  }
  // Null until open() has run.
  MainScene* hub = nullptr;
};

TEST_F(ProfileTest, TheReplyFillsThePage) {
  auto* page = open();
  ASSERT_TRUE(page);
  // Opening the page sends one profile request, before any reply is delivered.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetUserInfo), 1);
  EXPECT_EQ(text("layer_userinfo/txtuname"), "星野旅人");
  // The uid and the noble level stand alone; their words are the layout's own labels.
  EXPECT_EQ(text("layer_userinfo/uidtxt"), "1001");
  EXPECT_EQ(text("layer_userinfo/txtpr"), "2");
  EXPECT_EQ(text("layer_userinfo/txtchengjiu"), "") << "the title as the profile holds it";
  EXPECT_EQ(text("layer_userinfo/goldprocess"), "12.34%");
  EXPECT_EQ(text("layer_userinfo/coinprocess"), "0%");
  // Without a legion the name and the post fall back on fixed words instead of staying blank.
  EXPECT_EQ(text("layer_userinfo/txtarm"), "暂无军团");
  EXPECT_EQ(text("layer_userinfo/txttile"), "暂无职位");
  // back() is a single byte, so this compares the closing byte of the rank text with the closing
  // byte of 级.
  EXPECT_EQ(UserInfoLayer::getDuanWeiStr(11).back(), std::string("级").back());
  EXPECT_FALSE(shown("layer_userinfo/btnchangephone"));
  shot("hub_profile");
  EXPECT_FALSE(hub->openWindow("UserInfoLayer")) << "one profile page";
  ASSERT_TRUE(tap("layer_userinfo/btnclose"));
  EXPECT_FALSE(hub->isWindowOpen("UserInfoLayer"));
}

TEST_F(ProfileTest, SwitchesReadUnsetAsOnAndMusicOffStaysOffInTheForeground) {
  auto* page = open();
  // State 0 is on. Switch 0 was emptied by open() and reads as 0, while switch 4 had "1" stored
  // and reads as 1.
  EXPECT_EQ(page->switchState(0), 0);
  EXPECT_EQ(page->switchState(4), 1);
  ASSERT_TRUE(tap("layer_userinfo/btnset"));
  shot("hub_settings");
  // The unset switch counts as on, so the first tap stores "1" for off. The second tap stores "0",
  // not an empty string.
  ASSERT_TRUE(tap("layer_userinfo/btnon"));
  EXPECT_EQ(eng::Preferences::get().getString(settings::kMusic), "1");
  // Coming back to the foreground is where music would resume, so the stored "1" has to hold it
  // back.
  App::get().onEnterBackground();
  App::get().onEnterForeground();
  EXPECT_FALSE(eng::Audio::get().isMusicPlaying());
  ASSERT_TRUE(tap("layer_userinfo/btnon"));
  EXPECT_EQ(eng::Preferences::get().getString(settings::kMusic), "0");
  ASSERT_TRUE(tap("layer_userinfo/btnon_hide_card_group"));
  EXPECT_EQ(eng::Preferences::get().getString(settings::kHideCardEffect), "0");
}

TEST_F(ProfileTest, RenameAndGiftCodeChecksComeBeforeAnyRequest) {
  open();
  ASSERT_TRUE(tap("layer_userinfo/btn_change_name"));
  // Nine characters are over the limit, and the box appears without a request.
  type("layer_userinfo/change_name_panel/txtfieldname", "一二三四五六七八九");
  ASSERT_TRUE(tap("layer_userinfo/change_name_panel/btnchange"));
  EXPECT_EQ(text("layer_tip/txttip"), "名字长度超过范围");
  ASSERT_TRUE(tap("layer_tip/btnok_0"));
  // 98 diamonds are refused and 99 are enough, which puts the price at 99. The two values test
  // both sides of that limit.
  world->player.zs = 98;
  type("layer_userinfo/change_name_panel/txtfieldname", "新名字");
  ASSERT_TRUE(tap("layer_userinfo/change_name_panel/btnchange"));
  EXPECT_EQ(text("layer_tip/txttip"), "钻石不足");
  ASSERT_TRUE(tap("layer_tip/btnok_0"));
  world->player.zs = 99;
  // The name is not typed again, so the refusal for lack of diamonds has left the field as it was.
  ASSERT_TRUE(tap("layer_userinfo/change_name_panel/btnchange"));
  // A count of one also shows that the two refused attempts sent nothing.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqModifyUserNickname), 1);
  ASSERT_TRUE(tap("layer_userinfo/btn_close_changename_panel"));

  ASSERT_TRUE(tap("layer_userinfo/btnset"));
  // The code field is still empty here, and the check answers on the spot.
  ASSERT_TRUE(tap("layer_userinfo/set_panel/btnchange"));
  EXPECT_EQ(text("layer_tip/txttip"), "请输入兑换码");
  ASSERT_TRUE(tap("layer_tip/btnok_0"));
  type("layer_userinfo/set_panel/txtcode", "GIFT2024");
  ASSERT_TRUE(tap("layer_userinfo/set_panel/btnchange"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetExchangeCodeBonus), 1);
  auto* code = dynamic_cast<eng::EditBox*>(Driver::resolve("layer_userinfo/set_panel/txtcode"));
  ASSERT_TRUE(code);
  // No reply has been delivered, so it is sending the request that clears the field.
  EXPECT_EQ(code->getText(), "");
}

TEST_F(ProfileTest, LoggingOutSignsOutOfThePlatformOnceAndEndsTheSession) {
  open();
  ASSERT_TRUE(tap("layer_userinfo/btnset"));
  ASSERT_TRUE(tap("layer_userinfo/btnbacks"));
  EXPECT_EQ(world->platformSignOuts, 1);
  EXPECT_EQ(world->logOuts, 1);
}

TEST_F(ProfileTest, DeletionIsRefusedToALeaderAndEndsOnlyAfterBothReplies) {
  // Post 1 is the leader's. It is read at the tap on delete: setting it to 0 later lets the same
  // open page go on.
  world->legionPost = 1;
  open();
  ASSERT_TRUE(tap("layer_userinfo/btnset"));
  ASSERT_TRUE(tap("layer_userinfo/btn_account_delete"));
  EXPECT_FALSE(shown("layer_userinfo/delete_account_panel"));
  ASSERT_TRUE(tap("layer_tip/btnok_0"));
  world->legionPost = 0;
  ASSERT_TRUE(tap("layer_userinfo/btn_account_delete"));
  ASSERT_TRUE(tap("layer_userinfo/btn_enter_delete"));
  // The fixture keeps the callback that waits for the account service. The test then calls it by
  // hand with no reply, a refusal and a success.
  ASSERT_TRUE(world->deletion);
  world->deletion(std::nullopt);
  EXPECT_FALSE(isLoadingShown()) << "no reply at all still takes the spinner down";
  // A refusal stops the chain: the game server is not asked and the platform stays signed in.
  world->deletion(500);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqDeleteAccountInfo), 0);
  ASSERT_TRUE(tap("layer_tip/btnok_0"));
  EXPECT_EQ(world->platformSignOuts, 0);
  // Acceptance sends the game server its own deletion request and signs out of the platform. The
  // session lasts until that second reply.
  world->deletion(200);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqDeleteAccountInfo), 1);
  EXPECT_EQ(world->platformSignOuts, 1) << "the account service's deletion signs out of the outside platform";
  server_pb::RspDeleteAccountInfo done;
  done.set_result(200);
  world->deliver(pbc::MSG_RspDeleteAccountInfo, done);
  EXPECT_EQ(world->logOuts, 1);
  EXPECT_EQ(world->platformSignOuts, 1) << "and only once";
  // The finished deletion also switches off the remembered login.
  EXPECT_EQ(eng::Preferences::get().getString("rememberusercheck"), "0");
}

}  // namespace
