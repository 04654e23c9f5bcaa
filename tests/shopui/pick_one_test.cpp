// The K-card choice with the box sizes the server may send: none, one, the usual two to five, more.

#include "HubFixture.h"

#include "app/layer/shop/CardBuySelectLayer.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"

using namespace cardduel;

namespace {

class PickOne : public HubFixture {
 protected:
  CardBuySelectLayer* open(std::vector<int> cards, std::optional<int> type = std::nullopt) {
    enter("");
    auto layer = std::make_shared<CardBuySelectLayer>(std::move(cards), type, CardBuySelectLayer::kFromShop);
    eng::Director::get().runningScene()->addChild(layer, tbZIndex);
    step(0.1);
    return layer.get();
  }
  int shownChoices() {
    int count = 0;
    for (int i = 1; i <= 10; ++i) count += shown("CardBuySelectLayer/choice_" + std::to_string(i));
    return count;
  }
};

TEST_F(PickOne, AnEmptyBoxCanBeLeft) {
  open({});
  EXPECT_TRUE(shown("CardBuySelectLayer/text_empty"));
  EXPECT_FALSE(shown("CardBuySelectLayer/btn_sure"));
  ASSERT_TRUE(tap("CardBuySelectLayer/btn_close"));
  EXPECT_FALSE(shown("CardBuySelectLayer"));
}

TEST_F(PickOne, OneChoiceIsChosenAlreadyAndMoreThanFiveAreAllOffered) {
  auto* single = open({12});
  EXPECT_EQ(shownChoices(), 1);
  EXPECT_EQ(single->selection(), 0);
  EXPECT_FALSE(shown("CardBuySelectLayer/btn_close"));  // a box with cards ends only with a choice
  single->close();

  auto* many = open({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(shownChoices(), 7);
  EXPECT_FALSE(many->selection());
  ASSERT_TRUE(tap("CardBuySelectLayer/choice_7"));
  EXPECT_EQ(many->selection(), 6);
}

// The opened box makes way: the choices would otherwise lie over its picture.
TEST_F(PickOne, TheOpenedBoxGivesWayToTheChoices) {
  open({1, 2, 3}, E_PropType::PT_PackageCardBox);
  EXPECT_TRUE(shown("CardBuySelectLayer/act_node"));
  EXPECT_EQ(shownChoices(), 0) << "the box opens first";
  for (int i = 0; i < 100 && shownChoices() == 0; ++i) step(0.1);
  EXPECT_EQ(shownChoices(), 3);
  EXPECT_FALSE(shown("CardBuySelectLayer/act_node"));
}

}  // namespace
