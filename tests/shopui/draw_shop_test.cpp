// The draw shop's countdowns and its own refusals, on argument replies the test hands it.

#include "HubFixture.h"

#include "app/layer/shop/CardBuyShopLayer.h"
#include "app/layer/shop/ShopEvents.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"
#include "lobby/topup_draw.pb.h"

using namespace cardduel;

namespace {

// Puts the shop layer on a running scene and pushes it argument replies directly, so the
// countdowns start from numbers the test picks and advance only through step.
class DrawShop : public HubFixture {
 protected:
  CardBuyShopLayer* open() {
    enter("");
    auto shop = std::make_shared<CardBuyShopLayer>();
    eng::Director::get().runningScene()->addChild(shop, tbZIndex);
    step(0.1);
    // The scene holds the layer after this, so the raw pointer is good only while the layer stays
    // there.
    return shop.get();
  }
  // Prices 500, 100, 150 and 1500; the gold cooldown and the two theme times as given.
  void arguments(int cooldown, int themeLeft, int boxLeft) {
    server_pb::RspGetDrawCardArgument reply;
    reply.set_result(200);
    const int prices[] = {500, 100, 150, 1500};
    // All four entries must exist before the indexed setters below: 0 is the gold draw, 2 and 3
    // are the two themes.
    for (int price : prices) reply.add_argument()->set_expend(price);
    reply.mutable_argument(0)->set_number(3);
    reply.mutable_argument(0)->set_total(5);
    reply.mutable_argument(0)->set_time(cooldown);
    reply.mutable_argument(2)->set_time(themeLeft);
    reply.mutable_argument(3)->set_time(boxLeft);
    PushCenter::get().pushEvent(replyByName<server_pb::RspGetDrawCardArgument>(), reply);
  }
  std::string text(const std::string& path) {
    auto* label = dynamic_cast<eng::Text*>(Driver::resolve(path));
    return label ? label->getString() : std::string();
  }
};

TEST_F(DrawShop, ARepliedCountdownKeepsItsOneTimerAndAnEndedThemeRefuses) {
  auto* shop = open();
  // 90061 seconds is 86400 + 3661, shown as one day and 01:01:01; a theme with 0 left shows its
  // ended picture.
  arguments(100, 90061, 0);
  EXPECT_EQ(text("layer_cardBuyShop/text_free_cishu_jb"), "(3/5)");
  EXPECT_EQ(text("layer_cardBuyShop/text_free_time_jb"), "00:01:40");
  EXPECT_EQ(text("layer_cardBuyShop/text_day_kb"), "1天");
  EXPECT_EQ(text("layer_cardBuyShop/text_time_kb"), "01:01:01");
  EXPECT_EQ(text("layer_cardBuyShop/text_day_kh"), "0天");
  EXPECT_EQ(text("layer_cardBuyShop/text_time_kh"), "00:00:00");
  EXPECT_FALSE(shown("layer_cardBuyShop/img_kbck_bg_xsq"));
  EXPECT_TRUE(shown("layer_cardBuyShop/img_khck_bg_xsq"));

  // The extra 0.05 carries the clock just past the third tick, so 100 becomes 97.
  step(3.05);
  EXPECT_EQ(shop->arguments()->goldCooldown, 97);
  arguments(50, 90061, 0);  // a second reply while the timers run
  step(2.05);
  // Two ticks from 50 leave 48; a second timer left running beside the first would take off twice
  // as much.
  EXPECT_EQ(shop->arguments()->goldCooldown, 48) << "one timer per countdown";
  // Longer than the 48 seconds left, so the countdown must stop at zero and not go below it.
  step(60);
  EXPECT_EQ(text("layer_cardBuyShop/text_free_time_jb"), "00:00:00");
  arguments(5, 90061, 0);  // a stopped countdown starts again
  step(2.05);
  EXPECT_EQ(shop->arguments()->goldCooldown, 3);

  // The last reply still gave this box 0 seconds, so the tap brings up the message that the theme
  // has ended.
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_kahe_ck"));
  EXPECT_EQ(text("layer_tip/txttip"), "当前主题已结束！");
}

}  // namespace
