/*
 * Draws the friends window from server replies and sends the player's requests back through the
 * shared HubWorld. Choosing a tab records it in pageIndex_ and asks for that tab's list; the
 * matching reply fills the rows, which get chat and delete or agree and refuse buttons according
 * to the same field. No row is changed locally after an action: the result comes back as an event,
 * which asks for a whole list again. A list reply that arrives while the other tab is shown is
 * dropped, so rows and buttons stay in step with the tab.
 */
#include "app/layer/social/FriendLayer.h"

#include <charconv>

#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Titles.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/FriendScene/layer_friendScene.csb";
// The add-friend dialog: a layout of its own, part of the window, hidden until opened.
constexpr const char* kAddDialogLayout = "ui/FriendScene/layer_tipaddfriend.csb";
constexpr const char* kRowLayout = "ui/FriendScene/layout_friendNode_item.csb";
// Apply goes out in ReqChangeFriendList, agree and refuse in ReqChangeFriendApplyList; the numbers
// are part of the request, so they must match what the server reads.
constexpr int kActionApply = 1;
constexpr int kActionAgree = 3;
constexpr int kActionRefuse = 4;
// The seconds of "YYYY-MM-DD HH:MM:SS" that the joining date leaves out.
constexpr std::size_t kTimeOfDayLength = 9;

// A name that is absent, or that belongs to a node other than a text, is skipped without a word.
void setText(eng::Node& under, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<eng::Text*>(under.findNode(name))) label->setString(text);
}

void setShown(eng::Node& under, std::string_view name, bool shown) {
  if (auto* node = under.findNode(name)) node->setVisible(shown);
}

// A typed id as a uid: digits only and within the field's range.
std::optional<std::uint32_t> typedUid(const std::string& text) {
  std::uint32_t uid = 0;
  // The end pointer must reach the end of the text, because from_chars stops quietly at the first
  // character that is no digit: "12a" parses as 12 and is refused here. "4294967296" is one past
  // the 32-bit range and comes back as an error; "007" is accepted as 7.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
  if (error != std::errc() || end != text.data() + text.size() || uid == 0) return std::nullopt;
  return uid;
}

}  // namespace

FriendLayer::FriendLayer(std::shared_ptr<HubWorld> world) : Window(kLayout), world_(std::move(world)) {
  list_ = find<eng::ListView>("listfriend");
  // The dialog is added to the layout tree, which keeps it alive; dialog_ and idInput_ are plain
  // pointers into that tree and own nothing.
  auto dialog = eng::layout::load(kAddDialogLayout);
  dialog_ = dialog.get();
  layoutRoot()->addChild(dialog);
  idInput_ = findIn<eng::EditBox>(dialog_, "friendname");
  onTap("btnclose", [this] { close(); });
  onTap("btnmyfriend", [this] { showTab(Tab::friends); });
  onTap("btnapply", [this] {
    // Opening the applications clears the red mark, which the refresh push in listenToReplies sets
    // again.
    find<eng::Node>("Image_red")->setVisible(false);
    showTab(Tab::applications);
  });
  onTap("btnaddfriend", [this] { showAddDialog(true); });
  onTap("btnback", [this] { showAddDialog(false); });
  onTap("btnok", [this] { sendApplication(); });
  // The listeners come before showTab, which sends the first list request, so that its reply finds
  // them in place.
  listenToReplies();
  showTab(Tab::friends);
}

void FriendLayer::showTab(Tab tab) {
  pageIndex_ = tab;
  const bool friends = tab == Tab::friends;
  findIn<eng::Node>(find<eng::Node>("btnmyfriend"), "btn_sel")->setVisible(friends);
  findIn<eng::Node>(find<eng::Node>("btnapply"), "btn_sel")->setVisible(!friends);
  find<eng::Node>("txtnumtip")->setVisible(friends);
  find<eng::Node>("txtfriendnum")->setVisible(friends);
  // Hidden until a friends reply turns out to be empty, so the image of the previous list does not
  // linger while the new one is awaited.
  find<eng::Node>("img_no_message")->setVisible(false);
  requestList();
}

void FriendLayer::requestList() {
  world_->sendEmpty(pageIndex_ == Tab::friends ? pbc::MSG_ReqGetFriendList : pbc::MSG_ReqGetFriendApplyList);
}

template <class Items>
void FriendLayer::fillRows(const Items& items) {
  // A reply carries the list to show in full, so the old rows go first. The callers have already
  // checked that the items belong to pageIndex_, which picks the buttons below.
  list_->removeAllItems();
  for (const auto& info : items) {
    auto row = eng::layout::load(kRowLayout);
    if (!row) continue;
    fillRow(*row, info);
    if (pageIndex_ == Tab::friends)
      bindFriendButtons(*row, info);
    else
      bindApplicationButtons(*row, info.uid());
    list_->pushBackItem(row);
  }
  list_->doLayout();
  list_->jumpToTop();
}

void FriendLayer::fillRow(eng::Node& row, const server_pb::FriendInfo& info) {
  SetHeadImages(dynamic_cast<eng::ImageView*>(row.findNode("imghead")), dynamic_cast<eng::ImageView*>(row.findNode("Image_13")),
                info.avatarid(), info.avatarboxid());
  setText(row, "txtuserlevel", GGetJihuanLevel(info.level()));
  setText(row, "nickname", info.nickname());
  setText(row, "nickpub", info.legionname());
  const std::string& added = info.addtime();
  // Cuts the time from the end: 19 characters less 9 leave the 10 of the date. A text of 9
  // characters or fewer leaves only the suffix, and an empty one leaves the label as the layout
  // has it.
  if (!added.empty())
    setText(row, "txttime", added.substr(0, added.size() > kTimeOfDayLength ? added.size() - kTimeOfDayLength : 0) + " 加入");
  setShown(row, "Text_online", info.online() != 0);
  setShown(row, "Text_offline", info.online() == 0);
  setShown(row, "img_vip", info.vip() > 0);
  setShown(row, "imgred", false);
  // One row layout serves both tabs, so each pair of buttons is shown or hidden explicitly.
  const bool friends = pageIndex_ == Tab::friends;
  for (const char* name : {"imgmessage", "imgpass"}) setShown(row, name, friends);
  for (const char* name : {"btnagree", "btndelete"}) setShown(row, name, !friends);
}

void FriendLayer::bindFriendButtons(eng::Node& row, const server_pb::FriendInfo& info) {
  // The handlers hold their own copies of the contact and the uid, since a tap comes long after
  // the reply that info refers to.
  const ChatContact contact{info.uid(), info.nickname(), info.avatarid(), info.avatarboxid()};
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("imgmessage")), guard([this, contact] {
    PushCenter::get().pushEvent(kOpenChatWith, contact);
    close();
  }));
  const std::uint32_t uid = info.uid();
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("imgpass")),
                        [uid] { PushCenter::get().pushEvent(kDeleteFriend, uid); });
}

void FriendLayer::bindApplicationButtons(eng::Node& row, std::uint32_t applicant) {
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("btnagree")),
                        guard([this, applicant] { answer(applicant, kActionAgree); }));
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("btndelete")),
                        guard([this, applicant] { answer(applicant, kActionRefuse); }));
}

void FriendLayer::showEmptyLine(bool shown) { find<eng::Node>("img_no_message")->setVisible(shown); }

void FriendLayer::showAddDialog(bool shown) {
  // Closing empties the field, so the dialog next opens without the id typed before.
  if (!shown) idInput_->setText("");
  dialog_->setVisible(shown);
}

void FriendLayer::sendApplication() {
  const std::string& text = idInput_->getText();
  if (text.empty()) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("请输入对方角色ID"));
    return;
  }
  const auto uid = typedUid(text);
  if (!uid) {
    // No player has such an id: the server would refuse it as an unknown player.
    PushCenter::get().pushEvent(kTipMessage, PopupText(server_pb::ERROR_USERNOTFOUND));
    return;
  }
  server_pb::ReqChangeFriendList request;
  request.set_action(kActionApply);
  request.set_frienduid(*uid);
  world_->send(pbc::MSG_ReqChangeFriendList, request);
}

// Only sends the choice. The row stays until the agreed event asks for the applications again and
// the new list replaces it.
void FriendLayer::answer(std::uint32_t applicant, int action) {
  server_pb::ReqChangeFriendApplyList request;
  request.set_action(action);
  request.set_frienduid(applicant);
  world_->send(pbc::MSG_ReqChangeFriendApplyList, request);
}

void FriendLayer::listenToReplies() {
  listen(EVENT_FRIEND_GETLIS, [this](const server_pb::RspGetFriendList& reply) {
    // A late reply for the tab just left must not fill the list, or its rows would get the other
    // tab's buttons.
    if (pageIndex_ != Tab::friends) return;
    fillRows(reply.items());
    find<eng::Text>("txtfriendnum")->setString(std::to_string(reply.total()) + "/" + std::to_string(reply.totalmax()));
    showEmptyLine(reply.items().empty());
  });
  listen(EVENT_FRIEND_APPLY_GETLIS, [this](const server_pb::RspGetFriendApplyList& reply) {
    if (pageIndex_ != Tab::applications) return;
    // The applications tab keeps the empty-list image hidden, also with no applications.
    fillRows(reply.items());
  });
  listen(kAddFriendOk, [this](const std::string&) {
    showAddDialog(false);
    PushCenter::get().pushEvent(kTipMessage, PopupText("好友申请成功"));
  });
  listen(kAddFriendError, [this](int) { showAddDialog(false); });
  listen(EVENT_FRIEND_APPLY_AGREE, [this](int) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("操作成功"));
    dialog_->setVisible(false);
    world_->sendEmpty(pbc::MSG_ReqGetFriendApplyList);
  });
  // Asks for the friends whichever tab is shown; with the applications open the reply is ignored,
  // and going back to the friends tab asks afresh.
  listen(EVENT_FRIEND_FRIEND_DELETE, [this](int) { world_->sendEmpty(pbc::MSG_ReqGetFriendList); });
  listen(EVENT_FRIEND_FRIEND_APPLY_REFUSH, [this](int) {
    find<eng::Node>("Image_red")->setVisible(true);
    if (pageIndex_ == Tab::applications) requestList();
  });
  listen(EVENT_FRIEND_FRIEND_FREUSH, [this](int) { world_->sendEmpty(pbc::MSG_ReqGetFriendList); });
}

}  // namespace cardduel
