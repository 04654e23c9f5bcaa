// The announcement board: each reply replaces the three lists, the read marks per account drive
// the tab dots, and a header opens to its text.
#include "HubFixture.h"

#include "app/layer/hub/LoginNoticeLayer.h"
#include "engine/io/Preferences.h"
#include "engine/ui/ListView.h"
#include "lobby/mail_mall.pb.h"

using namespace cardduel;

namespace {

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
  auto* board = dynamic_cast<LoginNoticeLayer*>(Driver::resolve("layer_system_notice")->getParent());
  ASSERT_TRUE(board);
  EXPECT_EQ(board->getLocalZOrder(), 1000);

  world->deliver(pbc::MSG_RspGetNoticeList, notices());
  world->deliver(pbc::MSG_RspGetNoticeList, notices());
  EXPECT_EQ(board->entries(UPDATE).size(), 2u) << "a second reply replaces, not appends";
  EXPECT_EQ(board->entries(ACTIVITY).size(), 1u);
  EXPECT_TRUE(board->entries(HEALTH).empty()) << "type 7 has no tab";
  EXPECT_TRUE(board->redPoint(UPDATE));
  EXPECT_FALSE(board->redPoint(HEALTH));
  EXPECT_EQ(board->getSaveKey(UPDATE, 71), "notice_red_1001_2_71");

  auto* list = dynamic_cast<eng::ListView*>(Driver::resolve("layer_system_notice/right_list_panel"));
  ASSERT_EQ(list->getItemCount(), 2u);
  tapNode(list->getItem(0)->findNode("img_select"));
  EXPECT_TRUE(board->entries(UPDATE)[0].expand);
  EXPECT_GT(board->entries(UPDATE)[0].expand_height, LoginNoticeLayer::kOpenExtra);
  EXPECT_EQ(eng::Preferences::get().getString("notice_red_1001_2_71"), "71");
  EXPECT_TRUE(board->redPoint(UPDATE)) << "72 is still unread";
  shot("hub_notice");
  tapNode(list->getItem(1)->findNode("img_select"));
  EXPECT_FALSE(board->redPoint(UPDATE));

  ASSERT_TRUE(tap("layer_system_notice/btn_close"));
  EXPECT_FALSE(hub->isWindowOpen("LoginNoticeLayer"));
}

}  // namespace
