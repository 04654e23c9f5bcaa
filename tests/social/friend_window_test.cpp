// The friends window on the hub: its two tabs, the rows of each, the add-friend dialog and the
// lists asked for again after each change.
#include "HubFixture.h"
#include "app/layer/hub/RelayEvents.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "lobby/friend.pb.h"

using namespace cardduel;

namespace {

// People differ only in id, name and online state. The joining time includes the time of day, of
// which a friend row shows only the date.
server_pb::FriendInfo person(std::uint32_t uid, const std::string& name, int online) {
  server_pb::FriendInfo info;
  info.set_uid(uid);
  info.set_nickname(name);
  info.set_level(23);
  info.set_avatarid(3);
  info.set_online(online);
  info.set_legionname("星火燎原");
  info.set_addtime("2027-03-05 18:20:11");
  return info;
}

// A missing parent, a missing node or a node of another kind gives "(none)", so a comparison fails
// with a readable value and no null pointer is followed. An empty text stays distinct from a
// missing one.
std::string text(eng::Node* under, const std::string& name) {
  auto* node = under ? dynamic_cast<eng::Text*>(under->findNode(name)) : nullptr;
  return node ? node->getString() : "(none)";
}

class FriendWindow : public HubFixture {
 protected:
  // Steps the hub for 0.3 seconds before looking the window up. The result is null if the window
  // is not there, which is why each test asserts it first.
  eng::Node* open() {
    auto* hub = enter("");
    EXPECT_TRUE(hub->openWindow("FriendLayer"));
    step(0.3);
    return cardduel::Driver::resolve("layer_friendScene");
  }
  // Looked up anew on each call; null if the node is missing or is not a list. Both tabs fill this
  // same list, so a row pointer should not be kept across a change of tab or a new reply.
  eng::ListView* list() { return dynamic_cast<eng::ListView*>(cardduel::Driver::resolve("layer_friendScene/listfriend")); }
};

TEST_F(FriendWindow, FriendsAndApplicationsFillTheirOwnTab) {
  auto* window = open();
  ASSERT_TRUE(window);
  // Opening the window sends the request for the friend list by itself, exactly once.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetFriendList), 1);
  // Until the reply comes the window shows 0/100; the reply's own total and limit then turn it
  // into 2/50.
  EXPECT_EQ(text(window, "txtfriendnum"), "0/100");

  server_pb::RspGetFriendList friends;
  friends.set_result(200);
  *friends.add_items() = person(2001, "苍穹剑客", 1);
  *friends.add_items() = person(2002, "墨染青衣", 0);
  // The second friend has no joining time, so the list also has to cope with a row that lacks one.
  friends.mutable_items(1)->clear_addtime();
  friends.set_total(2);
  friends.set_totalmax(50);
  world->deliver(pbc::MSG_RspGetFriendList, friends);
  step(0.2);
  ASSERT_EQ(list()->getItemCount(), 2u);
  auto* first = list()->getItem(0);
  EXPECT_EQ(text(first, "nickname"), "苍穹剑客");
  EXPECT_EQ(text(first, "txttime"), "2027-03-05 加入");
  EXPECT_TRUE(first->findNode("Text_online")->isVisible());
  EXPECT_FALSE(list()->getItem(1)->findNode("Text_online")->isVisible());
  // Both tabs use the same row layout: a friend's row shows the message button and hides the agree
  // button, while an application's row shows the agree button.
  EXPECT_TRUE(first->findNode("imgmessage")->isVisible());
  EXPECT_FALSE(first->findNode("btnagree")->isVisible());
  EXPECT_EQ(text(window, "txtfriendnum"), "2/50");
  EXPECT_FALSE(window->findNode("img_no_message")->isVisible());
  shot("friend_window_friends");

  // An application push shows the dot and asks for nothing on the friends tab.
  const int asked = world->sentCount(pbc::MSG_ReqGetFriendApplyList);
  world->deliver(pbc::MSG_PushFriendApplyNotify, server_pb::PushFriendApplyNotify());
  step(0.1);
  EXPECT_TRUE(window->findNode("Image_red")->isVisible());
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetFriendApplyList), asked);

  ASSERT_TRUE(tap("layer_friendScene/btnapply"));
  // Opening the tab clears the dot and sends the one request that the push did not.
  EXPECT_FALSE(window->findNode("Image_red")->isVisible());
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetFriendApplyList), asked + 1);
  // No applications leave the empty-list image hidden: only the friends tab shows it.
  server_pb::RspGetFriendApplyList noApplications;
  noApplications.set_result(200);
  world->deliver(pbc::MSG_RspGetFriendApplyList, noApplications);
  step(0.1);
  EXPECT_EQ(list()->getItemCount(), 0u);
  EXPECT_FALSE(window->findNode("img_no_message")->isVisible());
  // A late friend list does not replace the applications tab.
  world->deliver(pbc::MSG_RspGetFriendList, friends);
  // These applications arrive after the late friend list, so the rows checked next reflect both
  // deliveries in that order.
  server_pb::RspGetFriendApplyList applications;
  applications.set_result(200);
  *applications.add_items() = person(3001, "北境狼王", 1);
  world->deliver(pbc::MSG_RspGetFriendApplyList, applications);
  step(0.2);
  // One row, not the two friends delivered just before it.
  ASSERT_EQ(list()->getItemCount(), 1u);
  EXPECT_FALSE(window->findNode("img_no_message")->isVisible());
  auto* row = list()->getItem(0);
  EXPECT_TRUE(row->findNode("btnagree")->isVisible());
  EXPECT_FALSE(row->findNode("imgpass")->isVisible());
  shot("friend_window_applications");

  tapNode(row->findNode("btnagree"));
  // sent holds the message ids and bodies the messages in the same order, so the last of each
  // belong together. The id is asserted first because the reference cast below throws if the type
  // is another.
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqChangeFriendApplyList);
  const auto& answer = dynamic_cast<const server_pb::ReqChangeFriendApplyList&>(*world->bodies.back());
  EXPECT_EQ(answer.frienduid(), 3001u);
  // 3 stands for agreeing to the application.
  EXPECT_EQ(answer.action(), 3);
  // The answer's success asks for the applications again, not for the friends.
  const int asksBefore = world->sentCount(pbc::MSG_ReqGetFriendApplyList);
  // Both counts are taken after the answer has gone out and before its reply arrives, so any
  // increase comes from the reply.
  const int friendLists = world->sentCount(pbc::MSG_ReqGetFriendList);
  server_pb::RspChangeFriendApplyList agreed;
  agreed.set_result(200);
  world->deliver(pbc::MSG_RspChangeFriendApplyList, agreed);
  step(0.1);
  EXPECT_EQ(text(cardduel::Driver::resolve("layer_tip"), "txttip"), "操作成功");
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetFriendApplyList), asksBefore + 1);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetFriendList), friendLists);
}

TEST_F(FriendWindow, TheAddDialogChecksTheIdAndClosesOnTheAnswer) {
  auto* window = open();
  ASSERT_TRUE(window);
  // A successful but empty friend list, the state in which the friends tab shows its empty-list
  // image.
  server_pb::RspGetFriendList none;
  none.set_result(200);
  none.set_totalmax(50);
  world->deliver(pbc::MSG_RspGetFriendList, none);
  step(0.1);
  EXPECT_TRUE(window->findNode("img_no_message")->isVisible());

  ASSERT_TRUE(tap("layer_friendScene/btnaddfriend"));
  // The dialog hangs under the window and is shown and hidden rather than created and destroyed,
  // so this pointer can still be used after it closes.
  auto* dialog = window->findNode("layer_tipaddfriend");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->getLayoutName(), "layer_tipaddfriend") << "the dialog is a layout of its own";
  auto* input = dynamic_cast<eng::EditBox*>(dialog->findNode("friendname"));
  ASSERT_TRUE(input);
  // The number of messages sent so far; the tap with an empty field must leave it unchanged.
  const auto before = world->sent.size();
  ASSERT_TRUE(tap("layer_tipaddfriend/btnok"));
  EXPECT_EQ(world->sent.size(), before) << "an empty id sends nothing";
  EXPECT_EQ(text(cardduel::Driver::resolve("layer_tip"), "txttip"), "请输入对方角色ID");
  ASSERT_TRUE(tap("layer_tip/btnok_0"));

  input->setText("2005");
  shot("friend_window_add");
  ASSERT_TRUE(tap("layer_tipaddfriend/btnok"));
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqChangeFriendList);
  const auto& apply = dynamic_cast<const server_pb::ReqChangeFriendList&>(*world->bodies.back());
  // The typed text "2005" travels as the number 2005.
  EXPECT_EQ(apply.frienduid(), 2005u);
  EXPECT_EQ(apply.action(), 1);
  // Sending does not close the dialog; it waits for the server's answer.
  EXPECT_TRUE(dialog->isVisible());

  server_pb::RspChangeFriendList ok;
  ok.set_result(200);
  // The reply repeats the action, here 1 for an application, and the tip at the end speaks of an
  // application accordingly.
  ok.set_action(1);
  world->deliver(pbc::MSG_RspChangeFriendList, ok);
  step(0.1);
  EXPECT_FALSE(dialog->isVisible());
  // Closing also empties the field, so the id just used is not left in it.
  EXPECT_EQ(input->getText(), "");
  EXPECT_EQ(text(cardduel::Driver::resolve("layer_tip"), "txttip"), "好友申请成功");
}

}  // namespace
