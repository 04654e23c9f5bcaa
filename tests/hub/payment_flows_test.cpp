// The three ways to pay, each on its simulated phone against the real local server: the player
// picks a diamond package in the mall, approves on the phone's own screen, and the server's push
// credits the diamonds.

#include "LiveHubFixture.h"
#include "app/domain/User.h"
#include "engine/core/Log.h"
#include "engine/host/PhoneHost.h"

using namespace cardduel;

namespace {

class PaymentFlows : public LiveHubFixture {
 protected:
  void TearDown() override {
    mutableConfig().platform = Platform::Desktop;
    eng::installHost(eng::makeHost(eng::HostKind::Desktop));
    LiveHubFixture::TearDown();
  }
  // A fresh simulated phone of that kind, reporting payments to the server about to start.
  void onPhone(eng::HostKind kind) {
    mutableConfig().platform = kind == eng::HostKind::Ios ? Platform::Ios : Platform::Android;
    eng::installHost(std::make_unique<eng::PhoneHost>(kind));
  }
  bool openTopUpTab() {
    waitFor([this] { return shown("layer_sign/day_panel"); }, 3);
    if (hub()->isWindowOpen("SignLayer") && !tap("layer_sign/btn_close")) return false;
    if (!tap("btnshop") || !tap("tab_2/hit_button")) return false;
    return waitFor([this] { return shown("layout_gift_dz_item/buy_btn"); });
  }
  // Approves on the phone's sheet and waits for the credit.
  bool approveAndCredit(int before) {
    if (!waitFor([this] { return shown("host_sheet/btn_approve"); })) return false;
    if (!tap("host_sheet/btn_approve")) return false;
    return waitFor([before] { return user().zs > before; });
  }
};

TEST_F(PaymentFlows, AlipayAndWechatPayOnAnAndroidPhone) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  onPhone(eng::HostKind::Android);
  ASSERT_TRUE(logInToHub());
  eng::host().setPaymentService(config().httpBase());
  ASSERT_TRUE(openTopUpTab());

  int before = user().zs;
  ASSERT_TRUE(tap("layout_gift_dz_item/buy_btn"));
  ASSERT_TRUE(tap("layer_payment/btn_ali"));
  ASSERT_TRUE(approveAndCredit(before)) << "the Alipay scan was not credited";
  EXPECT_FALSE(shown("layer_payment")) << "the sheet closes once the Alipay link opens";
  ASSERT_TRUE(waitFor([this] { return shown("btnok_0"); }));
  ASSERT_TRUE(tap("btnok_0"));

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
  ASSERT_TRUE(waitFor([this] { return shown("btnok"); })) << "no confirmation of the price";
  EXPECT_FALSE(shown("layer_payment")) << "iOS pays through the store, not the sheet";
  ASSERT_TRUE(tap("btnok"));
  ASSERT_TRUE(approveAndCredit(before)) << "the store purchase was not credited";
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

}  // namespace
