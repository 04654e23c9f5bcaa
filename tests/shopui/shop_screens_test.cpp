// The catalogue, the tasks and the noble levels, reached by taps from the hub on the local server.

#include "ShopUiFixture.h"

#include "app/data/CardTables.h"
#include "app/domain/CardData.h"
#include "app/layer/deck/DeckEvents.h"
#include "app/layer/shop/CardTaskLayer.h"
#include "app/pbc/MessageTable.h"
#include "engine/core/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/mail_mall.pb.h"

using namespace cardduel;

namespace {

class ShopScreens : public ShopUiFixture {};

TEST_F(ShopScreens, TheCatalogueFiltersByOwnershipAndSellsACopy) {
  // A build without the login scene skips the test instead of failing it.
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  arrive();
  ASSERT_TRUE(tap("btnmycard"));
  ASSERT_TRUE(tap("layer_mycardScene/Button_1"));
  ASSERT_TRUE(shown("CardManagerLayer/img_allcardlist"));
  // The expected total comes from the card table, so the test still holds when cards are added or
  // removed.
  const std::string every = std::to_string(cardTables().cards().size());
  EXPECT_EQ(text("CardManagerLayer/check_All/text_num_sel"), every);
  pause(1);
  shot("catalogue");

  // The demo account owns every card: the not-owned list is empty, and with no box ticked nothing shows.
  ASSERT_TRUE(tap("CardManagerLayer/CheckBox_9"));
  EXPECT_EQ(text("CardManagerLayer/check_All/text_num_sel"), "0");
  // The taps go through three filter states. The first unticked CheckBox_9 and left no box ticked,
  // this one leaves only the not-owned box, and the next ticks CheckBox_9 again, which brings the
  // full count back.
  ASSERT_TRUE(tap("CardManagerLayer/CheckBox_10"));
  EXPECT_EQ(text("CardManagerLayer/check_Monster/text_num"), "0");
  ASSERT_TRUE(tap("CardManagerLayer/CheckBox_9"));
  EXPECT_EQ(text("CardManagerLayer/check_All/text_num_sel"), every);
  ASSERT_TRUE(tap("CardManagerLayer/check_Magic/button"));
  EXPECT_TRUE(shown("CardManagerLayer/check_Magic/button_sel"));

  // A search keeps the tab and counts only what it found; an empty text brings every card back.
  const std::string name = cardTables().cards().begin()->second->name;
  // The event starts the search directly, with no typing. The name has to match a single card, as
  // the count expected below is 1.
  PushCenter::get().pushEvent(kRefreshSearchCard, name);
  step(0.1);
  EXPECT_EQ(text("CardManagerLayer/check_All/text_num"), "1");
  EXPECT_TRUE(shown("CardManagerLayer/check_Magic/button_sel"));
  PushCenter::get().pushEvent(kRefreshSearchCard, std::string());
  step(0.1);
  EXPECT_EQ(text("CardManagerLayer/check_All/text_num"), every);
  ASSERT_TRUE(tap("CardManagerLayer/check_All/button"));

  // A sale asks first; the refreshed collection has one copy fewer and the pop-up is gone.
  const auto thumbs = named(Driver::resolve("CardManagerLayer/img_allcardlist"), "thumb0");
  ASSERT_FALSE(thumbs.empty());
  tapNode(thumbs.front());
  ASSERT_TRUE(shown("showCardLayer/Button_3"));
  // Copies are summed over the whole collection, not entries: a sale takes one copy, and the entry
  // can stay when others are left.
  int before = 0;
  for (const auto& [id, card] : CardData::get().myCardData()) before += card.cnt;
  ASSERT_TRUE(tap("showCardLayer/Button_3"));
  ASSERT_TRUE(tap("layer_tip/btnok"));
  // The sale is answered by the server, so the test waits for the pop-up to go before it counts
  // again. Counting straight after the tap could still see the old collection.
  ASSERT_TRUE(waitFor([this] { return !shown("showCardLayer"); })) << "the sale did not refresh the catalogue";
  int after = 0;
  for (const auto& [id, card] : CardData::get().myCardData()) after += card.cnt;
  EXPECT_EQ(after, before - 1);
  ASSERT_TRUE(tap("CardManagerLayer/btn_close"));
  EXPECT_FALSE(shown("CardManagerLayer"));
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

TEST_F(ShopScreens, ATaskFinishedByADrawIsClaimedAndTheNobleLevelsPage) {
  if (!App::get().hasScene("LoginScene")) GTEST_SKIP() << "the login scene is not registered in this build";
  arrive();
  ASSERT_TRUE(tap("btnchouka"));
  // The text is "--" until the shop's numbers arrive, so the draw is tapped only once they are
  // there.
  ASSERT_TRUE(waitFor([this] { return text("layer_cardBuyShop/text_num_zs") != "--"; }));
  // The draw has to come before the task window is opened, since it is what finishes the task
  // claimed below.
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_jinbi_ck"));
  ASSERT_TRUE(waitFor([this] { return shown("CardBuyResultLayer/btn_sure"); }));
  ASSERT_TRUE(tap("CardBuyResultLayer/btn_sure"));
  ASSERT_TRUE(tap("layer_cardBuyShop/btn_close"));

  ASSERT_TRUE(tap("btntask"));
  // The lambda searches the panel afresh on each call. A stored list would still hold the buttons
  // found before the claim.
  auto claimButtons = [this] { return named(Driver::resolve("layer_task/panel_day"), "btn_status"); };
  ASSERT_TRUE(waitFor([&] { return !claimButtons().empty(); })) << "no claimable task";
  pause(0.5);
  shot("tasks");
  tapNode(claimButtons().front());
  ASSERT_TRUE(waitFor([this] { return !named(Driver::resolve("layer_task/panel_day"), "success_mask").empty(); }))
      << "the claim did not show";
  // One claim leaves no button, so exactly one daily task may be claimable at this point.
  EXPECT_TRUE(claimButtons().empty());
  ASSERT_TRUE(tap("layer_task/btnweek"));
  pause(0.5);
  shot("tasks_week");
  ASSERT_TRUE(tap("layer_task/btnclose"));
  EXPECT_FALSE(hub()->isWindowOpen("CardTaskLayer"));

  ASSERT_TRUE(tap("layer_top/btnboble"));
  ASSERT_TRUE(waitFor([this] { return text("layer_nobleLayer/txtNoble") == "贵族 0 级"; })) << "no noble reply";
  EXPECT_EQ(text("layer_nobleLayer/nobleBigTle"), "贵族1特权");
  EXPECT_EQ(text("layer_nobleLayer/txt_gz_level"), "贵族1级");
  // Button_2 on the first page leaves the title at level 1. The six taps on btnright then lead
  // from 1 to 7.
  ASSERT_TRUE(tap("layer_nobleLayer/Button_2"));
  EXPECT_EQ(text("layer_nobleLayer/nobleBigTle"), "贵族1特权");
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap("layer_nobleLayer/btnright"));
  EXPECT_EQ(text("layer_nobleLayer/nobleBigTle"), "贵族7特权");
  // Four lines, each a rich text of 600 x 115 on its copy of the line template.
  const auto lines = named(Driver::resolve("layer_nobleLayer/ListView_2"), "item_text");
  ASSERT_EQ(lines.size(), 4u);
  // The rich text is the last child of its line, hence back(), which needs the check for an empty
  // list before it.
  for (auto* line : lines) {
    const auto& children = line->getChildren();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back()->getContentSize(), (eng::Size{600, 115}));
  }
  shot("noble");

  // A progress with a fraction crosses the wire as it is and shows counted up to a whole percent.
  server_pb::RspGetNobleList sent;
  sent.set_result(200);
  sent.set_vip(3);
  // 37.2 tells rounding up from plain rounding: the text must say 38%, where the nearest whole
  // number would be 37.
  sent.set_process(37.2);
  sent.set_next(120);
  // The message is serialised and parsed again through the message table, then handed straight to
  // the hub, so the fraction has to survive the encoding without the server sending it.
  const auto received = pbc::parseMessage(pbc::Direction::toClient, pbc::MSG_RspGetNobleList, sent.SerializeAsString());
  ASSERT_NE(received, nullptr);
  hub()->onParseNetData(pbc::MSG_RspGetNobleList, *received);
  step(0.1);
  EXPECT_EQ(text("layer_nobleLayer/Text_1"), "38%");
  auto* bar = dynamic_cast<eng::LoadingBar*>(Driver::resolve("layer_nobleLayer/LoadingBar_1"));
  ASSERT_NE(bar, nullptr);
  // The bar takes the same rounded value as the text, not 37.2.
  EXPECT_FLOAT_EQ(bar->getPercent(), 38);
  EXPECT_EQ(text("layer_nobleLayer/txtNoble"), "贵族 3 级");
  shot("noble_fraction");
  ASSERT_TRUE(tap("layer_nobleLayer/btn_close"));
  EXPECT_EQ(eng::diagnostics().errors, 0);
}

// These are plain functions of their arguments, so the test needs no fixture, scene or server.
TEST(TaskRows, LookByStateAndBarPercent) {
  // State 1 swaps the bar text for the claim button, and state 2 shows its image with the claimed
  // mask.
  EXPECT_TRUE(taskRowLook(1).claimButton);
  EXPECT_FALSE(taskRowLook(1).barText);
  EXPECT_STREQ(taskRowLook(2).stateImage, "logo_ylq.png");
  EXPECT_TRUE(taskRowLook(2).claimedMask);
  EXPECT_STREQ(taskRowLook(7).stateImage, "logo_wwc.png");  // unknown states draw as open
  EXPECT_TRUE(taskRowLook(7).barText);
  EXPECT_EQ(taskPercent(3, 5), 60);
  // 7 of 5 would be 140 and is capped at 100. 2 of 3 is 66.67 and is cut to 66, unlike the noble
  // progress, which rounds up. A total of 0 counts as done and gives 100 instead of a division by
  // zero.
  EXPECT_EQ(taskPercent(7, 5), 100);
  EXPECT_EQ(taskPercent(2, 3), 66);
  EXPECT_EQ(taskPercent(0, 0), 100);
}

}  // namespace
