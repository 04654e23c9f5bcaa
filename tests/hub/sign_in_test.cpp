// The seven-day sign-in and its card boxes on the hub: the calendar's day states, what a claim
// hands on, and box openings that lower and restore the stored count and never lock the player in.
#include "HubFixture.h"

#include "app/layer/hub/SignCardBoxLayer.h"
#include "engine/ui/Controls.h"
#include "app/component/TableView.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/skin_record.pb.h"

using namespace cardduel;

namespace {

// Builds a successful reply with one reward per day. The number of stats sets the number of days.
server_pb::RspGetSevenSignInList calendar(int today, std::initializer_list<int> stats) {
  server_pb::RspGetSevenSignInList list;
  list.set_result(200);
  list.set_dtbegin(20240315);
  list.set_dtend(20240321);
  list.set_day(today);
  int day = 1;
  for (int stat : stats) {
    auto* item = list.add_items();
    item->set_day(day++);
    item->set_stat(stat);
    auto* reward = item->add_bonus();
    reward->set_type(5);
    // day has already been raised above, so the amounts run one ahead: day 1 gets 200, day 3 gets
    // 400 and day 7 gets 800. The tests below expect these figures.
    reward->set_val(100 * day);
  }
  return list;
}

// A missing node, or one that is not a text, gives "(none)", so a wrong path fails a comparison
// instead of crashing the test.
std::string text(const std::string& path) {
  auto* node = dynamic_cast<eng::Text*>(Driver::resolve(path));
  return node ? node->getString() : "(none)";
}

TEST_F(HubFixture, TheCalendarShowsEachDaysStateAndAClaimHandsOnTheFirstBox) {
  // Must be set before enter, since the sign-in window opens on the way into the hub.
  world->signedToday_ = false;
  auto* hub = enter("LoginScene");
  ASSERT_TRUE(hub->isWindowOpen("SignLayer"));
  EXPECT_TRUE(hub->findNode("imgredsign")->isVisible());
  // The window asks for its list by itself and keeps the day panel hidden until the reply comes.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetSevenSignInList), 1);
  EXPECT_FALSE(shown("layer_sign/day_panel"));

  // Today is day 3. Stat 2 marks days 1 and 2 as claimed, and stat 0 on today leaves it open to
  // claim. Day 4 has stat 1 to show that a day after today is not judged by its stat.
  world->deliver(pbc::MSG_RspGetSevenSignInList, calendar(3, {2, 2, 0, 1, 0, 0, 0}));
  step(0.2);
  EXPECT_EQ(text("layer_sign/txt_activity_time"), "活动时间: 2024-03-15 - 2024-03-21");
  EXPECT_EQ(text("layer_sign/day_1/txt_receive_info"), "已领取");
  EXPECT_TRUE(shown("layer_sign/day_1/img_receive"));
  EXPECT_FALSE(shown("layer_sign/day_1/btn_receive"));
  EXPECT_EQ(text("layer_sign/day_3/txt_receive_info"), "点击领取");
  EXPECT_TRUE(shown("layer_sign/day_3/btn_receive"));
  EXPECT_EQ(text("layer_sign/day_4/txt_receive_info"), "待领取") << "a later day waits, whatever its stat";
  EXPECT_FALSE(shown("layer_sign/day_4/btn_receive"));
  EXPECT_EQ(text("layer_sign/day_3/num_text"), "x400");
  for (int day = 1; day <= 7; ++day)
    EXPECT_EQ(shown("layer_sign/day_" + std::to_string(day) + "/img_today"), day == 3) << "only today glows, day " << day;
  shot("hub_sign");

  ASSERT_TRUE(tap("layer_sign/day_3/btn_receive"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetSevenSignInBonus), 1);
  server_pb::RspGetSevenSignInBonus claim;
  claim.set_result(200);
  claim.set_jb(500);
  claim.set_zs(70);
  // Type 37 is the one the card box tests below store and see named as a card pack, while type 5
  // is written as gold in the calendar. A claim that mixes them still opens the box window.
  for (int type : {37, 43, 5}) {
    auto* item = claim.add_bonus();
    item->set_type(type);
    item->set_val(1);
  }
  world->deliver(pbc::MSG_RspGetSevenSignInBonus, claim);
  EXPECT_FALSE(hub->findNode("imgredsign")->isVisible());
  // The gold text takes the reply's jb value, with no further request needed for it.
  EXPECT_EQ(hub->top()->goldText(), "500");
  EXPECT_TRUE(hub->isWindowOpen("SignCardBoxLayer"));
  // The claim fetches the calendar again, which makes the second request after the one sent on
  // opening.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetSevenSignInList), 2);
}


// Day 7's rewards: a table of 200 x 40 rows from the top of its holder, under the title band and
// inside the box, however many the server lists.
TEST_F(HubFixture, DaySevenListsItsRewardsFromTheTopInsideItsBox) {
  world->signedToday_ = false;
  enter("LoginScene");
  const auto inside = [](const eng::Rect& inner, const eng::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  };
  // The three lists go to the same open window one after another, so each must replace the rows of
  // the one before.
  for (int rewards : {1, 3, 8}) {
    auto list = calendar(1, {0, 0, 0, 0, 0, 0, 0});
    // Index 6 is day 7. The calendar already gave it one reward, so the loop starts at 1 and adds
    // one fewer than the wanted number: seven more for eight.
    auto* seventh = list.mutable_items(6);
    for (int extra = 1; extra < rewards; ++extra) {
      auto* reward = seventh->add_bonus();
      reward->set_type(6);
      reward->set_val(extra);
    }
    world->deliver(pbc::MSG_RspGetSevenSignInList, list);
    step(0.2);
    shot("hub_sign_day7_" + std::to_string(rewards));
    const eng::Rect box = Driver::resolve("layer_sign/day_7")->getWorldBox();
    const eng::Rect title = Driver::resolve("layer_sign/day_7/day_title_7")->getWorldBox();
    eng::Node* holder = Driver::resolve("layer_sign/day_7/receive_list_panel");
    const eng::Rect rows = holder->getWorldBox();
    EXPECT_TRUE(inside(rows, box)) << rewards << " rewards";
    EXPECT_LE(rows.y + rows.h, title.y) << rewards << " rewards run into the title";
    auto* table = dynamic_cast<TableView*>(holder->getChildren().front().get());
    ASSERT_TRUE(table);
    // The row index counts from 1 here, so this is the first row.
    TableViewCell* first = table->cellAtIndex(1);
    ASSERT_TRUE(first) << rewards << " rewards";
    eng::Node* row = first->findNode("layout_sign_item");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getContentSize(), (eng::Size{200, 40}));
    const eng::Rect top = row->getWorldBox();
    // y grows upwards, so y + h is the top edge; one unit of rounding is allowed.
    EXPECT_NEAR(top.y + top.h, rows.y + rows.h, 1) << "the first row stands at the top";
    // The calendar's own reward, 100 * 8, was added before the extra ones and so has to come
    // first.
    EXPECT_EQ(dynamic_cast<eng::Text*>(first->findNode("txt_item"))->getString(), "金币x800")
        << "the rows keep the server's order";
  }
}

// Fixture for the box window: it stores a record of unopened boxes, enters the hub and plays the
// server's answers to openings.
class CardBoxTest : public HubFixture {
 protected:
  // The record has to be in place before enter, because the hub decides on entry whether to open
  // the window.
  MainScene* enterWithBoxes(int count) {
    auto record = std::make_shared<server_pb::RspSevenNotGetCardBag>();
    record->set_result(200);
    record->set_type(37);
    record->set_val(count);
    record->set_sort(1);
    world->boxes = record;
    return enter("");
  }
  // The named node is the layout's root and the layer is its parent. Call this while the window is
  // open, as the lookup is not checked for null.
  SignCardBoxLayer* box() { return dynamic_cast<SignCardBoxLayer*>(Driver::resolve("layer_sign_card_box")->getParent()); }
  // The short step afterwards lets the window react before the test looks at it.
  void answer(bool ok) {
    server_pb::RspSevenSignInDrawCard reply;
    reply.set_result(ok ? 200 : 500);
    world->deliver(pbc::MSG_RspSevenSignInDrawCard, reply);
    step(0.1);
  }
};

TEST_F(CardBoxTest, EachTapLowersTheCountAtOnceAndTheFirstAnswerAtZeroCloses) {
  auto* hub = enterWithBoxes(3);
  ASSERT_TRUE(hub->isWindowOpen("SignCardBoxLayer"));
  EXPECT_EQ(text("layer_sign_card_box/txt_num"), "标准卡包x3");
  shot("hub_card_box");
  ASSERT_TRUE(tap("layer_sign_card_box/btn_open"));
  EXPECT_EQ(text("layer_sign_card_box/txt_num"), "x2") << "lowered before any reply, without the type name";
  answer(false);
  EXPECT_TRUE(hub->isWindowOpen("SignCardBoxLayer"));
  EXPECT_EQ(text("layer_sign_card_box/txt_num"), "x2") << "a refused opening keeps the count lowered";
  ASSERT_TRUE(tap("layer_tip/btnok_0")) << "the refusal is shown in a box";
  // Two boxes are left, so of these three taps the last sends nothing. With the first opening that
  // makes three requests, and as many for the sign-in list.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap("layer_sign_card_box/btn_open"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqSevenSignInDrawCard), 3) << "no opening below zero";
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetSevenSignInList), 3) << "each opening asks for the sign-in list";
  EXPECT_EQ(text("layer_sign_card_box/txt_num"), "x0");

  // Several openings are still unanswered at this point; the window does not wait for the rest of
  // them.
  answer(true);
  EXPECT_FALSE(hub->isWindowOpen("SignCardBoxLayer")) << "the first success at zero closes the window";
  // A late answer finds the window gone and must not bring it back.
  answer(true);
  EXPECT_FALSE(hub->isWindowOpen("SignCardBoxLayer"));

  // The stored record is left as the preload kept it, so the next hub offers it again.
  enter("");
  ASSERT_TRUE(box());
  EXPECT_EQ(box()->boxesLeft(), 3);
}

TEST_F(CardBoxTest, ABoxThatCannotBeOpenedCanStillBeLeft) {
  // A count of zero still opens the window, because the record has a type. The open button then
  // sends nothing, and closing must not depend on an answer.
  auto* hub = enterWithBoxes(0);
  ASSERT_TRUE(hub->isWindowOpen("SignCardBoxLayer"));
  ASSERT_TRUE(tap("layer_sign_card_box/btn_open"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqSevenSignInDrawCard), 0);
  ASSERT_TRUE(tap("layer_sign_card_box/btn_close"));
  EXPECT_FALSE(hub->isWindowOpen("SignCardBoxLayer"));
}

TEST_F(CardBoxTest, ARecordWithoutATypeOpensNoBox) {
  auto record = std::make_shared<server_pb::RspSevenNotGetCardBag>();
  // A count is set but no type, so boxes being left is not enough to open the window.
  record->set_val(2);
  world->boxes = record;
  EXPECT_FALSE(enter("")->isWindowOpen("SignCardBoxLayer"));
}

}  // namespace
