// The drawing half of a player's day, by taps against the local server: the draw shop, a pack
// opened on the result screen, a theme box's K-card choice, and the kept packs in the bag.

#include "ShopUiFixture.h"

#include "app/component/SmallCardCom.h"
#include "app/domain/CardData.h"
#include "app/domain/User.h"
#include "engine/core/Log.h"

using namespace cardduel;

namespace {

class DrawFlow : public ShopUiFixture {};

TEST_F(DrawFlow, APackABoxAndTheBagByTaps) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  arrive();

  ASSERT_TRUE(tap("btnchouka"));
  ASSERT_TRUE(waitFor([this] { return text("layer_cardBuyShop/text_num_zs") != "--"; })) << "no draw arguments";
  EXPECT_EQ(text("layer_cardBuyShop/text_free_cishu_jb"), "(5/5)");
  shot("shop_draw");

  // A permanent pack opened at once: its animation, then five cards on the five slots.
  const int diamonds = user().zs;
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_zuanshi_ck"));
  ASSERT_TRUE(waitFor([this] { return shown("CardBuyResultLayer/btn_sure"); })) << "no result screen";
  EXPECT_EQ(filledSlots("CardBuyResultLayer/result_node_5"), 5);
  EXPECT_EQ(user().zs, diamonds - 100);
  shot("shop_result_pack");
  const auto cards = named(Driver::resolve("CardBuyResultLayer/result_node_5"), "smallCard");
  ASSERT_EQ(cards.size(), 5u);
  tapNode(cards.front());
  ASSERT_TRUE(shown("showCardLayer"));
  EXPECT_FALSE(shown("showCardLayer/Button_3"));  // a yield's card offers no action
  eng::Director::get().touch(eng::TouchPhase::Began, 1, {60, 200});
  eng::Director::get().touch(eng::TouchPhase::Ended, 1, {60, 200});
  step(0.2);
  EXPECT_FALSE(shown("showCardLayer"));
  ASSERT_TRUE(tap("CardBuyResultLayer/btn_sure"));
  EXPECT_FALSE(shown("CardBuyResultLayer"));

  // The theme box opened at once: a choice is needed before the confirm sends anything.
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_kahe_ck"));
  ASSERT_TRUE(waitFor([this] { return shown("CardBuySelectLayer/btn_sure"); })) << "no pick-one screen";
  shot("shop_pick_one");
  ASSERT_TRUE(tap("CardBuySelectLayer/btn_sure"));
  waitFor([] { return false; }, 0.5);
  EXPECT_TRUE(shown("CardBuySelectLayer/btn_sure"));
  ASSERT_TRUE(tap("CardBuySelectLayer/choice_2"));
  ASSERT_TRUE(shown("showCardLayer"));
  eng::Director::get().touch(eng::TouchPhase::Began, 1, {60, 200});
  eng::Director::get().touch(eng::TouchPhase::Ended, 1, {60, 200});
  step(0.2);
  EXPECT_FALSE(shown("showCardLayer"));
  shot("shop_pick_one_chosen");
  const int boxDiamonds = user().zs;
  ASSERT_TRUE(tap("CardBuySelectLayer/btn_sure"));
  ASSERT_TRUE(waitFor([this] { return !shown("CardBuySelectLayer") && shown("CardBuyResultLayer/btn_sure"); }))
      << "the choice did not end on the result screen";
  EXPECT_EQ(user().zs, boxDiamonds - 1500) << "the choice's balances are kept";
  EXPECT_EQ(filledSlots("CardBuyResultLayer/result_node_1"), 2);  // the K card and the theme packs
  shot("shop_result_box");
  ASSERT_TRUE(tap("CardBuyResultLayer/btn_sure"));
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_close"));

  // The eighty theme packs wait in the bag; one opens there.
  ASSERT_TRUE(tap("btnpack"));
  ASSERT_TRUE(hub()->isWindowOpen("KnapsackLayer"));
  ASSERT_TRUE(waitFor([this] { return shown("layout_knapsack_list/item_1/btn_select"); })) << "the bag is empty";
  shot("shop_bag");
  const auto tabs = named(Driver::resolve("layer_knapsack/tabbar_list_panel"), "hit_button");
  ASSERT_EQ(tabs.size(), 4u);
  // The tab cells are the shared tab layout.
  for (auto* tab : tabs) {
    ASSERT_TRUE(tab->getParent());
    EXPECT_EQ(tab->getParent()->getLayoutName(), "layout_gift_tabbar_item");
    EXPECT_EQ(tab->getParent()->getContentSize(), (eng::Size{232, 132}));
  }
  tapNode(tabs[1]);
  ASSERT_TRUE(waitFor([this] { return shown("layout_knapsack_list/item_1/btn_select"); })) << "no packs in the bag";
  ASSERT_TRUE(tap("layout_knapsack_list/item_1/btn_select"));
  ASSERT_TRUE(shown("layer_knapsack/knapsack_use_panel/btn_use"));
  shot("shop_bag_use");
  ASSERT_TRUE(tap("layer_knapsack/knapsack_use_panel/btn_use"));
  ASSERT_TRUE(waitFor([this] { return shown("CardBuyResultLayer/btn_sure"); })) << "the kept pack did not open";
  ASSERT_TRUE(tap("CardBuyResultLayer/btn_sure"));
  ASSERT_TRUE(tap("layer_knapsack/btn_close"));
  EXPECT_FALSE(hub()->isWindowOpen("KnapsackLayer"));
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

}  // namespace
