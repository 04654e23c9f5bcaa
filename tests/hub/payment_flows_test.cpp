// The ways to pay, each on its simulated host against the real local server: the player picks a
// diamond package in the mall and approves, on the phone's own screen or, at a desktop, on the
// phone that scans the payment code; only the server's top-up push credits the diamonds.
#include <httplib.h>

#include "LiveHubFixture.h"
#include "app/domain/User.h"
#include "app/utils/PushCenter.h"
#include "lobby/topup_draw.pb.h"
#include "engine/core/Log.h"
#include "engine/host/PhoneHost.h"

using namespace cardduel;

namespace {

// The platform in the configuration and the installed host are both global and are switched
// together. The tests measure a payment by the diamond balance in user().zs, read before the
// purchase and compared after it.
class PaymentFlows : public LiveHubFixture {
 protected:
  // Puts the desktop platform and host back, since a test that follows in the same process would
  // otherwise inherit the phone. The base class tears down last.
  void TearDown() override {
    mutableConfig().platform = Platform::Desktop;
    eng::installHost(eng::makeHost(eng::HostKind::Desktop));
    LiveHubFixture::TearDown();
  }
  // A fresh simulated phone of that kind, reporting payments to the server about to start.
  void onPhone(eng::HostKind kind) {
    // A kind other than Ios counts as Android here. The platform and the host have to agree,
    // because the payment route the player sees depends on the phone; call this before the login.
    mutableConfig().platform = kind == eng::HostKind::Ios ? Platform::Ios : Platform::Android;
    eng::installHost(std::make_unique<eng::PhoneHost>(kind));
  }
  // Stops at the first step that fails and returns false. The final wait is for a package's buy
  // button, so a caller can tap it at once.
  bool openTopUpTab() {
    if (!closeArrivalWindows()) return false;
    if (!tap("btnshop") || !tap("tab_2/hit_button")) return false;
    return waitFor([this] { return shown("layout_gift_dz_item/buy_btn"); });
  }
  // Approves on the phone's sheet and waits for the credit, which the top-up push announces
  // with its box; nothing is credited before the approval.
  bool approveAndCredit(int before) {
    if (!waitFor([this] { return shown("host_sheet/btn_approve"); })) return false;
    // A condition that is never true turns the wait into a pause of half a second. A credit given
    // too early has that time to arrive and be caught by the balance check that follows.
    waitFor([] { return false; }, 0.5);
    if (user().zs != before) return false;
    if (!tap("host_sheet/btn_approve")) return false;
    // Both signs are needed: the balance has grown and the box of the top-up push is up. The
    // balance alone would not show that the push came.
    return waitFor([before] { return user().zs > before; }) && waitFor([this] { return toppedUp(); });
  }
  // Compares the whole text, so another tip in the same box does not count; a box that is not
  // there gives false.
  bool toppedUp() {
    auto* text = dynamic_cast<eng::Text*>(Driver::resolve("layer_tip/txttip"));
    return text && text->getString() == "充值成功!";
  }
};

TEST_F(PaymentFlows, AlipayAndWechatPayOnAnAndroidPhone) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  onPhone(eng::HostKind::Android);
  ASSERT_TRUE(logInToHub());
  // Gives the Android host the HTTP base of the local server for its payments. The iOS test makes
  // no such call.
  eng::host().setPaymentService(config().httpBase());
  ASSERT_TRUE(openTopUpTab());

  int before = user().zs;
  ASSERT_TRUE(tap("layout_gift_dz_item/buy_btn"));
  ASSERT_TRUE(tap("layer_payment/btn_ali"));
  ASSERT_TRUE(approveAndCredit(before)) << "the Alipay scan was not credited";
  EXPECT_FALSE(shown("layer_payment")) << "the sheet closes once the Alipay link opens";
  // The first success box is closed before the second purchase. Left open, it would satisfy the
  // wait for the second payment's box.
  ASSERT_TRUE(waitFor([this] { return shown("btnok_0"); }));
  ASSERT_TRUE(tap("btnok_0"));

  // Read again after the first credit. Compared with the old balance, the second payment would
  // seem credited before it was made.
  before = user().zs;
  ASSERT_TRUE(tap("layout_gift_dz_item/buy_btn"));
  ASSERT_TRUE(tap("layer_payment/btn_wx"));
  ASSERT_TRUE(approveAndCredit(before)) << "the WeChat payment was not credited";
  EXPECT_TRUE(shown("layer_payment")) << "the sheet stays open after WeChat Pay";
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

TEST_F(PaymentFlows, TheAppStoreOnAnIosPhone) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  onPhone(eng::HostKind::Ios);
  ASSERT_TRUE(logInToHub());
  ASSERT_TRUE(openTopUpTab());
  const int before = user().zs;
  ASSERT_TRUE(tap("layout_gift_dz_item/buy_btn"));
  // On iOS a box asking about the price comes between the buy button and the store's sheet.
  ASSERT_TRUE(waitFor([this] { return shown("btnok"); })) << "no confirmation of the price";
  EXPECT_FALSE(shown("layer_payment")) << "iOS pays through the store, not the sheet";
  ASSERT_TRUE(tap("btnok"));
  ASSERT_TRUE(approveAndCredit(before)) << "the store purchase was not credited";
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

TEST_F(PaymentFlows, TheTopUpScreensWechatButtonPaysTheChosenPackage) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  onPhone(eng::HostKind::Android);
  ASSERT_TRUE(logInToHub());
  eng::host().setPaymentService(config().httpBase());
  ASSERT_TRUE(closeArrivalWindows());
  // Opens the screen by a driver command, not through the mall's tabs. A reply without "ok" counts
  // as a failure.
  ASSERT_TRUE(drive({{"do", "open"}, {"screen", "DiamondShopLayer"}}).value("ok", false));
  ASSERT_TRUE(waitFor([this] { return shown("left_item/buy_btn"); }));
  const int before = user().zs;
  ASSERT_TRUE(tap("left_item/buy_btn"));
  ASSERT_TRUE(tap("layer_diamond_recharge/btn_wx"));
  ASSERT_TRUE(approveAndCredit(before)) << "the WeChat payment of the chosen package was not credited";
  const auto* phone = dynamic_cast<eng::PhoneHost*>(&eng::host());
  ASSERT_NE(phone, nullptr);
  // The last report shows which route the payment took; the balance alone could not tell WeChat
  // from Alipay.
  EXPECT_EQ(phone->record().reportedPayments.back(), "/pay/wechat");
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

TEST_F(PaymentFlows, AlipayAtADesktopPaidByThePhoneThatScansTheCode) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  ASSERT_TRUE(logInToHub());
  std::string qrCode;
  // The address of this variable is the listener's tag; its value plays no part. The same address
  // later removes the listener.
  const int owner = 0;
  PushCenter::get().addListener(Event<server_pb::RspGetQrCode>{"GetQrCode"},
                                [&qrCode](const server_pb::RspGetQrCode& reply) { qrCode = reply.qrcode(); }, &owner);
  ASSERT_TRUE(openTopUpTab());
  const int before = user().zs;
  ASSERT_TRUE(tap("layout_gift_dz_item/buy_btn"));
  ASSERT_TRUE(tap("layer_payment/btn_ali"));
  ASSERT_TRUE(waitFor([&qrCode] { return !qrCode.empty(); })) << "no payment code";
  PushCenter::get().removeListenersByTag(&owner);
  // A short pause again, so that a credit given for merely issuing the code would show up in the
  // next check.
  waitFor([] { return false; }, 0.5);
  EXPECT_EQ(user().zs, before) << "nothing is credited before the payment";

  // Plays the scanning phone: it sends the code straight to the local server's HTTP port, outside
  // the game client's own connection.
  httplib::Client phone("127.0.0.1", config().httpPort);
  const auto paid = phone.Post("/pay/alipay", nlohmann::json{{"qrcode", qrCode}}.dump(), "application/json");
  // The result is false when no response came at all, so it is tested before the body is read.
  ASSERT_TRUE(paid);
  // This is the code inside the JSON body, which is separate from the HTTP status.
  EXPECT_EQ(nlohmann::json::parse(paid->body)["code"], 200);
  ASSERT_TRUE(waitFor([before] { return user().zs > before; })) << "the paid order was not credited";
  EXPECT_TRUE(waitFor([this] { return toppedUp(); })) << "the credit came without the top-up push";
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

}  // namespace
