// The mailbox on the hub: newest mail first, the detail's attachment text, the claim and the
// list fetched again after every visit.
#include "HubFixture.h"

#include "app/utils/Titles.h"
#include "engine/ui/Controls.h"
#include "app/component/TableView.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"

using namespace cardduel;

namespace {

// A null parent, an unknown name or a node that is not a text gives "(none)", so a comparison
// fails with a readable value and the test does not crash.
std::string text(eng::Node* under, const std::string& name) {
  auto* node = under ? dynamic_cast<eng::Text*>(under->findNode(name)) : nullptr;
  return node ? node->getString() : "(none)";
}

// The ids arrive as 4, 9, 2, an order that is neither rising nor falling. The expected table order
// 9, 4, 2 can therefore come only from sorting.
server_pb::RspGetEmailList mailbox() {
  server_pb::RspGetEmailList list;
  list.set_result(200);
  for (int id : {4, 9, 2}) {
    auto* mail = list.add_items();
    mail->set_id(id);
    mail->set_title("邮件" + std::to_string(id));
    mail->set_begin(20240315);
    mail->set_detail("感谢你的支持。");
  }
  // Index 1 is the second mail added, id 9, so the attachments belong to the mail that ends up in
  // row 1.
  auto* gold = list.mutable_items(1)->add_props();
  gold->set_type(5);
  gold->set_val(500);
  // This second attachment has type 0. The detail text checked later is the type 5 part alone, "*
  // 500" after its name.
  auto* card = list.mutable_items(1)->add_props();
  card->set_type(0);
  card->set_sort(1);
  card->set_number(3);
  return list;
}

TEST_F(HubFixture, TheMailboxListsNewestFirstAndRefetchesAfterEveryVisit) {
  auto* hub = enter("");
  // The push arrives before the window opens, so the check for a hidden dot runs with new mail
  // already announced.
  world->deliver(pbc::MSG_PushEmailNotify, server_pb::PushEmailNotify());
  ASSERT_TRUE(tap("btn_more"));
  ASSERT_TRUE(tap("btnmail"));
  ASSERT_TRUE(hub->isWindowOpen("MailLayer"));
  EXPECT_FALSE(hub->findNode("imgredmail")->isVisible());
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetEmailList), 1);
  EXPECT_FALSE(hub->openWindow("MailLayer")) << "one mailbox at a time";

  world->deliver(pbc::MSG_RspGetEmailList, mailbox());
  step(0.2);
  auto* list = dynamic_cast<TableView*>(Driver::resolve("Layer_mail/list_mail_panel")->getChildren().front().get());
  ASSERT_TRUE(list) << "the mails are a table over their holder";
  // Rows count from 1: three mails fill cells 1 to 3, and asking for cell 4 gives null.
  ASSERT_TRUE(list->cellAtIndex(3) && !list->cellAtIndex(4));
  EXPECT_EQ(text(list->cellAtIndex(1), "item_title"), "邮件9");
  EXPECT_EQ(text(list->cellAtIndex(3), "item_title"), "邮件2");
  EXPECT_EQ(text(list->cellAtIndex(1), "item_begin"), "2024-03-15");
  // The y axis points up, so row 1 has the larger y and the difference is plus 256.
  EXPECT_FLOAT_EQ(list->cellAtIndex(1)->getPositionY() - list->cellAtIndex(2)->getPositionY(), 256) << "rows of 962 x 256";
  shot("hub_mail");

  tapNode(list->cellAtIndex(1)->findNode("item_select"));
  EXPECT_EQ(text(Driver::resolve("layer_open"), "gift_detail"), std::string(PropType[5]) + "* 500");
  EXPECT_EQ(text(Driver::resolve("layer_open"), "text_detail_info"), "亲爱的星野旅人 :\n  感谢你的支持。");
  shot("hub_mail_detail");
  // No reply is delivered between the two taps, so both reach the server as separate claims.
  ASSERT_TRUE(tap("layer_open/btn_reward"));
  ASSERT_TRUE(tap("layer_open/btn_reward"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetEmailBonus), 2) << "every tap claims";

  server_pb::RspGetEmailBonus claim;
  claim.set_result(200);
  // The bonus of type 0 is what makes the window ask for the collection again.
  claim.add_bonus()->set_type(0);
  world->deliver(pbc::MSG_RspGetEmailBonus, claim);
  step(0.1);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetUserKaku), 1) << "a card refreshes the collection";
  EXPECT_FALSE(shown("layer_open"));
  // Opening the mailbox sent the first list request; the claim's reply closes the detail and sends
  // the second.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetEmailList), 2);
  ASSERT_TRUE(tap("layer_tip/btnok_0"));

  // No new list was delivered since the first one, so row 1 still holds mail 9.
  tapNode(list->cellAtIndex(1)->findNode("item_select"));
  ASSERT_TRUE(tap("layer_open/btn_close"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetEmailList), 3) << "closing without a claim refreshes too";
  ASSERT_TRUE(tap("Layer_mail/btn_close"));
  EXPECT_FALSE(hub->isWindowOpen("MailLayer"));
}

}  // namespace
