// The result screen's long yields: equal lines counted together, three to a row, items first.

#include "HubFixture.h"

#include "app/component/SmallCardCom.h"
#include "app/layer/shop/CardBuyResultLayer.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"

using namespace cardduel;

namespace {

// Only a type above 0 gets a name, so the lines of type 0 go out without one.
server_pb::PropBonusItem line(int type, int sort, int key = 1) {
  server_pb::PropBonusItem item;
  item.set_type(type);
  item.set_sort(sort);
  item.set_key(key);
  if (type > 0) item.set_name("主题卡包");
  return item;
}

class ResultLayer : public HubFixture {};

TEST_F(ResultLayer, MoreThanFiveLinesGoToTheGroupedList) {
  enter("");
  // The eight lines fold into fewer entries. Type 43 comes twice and shows as x2. Type 0 with sort
  // 3 comes three times and becomes one thumb with a cnt of 3, while sorts 4 and 5 give a thumb
  // each. That makes three cards, one of them with a cnt of 3.
  YieldLines lines{line(0, 3), line(0, 4), line(0, 3), line(43, 3), line(0, 5), line(0, 3), line(43, 3), line(0, 6, 7)};
  auto layer = std::make_shared<CardBuyResultLayer>(lines, std::nullopt);
  eng::Director::get().runningScene()->addChild(layer, tbZIndex);
  step(0.2);
  EXPECT_TRUE(layer->isShowingYield());
  ASSERT_TRUE(shown("CardBuyResultLayer/result_list"));
  EXPECT_EQ(layer->layoutRoot()->findNode("btn_sure")->getPosition(), (eng::Vec2{540, 290}));
  // The item group first, then the cards of key 1; the card of key 7 is not listed.
  auto* items = dynamic_cast<eng::Text*>(Driver::resolve("CardBuyResultLayer/result_list/item/num_text"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->getString(), "x2");
  int cards = 0, threes = 0;
  // The lambda calls itself, so it needs the named std::function type; with auto it could not use
  // its own name.
  std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
    for (const auto& child : node->getChildren()) {
      // Hidden thumbs are passed over, but their children are still walked.
      if (auto* thumb = dynamic_cast<SmallCardCom*>(child.get()); thumb && thumb->isShown()) {
        ++cards;
        threes += thumb->data()->cnt == 3;
      }
      walk(child.get());
    }
  };
  walk(Driver::resolve("CardBuyResultLayer/result_list"));
  EXPECT_EQ(cards, 3);
  EXPECT_EQ(threes, 1);
  shot("shop_result_list");
  ASSERT_TRUE(tap("CardBuyResultLayer/btn_sure"));
  EXPECT_FALSE(shown("CardBuyResultLayer"));
}

}  // namespace
