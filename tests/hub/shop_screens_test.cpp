// The shop screens' own rules: rows, countdowns, the pool history's paging and its waits, the
// top-up screen's rows and pictures, the book's dates and marks, casting's candidates and the
// Alipay link.
#include "HubFixture.h"

#include "app/layer/hub/RelayEvents.h"
#include "app/layer/shop/CardBuyShuoMingLayer.h"
#include "app/layer/shop/CardCastLayer.h"
#include "app/layer/shop/CardGiftLayer.h"
#include "app/layer/shop/CardSecretLayer.h"
#include "app/layer/shop/DiamondShopLayer.h"
#include "app/layer/shop/PayFlow.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "lobby/payment.pb.h"
#include "lobby/topup_draw.pb.h"

using namespace cardduel;

namespace {

using Rows = std::vector<std::vector<int>>;

// Mounts a layer and hands the same pointer back, so a test can create it, show it and keep its
// typed handle in one expression. There must be a running scene, which is why the callers run
// enter("") first.
template <class L>
std::shared_ptr<L> onScene(std::shared_ptr<L> layer) {
  eng::Director::get().runningScene()->addChild(layer, tbZIndex);
  return layer;
}

TEST(ShopRules, ListsAreCutIntoRowsAndCountdownsWrittenInDays) {
  // The rest that does not fill a row stays as a short last row without padding: five items in
  // fours give 4 + 1.
  EXPECT_EQ(CardGiftLayer::SplitData(std::vector<int>{1, 2, 3, 4, 5}, 4), (Rows{{1, 2, 3, 4}, {5}}));
  EXPECT_EQ(CardGiftLayer::SplitData(std::vector<int>{1, 2, 3}, 1), (Rows{{1}, {2}, {3}}));
  // No items give no rows at all, not one empty row.
  EXPECT_EQ(CardGiftLayer::SplitData(std::vector<int>{}, 2), Rows{});
  // One of each unit, 90061 seconds in all, so a swapped or undivided unit would show as something
  // other than 01.
  EXPECT_EQ(CardGiftLayer::convertTimeForm(86400 + 3600 + 60 + 1), "01天01小时01分01秒");
  EXPECT_EQ(CardGiftLayer::convertTimeForm(0), "00天00小时00分00秒");
  EXPECT_EQ(yuanText(6), "6");
  EXPECT_EQ(yuanText(0.5), "0.5");
}

TEST(ShopRules, TheAlipayLinkCarriesTheQrCodePercentEncoded) {
  // The colon, question mark, equals sign and ampersand become %3A, %3F, %3D and %26, while
  // letters and hyphens stay. Left raw, the ampersand would end the code early and x=y would be
  // read as a parameter of the outer link.
  EXPECT_EQ(alipayScanLink("cardduel-pay:alipay?order=a1&x=y"),
            config().alipayScanLink + "cardduel-pay%3Aalipay%3Forder%3Da1%26x%3Dy");
}

TEST(ShopRules, TopUpRowsKeepTheirPlacesAndPicturesStopAtTheSeventh) {
  std::vector<server_pb::TopupItem> packages(7);
  for (int i = 0; i < 7; ++i) packages[static_cast<std::size_t>(i)].set_id(100 + i);
  // Packages go two to a row, so seven make three full rows and a last one of a single package.
  const auto rows = DiamondShopLayer::rowsOf(packages);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].size(), 1u);
  // The index counts from 1 in the server's list, so the package at offset 6 carries 7.
  EXPECT_EQ(rows[3][0].index, 7);
  packages[2].Clear();  // an empty package is skipped and the others keep their places
  const auto gap = DiamondShopLayer::rowsOf(packages);
  // Row 1 covers places 3 and 4. With the third package cleared, it holds place 4 alone; nothing
  // moves up from the later rows to fill the gap.
  EXPECT_EQ(gap[1].size(), 1u);
  EXPECT_EQ(gap[1][0].index, 4);
  // A place counted from 1 becomes a picture counted from 0, capped at 6, so the eighth place
  // shares the seventh's picture.
  EXPECT_EQ(DiamondShopLayer::pictureOf(1), 0);
  EXPECT_EQ(DiamondShopLayer::pictureOf(7), 6);
  EXPECT_EQ(DiamondShopLayer::pictureOf(8), 6);
}

TEST(ShopRules, HistoryLinesLeadWithItemsAndKeyOneCardsAndLeaveAGap) {
  google::protobuf::RepeatedPtrField<server_pb::PropBonusItem> bonus;
  auto line = [&](int type, int key) {
    auto* item = bonus.Add();
    item->set_type(type);
    item->set_key(key);
  };
  // The three leading lines are type 5, type 6 and the type 0 line with key 1. The three type 0
  // lines with key 2 follow them, and key 7 is dropped, so seven lines come out as six.
  line(0, 2), line(5, 0), line(0, 1), line(0, 7), line(6, 0), line(0, 2), line(0, 2);
  const auto ordered = CardBuyShuoMingLayer::initCardData(bonus);
  EXPECT_EQ(ordered.leading, 3);
  EXPECT_EQ(ordered.lines.size(), 6u) << "a card with another key is left out";
  // Slots are 140 apart, with 70 more after the leading ones: the third stands at 280 and the
  // fourth at 280 + 140 + 70 = 490. With no leading slots there is no gap.
  EXPECT_EQ(CardBuyShuoMingLayer::slotPlaces(5, 3), (std::vector<float>{0, 140, 280, 490, 630}));
  EXPECT_EQ(CardBuyShuoMingLayer::slotPlaces(3, 0), (std::vector<float>{0, 140, 280}));
}

TEST(ShopRules, TheBookWritesItsDatesPlacesItsRewardsAndMarksWhatWasClaimed) {
  // The date arrives as one number, year then month then day, and the month and day keep their
  // leading zeros.
  EXPECT_EQ(CardSecretLayer::FormatTimeDate(20240301), "2024.03.01");
  EXPECT_EQ(CardSecretLayer::rewardPlaces(1), (std::vector<float>{0.5f}));
  // Places are fractions of the row's width, symmetric about the middle. A count of four gives an
  // empty list, so a caller must not index the result by the reward count without checking it.
  EXPECT_EQ(CardSecretLayer::rewardPlaces(3), (std::vector<float>{0.3f, 0.5f, 0.7f}));
  EXPECT_TRUE(CardSecretLayer::rewardPlaces(4).empty());
  server_pb::SecretBookConfigItem free;
  free.set_level(10);
  server_pb::SecretBookConfigItem paid = free;
  paid.set_highbonus(1);
  // Without highbonus the mark depends on the level alone: 0 is below 10 and shows nothing, 10
  // reaches it.
  EXPECT_FALSE(CardSecretLayer::claimedMark(free, 0));
  EXPECT_TRUE(CardSecretLayer::claimedMark(free, 10));
  // With highbonus set, reaching the level is not enough and isget must be true as well. The last
  // check shows the reverse: isget does not help at level 9.
  EXPECT_FALSE(CardSecretLayer::claimedMark(paid, 10));
  paid.set_isget(true);
  EXPECT_TRUE(CardSecretLayer::claimedMark(paid, 10));
  EXPECT_FALSE(CardSecretLayer::claimedMark(paid, 9));
}

// A book row of three rewards with the longest name and a large count: each reward stays inside the
// row and clear of its neighbours, and the count is written large enough to read.
TEST_F(HubFixture, ABookRowKeepsThreeRewardsApartAndInside) {
  // The row is loaded without being put on a scene, so the bounds check below can compare world
  // boxes with 0 and the row's own size.
  auto row = eng::layout::load("ui/MainScene/layout_secret_item_new.csb");
  ASSERT_TRUE(row);
  const float width = row->getContentSize().width;
  const auto places = CardSecretLayer::rewardPlaces(3);
  std::vector<eng::Rect> slots;
  for (int i = 0; i < 3; ++i) {
    eng::Node* slot = row->findNode("item_" + std::to_string(i + 1));
    // The fractions replace the positions stored in the layout: a row 1000 wide would have its
    // slots at 300, 500 and 700.
    slot->setPositionX(width * places[static_cast<size_t>(i)]);
    auto* count = dynamic_cast<eng::Text*>(slot->findNode("count_text"));
    dynamic_cast<eng::Text*>(slot->findNode("name_text"))->setString("光芒之力卡包");
    count->setString("x99999");
    EXPECT_GE(count->getFontSize(), 36) << "item_" << i + 1;
    eng::Rect all = slot->findNode("icon_img")->getWorldBox();
    for (const char* part : {"count_text", "name_text"}) {
      const eng::Rect box = slot->findNode(part)->getWorldBox();
      // Grows the box to cover icon, count and name. The right and top edges are taken before x
      // and y move, because they are worked out from the old x and y. A box from 10 to 30 joined
      // with one from 5 to 15 gives x = 5 and w = 30 - 5 = 25.
      const float right = std::max(all.x + all.w, box.x + box.w), top = std::max(all.y + all.h, box.y + box.h);
      all.x = std::min(all.x, box.x);
      all.y = std::min(all.y, box.y);
      all.w = right - all.x;
      all.h = top - all.y;
    }
    EXPECT_TRUE(all.x >= 0 && all.y >= 0 && all.x + all.w <= width && all.y + all.h <= row->getContentSize().height)
        << "item_" << i + 1 << " leaves its row";
    slots.push_back(all);
  }
  // Slots were stored from left to right, so checking each against the one before it is enough.
  // Edges that just touch pass.
  for (size_t i = 1; i < slots.size(); ++i)
    EXPECT_LE(slots[i - 1].x + slots[i - 1].w, slots[i].x) << "item_" << i << " runs into item_" << i + 1;
}

TEST(ShopRules, CastingNeverOffersASelectedCardAndDrawsUnknownNumbersAsTwo) {
  // The selected cards are removed whatever order they were picked in, and the rest keep the order
  // of the first list.
  EXPECT_EQ(CardCastLayer::candidates({2, 3, 6, 8}, {8, 3}), (std::vector<int>{2, 6}));
  EXPECT_EQ(CardCastLayer::candidates({2, 3}, {}), (std::vector<int>{2, 3}));
  EXPECT_EQ(CardCastLayer::cardPicture(31), "imgSmallCards/sc_30.png");
  EXPECT_EQ(CardCastLayer::cardPicture(99), "imgSmallCards/sc_2.png");
}

// The casting list says what to do while it is empty, and stops saying it under the first card.
TEST_F(HubFixture, AnEmptyCastingListShowsItsHintUntilACardIsIn) {
  enter("");
  onScene(std::make_shared<CardCastLayer>());
  const Event<server_pb::RspGetCastCardList> lists{"MSG_RspGetCastCardList"};
  server_pb::RspGetCastCardList reply;
  for (int card : {2, 3, 6}) reply.add_scards(card);
  reply.add_gcards(16);
  // The event is pushed straight to the listeners, so no request has to be sent first.
  PushCenter::get().pushEvent(lists, reply);
  // The reply already holds scards and gcards, yet the hint stays: it follows myscards, not the
  // cards on offer.
  EXPECT_TRUE(shown("layer_cardcast/list_empty"));
  reply.add_myscards(3);
  PushCenter::get().pushEvent(lists, reply);
  EXPECT_FALSE(shown("layer_cardcast/list_empty"));
}

server_pb::RspDrawRecordList page(int result, int records, int pageTotal) {
  server_pb::RspDrawRecordList reply;
  reply.set_result(result);
  reply.set_pagetotal(pageTotal);
  for (int i = 0; i < records; ++i) reply.add_items()->set_title("常驻卡包");
  return reply;
}

void historyPage(int result, int records, int pageTotal) {
  // Replies are keyed by message id rather than by name, and are pushed as the protobuf base type,
  // hence the cast below.
  const ReplyEvent history{static_cast<long long>(pbc::MSG_RspDrawRecordList)};
  const auto reply = page(result, records, pageTotal);
  PushCenter::get().pushEvent(history, static_cast<const google::protobuf::Message&>(reply));
}

// A first page too short to fill the list brings the next at once; a page asked for by scrolling
// waits with the spinner, and its refusal ends the wait; the tab starts again from an empty list.
TEST_F(HubFixture, ThePoolHistoryPagesOnUntilTheLastAndARefusalEndsTheWait) {
  enter("");
  auto layer = onScene(std::make_shared<CardBuyShuoMingLayer>(2, nullptr));
  ASSERT_TRUE(tap("CardBuySmLayer/btn_ckjl"));
  // Two rows leave the last one in sight, so the layer moves on to page 2 by itself. Ending the
  // wait before the reload would let that follow-up request leave the spinner up.
  historyPage(200, 2, 3);
  EXPECT_EQ(layer->rowCount(), 2);
  EXPECT_EQ(layer->page(), 2) << "the last row was in sight";
  EXPECT_FALSE(isLoadingShown()) << "a reply ends the wait after its reload";
  // The second page is added to the first, 2 + 4 rows, and the page number stays until the list is
  // scrolled.
  historyPage(200, 4, 3);
  EXPECT_EQ(layer->rowCount(), 6);
  EXPECT_EQ(layer->page(), 2) << "the sixth row is out of sight";

  const eng::Vec2 list = Driver::resolve("ckjl_holder")->convertToWorldSpace({400, 300});
  drive({{"do", "touch"}, {"phase", "began"}, {"x", list.x}, {"y", list.y}});
  // Ten moves of 60 end exactly at the release point 600 higher, so the finger does not jump when
  // it lifts. Dragging upwards brings the later rows into view.
  for (int i = 1; i <= 10; ++i) drive({{"do", "touch"}, {"phase", "moved"}, {"x", list.x}, {"y", list.y + 60 * i}});
  drive({{"do", "touch"}, {"phase", "ended"}, {"x", list.x}, {"y", list.y + 600}});
  step(1);
  EXPECT_EQ(layer->page(), 3);
  EXPECT_TRUE(isLoadingShown());
  // The page number had gone up to 3 with the request. The refusal takes it back to 2 and leaves
  // the six loaded rows alone.
  historyPage(500, 0, 0);
  EXPECT_FALSE(isLoadingShown()) << "a refused page ends the wait";
  EXPECT_EQ(layer->rowCount(), 6);
  EXPECT_EQ(layer->page(), 2) << "the refused page can be asked for again";

  ASSERT_TRUE(tap("CardBuySmLayer/btn_ckjl"));
  EXPECT_EQ(layer->rowCount(), 0) << "reopening empties the rows with the count";
  EXPECT_EQ(layer->page(), 1);
  // Two rows are again too few to fill the list, but the page total of 1 stops the automatic
  // request.
  historyPage(200, 2, 1);
  EXPECT_EQ(layer->page(), 1) << "no page after the last";
  layer->close();
}

TEST_F(HubFixture, TwoGiftPackRepliesLeaveOneCountdownThatStopsAtZero) {
  enter("");
  auto mall = onScene(std::make_shared<CardGiftLayer>(4));
  const ReplyEvent packs{static_cast<long long>(pbc::MSG_RspRechargePackList)};
  server_pb::RspRechargePackList reply;
  reply.set_result(200);
  // Both records share the id 108, and each still keeps its own time.
  for (int time : {10, 1}) {
    auto* pack = reply.add_record();
    pack->set_id(108);
    pack->set_time(time);
    pack->set_num(1);
  }
  const google::protobuf::Message& message = reply;
  PushCenter::get().pushEvent(packs, message);
  // The same reply comes twice before any time passes. If each one started a countdown, three
  // seconds would take 10 down to 4 instead of 7.
  PushCenter::get().pushEvent(packs, message);
  // The extra 0.05 puts the clock safely past the third tick. The pack with 1 second left reaches
  // 0 at the first tick and must not go negative.
  step(3.05);
  EXPECT_EQ(mall->giftPackTimes(), (std::vector<int>{7, 0}));
  ASSERT_TRUE(tap("tab_1/hit_button"));
  step(2);
  EXPECT_EQ(mall->giftPackTimes(), (std::vector<int>{7, 0})) << "another tab stops the countdown";
  EXPECT_EQ(mall->tab(), 1);
  // The tab bar's cells are the shared tab layout at its own size, 232 x 132.
  for (const char* cell : {"tab_1", "tab_2", "tab_3", "tab_4"}) {
    auto* node = Driver::resolve(cell);
    ASSERT_TRUE(node) << cell;
    EXPECT_EQ(node->getLayoutName(), "layout_gift_tabbar_item") << cell;
    EXPECT_EQ(node->getContentSize(), (eng::Size{232, 132})) << cell;
    EXPECT_EQ(node->getScale(), 1.f) << cell;
  }
  mall->close();
}

TEST_F(HubFixture, ASecondPackageTappedWhileThePaymentPanelIsOpenReplacesItsRecordAndPrice) {
  enter("");
  auto shop = onScene(std::make_shared<DiamondShopLayer>());
  server_pb::RspGetTopupList reply;
  reply.set_result(200);
  // Ids run from 111 to 118 and prices from 6 to 48, so each id and price pair tells which package
  // was chosen.
  for (int k = 1; k <= 8; ++k) {
    auto* package = reply.add_items();
    package->set_id(110 + k);
    package->set_rmb(6 * k);
    package->set_lb(60 * k);
  }
  PushCenter::get().pushEvent(Event<server_pb::RspGetTopupList>{"GetTopupList"}, reply);
  step(0.1);
  auto price = [] { return dynamic_cast<eng::Text*>(Driver::resolve("select_pay_info_text"))->getString(); };
  // A failed ASSERT leaves just this lambda, not the test; it is there to guard the pointer read
  // below.
  auto expectChosen = [&](int id, const std::string& text) {
    ASSERT_TRUE(shop->payData());
    EXPECT_EQ(shop->payData()->pId, id);
    EXPECT_EQ(price(), text);
    EXPECT_TRUE(shown("panel_paysel"));
  };
  // The buy button of a half ("left_item" or "right_item") in the highest or the lowest row in sight.
  auto buyButton = [](const std::string& half, bool highest) {
    const eng::Node* found = nullptr;
    // A std::function, so that it can call itself. inHalf is passed by value: once the named half
    // is entered it holds for everything beneath, but not for its siblings. Hidden nodes are
    // skipped with all their children.
    std::function<void(const eng::Node&, bool)> walk = [&](const eng::Node& node, bool inHalf) {
      if (!node.isShown()) return;
      inHalf = inHalf || node.getName() == half;
      const float y = node.getWorldBox().center().y;
      if (inHalf && node.getName() == "buy_btn" &&
          (!found || (highest ? y > found->getWorldBox().center().y : y < found->getWorldBox().center().y)))
        found = &node;
      for (const auto& child : node.getChildren()) walk(*child, inHalf);
    };
    walk(*Driver::resolve("pay_list_panel"), false);
    return found;
  };
  tapNode(buyButton("left_item", true));
  expectChosen(111, "支付6元");
  // The panel is still open from the first tap, so both the stored record and the price text have
  // to change.
  tapNode(buyButton("right_item", true));
  expectChosen(112, "支付12元");

  // The list's end stays clear of the panel: scrolled down, the last row's packages are tapped too.
  const eng::Vec2 list = Driver::resolve("pay_list_panel")->convertToWorldSpace({504, 1300});
  drive({{"do", "touch"}, {"phase", "began"}, {"x", list.x}, {"y", list.y}});
  for (int i = 1; i <= 10; ++i) drive({{"do", "touch"}, {"phase", "moved"}, {"x", list.x}, {"y", list.y + 80 * i}});
  drive({{"do", "touch"}, {"phase", "ended"}, {"x", list.x}, {"y", list.y + 800}});
  // The list must come to rest first, because the buttons are found by where they stand at that
  // moment.
  step(2);
  // The lowest of the four rows holds the seventh and eighth packages, ids 117 and 118.
  tapNode(buyButton("right_item", false));
  expectChosen(118, "支付48元");
  tapNode(buyButton("left_item", false));
  expectChosen(117, "支付42元");
  shop->close();
}

}  // namespace
