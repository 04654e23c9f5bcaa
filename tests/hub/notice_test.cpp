// The announcement board: each reply replaces the three lists, the read marks per account drive
// the tab dots, and a header opens to its text.
#include "HubFixture.h"

#include "app/layer/hub/LoginNoticeLayer.h"
#include "engine/io/Preferences.h"
#include "app/component/TableView.h"
#include "engine/ui/Controls.h"
#include "lobby/mail_mall.pb.h"

using namespace cardduel;

namespace {

// Type 2 goes to the UPDATE list and type 1 to ACTIVITY. Type 7 matches no list, so its entry is
// dropped: four items in, three kept.
server_pb::RspGetNoticeList notices() {
  server_pb::RspGetNoticeList reply;
  reply.set_result(200);
  const std::pair<int, int> items[] = {{2, 71}, {2, 72}, {1, 73}, {7, 74}};
  for (auto [type, id] : items) {
    auto* item = reply.add_items();
    item->set_type(type);
    item->set_id(id);
    item->set_ts("2024-03-15");
    item->set_title("公告" + std::to_string(id));
    item->set_content("第一行\n第二行\n第三行");
  }
  return reply;
}

TEST_F(HubFixture, EachNoticeReplyReplacesTheListsAndOpenedOnesLoseTheirDot) {
  auto* hub = enter("");
  ASSERT_TRUE(tap("btn_more"));
  ASSERT_TRUE(tap("btnnotice"));
  ASSERT_TRUE(hub->isWindowOpen("LoginNoticeLayer"));
  // The driver finds the layout's root node; the window object itself is that node's parent.
  auto* board = dynamic_cast<LoginNoticeLayer*>(Driver::resolve("layer_system_notice")->getParent());
  ASSERT_TRUE(board);
  EXPECT_EQ(board->getLocalZOrder(), 1000);

  // The same reply comes twice. Appending would leave four entries in UPDATE, replacing leaves
  // two.
  world->deliver(pbc::MSG_RspGetNoticeList, notices());
  world->deliver(pbc::MSG_RspGetNoticeList, notices());
  EXPECT_EQ(board->entries(UPDATE).size(), 2u) << "a second reply replaces, not appends";
  EXPECT_EQ(board->entries(ACTIVITY).size(), 1u);
  EXPECT_TRUE(board->entries(HEALTH).empty()) << "type 7 has no tab";
  // Neither 71 nor 72 has a read mark yet, so UPDATE shows its dot, while an empty list has
  // nothing unread.
  EXPECT_TRUE(board->redPoint(UPDATE));
  EXPECT_FALSE(board->redPoint(HEALTH));
  // The key joins the account 1001, the type 2 and the notice id 71, so accounts on one device
  // keep separate marks.
  EXPECT_EQ(board->getSaveKey(UPDATE, 71), "notice_red_1001_2_71");

  eng::Node* holder = Driver::resolve("layer_system_notice/right_list_panel");
  auto* list = dynamic_cast<TableView*>(holder->getChildren().front().get());
  ASSERT_TRUE(list) << "the list is a table over its holder";
  // The check that row 3 is absent needs this null test, since the table returns no cell past its
  // last row.
  const auto header = [list](int row) -> eng::Node* {
    TableViewCell* cell = list->cellAtIndex(row);
    return cell ? cell->findNode("img_select") : nullptr;
  };
  // There is no null test here, so use it only for rows that the assertion on the headers has
  // shown to exist.
  const auto title = [list](int row) { return dynamic_cast<eng::Text*>(list->cellAtIndex(row)->findNode("txt_title")); };
  ASSERT_TRUE(header(1) && header(2) && !header(3));
  EXPECT_EQ(title(1)->getString(), "2024-03-15 公告71");
  EXPECT_EQ(title(1)->getTextColor(), (eng::Color4B{66, 60, 154, 255}));
  // Taken before the tap, because the opened row moves row 2 and the old position is then lost.
  const float closedTop = list->cellAtIndex(2)->getWorldBox().y;
  tapNode(header(1));
  step(0.1);
  // Rows count from 1 and entries from 0, so row 1 is entry 0.
  const LoginNoticeLayer::Entry& opened = board->entries(UPDATE)[0];
  EXPECT_TRUE(opened.expand);
  EXPECT_GT(opened.expand_height, LoginNoticeLayer::kOpenExtra);
  EXPECT_EQ(title(1)->getTextColor(), (eng::Color4B{145, 68, 0, 255}));
  // The distance between the two positions is the height of the lower row. Row 2 is still closed,
  // so opening row 1 leaves this figure unchanged.
  EXPECT_FLOAT_EQ(list->cellAtIndex(1)->getPositionY() - list->cellAtIndex(2)->getPositionY(), LoginNoticeLayer::kClosedHeight);
  // In world coordinates row 2 sinks by the height row 1 gained. The y axis points up, so the old
  // value minus the new one is positive.
  EXPECT_NEAR(closedTop - list->cellAtIndex(2)->getWorldBox().y, opened.expand_height - LoginNoticeLayer::kClosedHeight, 0.5)
      << "an open row is its text's height + 144 tall and pushes the next one down";
  EXPECT_FLOAT_EQ(header(1)->getContentSize().width, 598);
  // The stored mark is the notice id itself, not a flag.
  EXPECT_EQ(eng::Preferences::get().getString("notice_red_1001_2_71"), "71");
  EXPECT_TRUE(board->redPoint(UPDATE)) << "72 is still unread";
  shot("hub_notice");
  // Opening 72 marks the last unread entry of the tab, and only then does the dot go out.
  tapNode(header(2));
  EXPECT_FALSE(board->redPoint(UPDATE));

  ASSERT_TRUE(tap("layer_system_notice/btn_close"));
  EXPECT_FALSE(hub->isWindowOpen("LoginNoticeLayer"));
}

}  // namespace
