/*
 * Runs the chat window: four tabs, of which three show public channels and the last shows private
 * contacts with one conversation. Events replace or extend the data in all_chat_info_ and
 * private_, and the table lists read their rows from there through callbacks whenever they load a
 * cell. Public rows are rebuilt from all_chat_info_ before their list is reloaded, while
 * PrivateChat keeps the private rows and decides which conversation to request. Channel tags and
 * page numbers have to share one numbering, since pageID_ is used as a tag for lookups and for
 * sending.
 */
#include "app/layer/social/ChatLayer.h"

#include <algorithm>

#include "app/component/RichLabel.h"
#include "app/component/TableView.h"
#include "app/data/CardTables.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/component/TableRows.h"
#include "app/utils/Globals.h"
#include "app/utils/SensitiveWords.h"
#include "app/utils/UIHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/MainScene/Layer_chat.csb";
constexpr const char* kSystemRow = "ui/MainScene/Layer_chatItemSystem.csb";
constexpr const char* kOwnRow = "ui/MainScene/Layer_chatItem.csb";
constexpr const char* kOtherRow = "ui/MainScene/Layer_backChatItem.csb";
constexpr const char* kOwnPrivateRow = "ui/MainScene/Layer_chatItemX.csb";
constexpr const char* kOtherPrivateRow = "ui/MainScene/Layer_backChatItemX.csb";
constexpr const char* kContactRow = "ui/MainScene/Layer_friendItem.csb";
constexpr const char* kFont = "fonts/msyh.ttc";
constexpr float kFontSize = 36;
constexpr float kPublicRowWidth = 990;
constexpr float kPrivateRowWidth = 800;
constexpr eng::Size kContactSize{188, 228};
// The height the row layouts are drawn for; taller rows move their content up by the difference.
constexpr float kDesignRowHeight = 145;
constexpr int kWorldGold = 88;
constexpr const char* kPlaceholder = "请输入需要发送的内容";
constexpr const char* kLabelName = "rich_text";
constexpr eng::Color4B kTabText{242, 236, 220, 255};
constexpr eng::Color4B kChosenTabText{58, 34, 8, 255};

const ReplyEvent kUnreadChat{"GetUnReadChat"};
const ReplyEvent kConversation{"GETUSERDETIALINFO"};
const ReplyEvent kPrivatePush{"UPDATRCHATPRITE"};

constexpr std::array<const char*, 3> kPublicPanels{"system_chat_list_panel", "world_chat_list_panel", "arm_chat_list_panel"};

RichLabelOptions labelOptions(float wrap) {
  return {.fontName = kFont, .fontSize = kFontSize, .fontColor = {242, 236, 220, 255}, .maxWidth = wrap};
}

// Measures with the same options the drawn labels get, so that computed row heights fit the text
// on screen.
eng::Size measureText(const std::string& text, float wrap) { return RichLabel::measure(text, labelOptions(wrap)); }

// The rich label a row layout keeps inside its holder, made on first use.
RichLabel& labelIn(eng::Node& holder, float wrap) {
  // Recycled cells find their label here by name. The wrap width counts only when the label is
  // made, so one holder has to be asked for with the same width each time.
  if (auto* label = dynamic_cast<RichLabel*>(holder.getChildByName(kLabelName))) return *label;
  auto label = RichLabel::create(labelOptions(wrap));
  label->setName(kLabelName);
  holder.addChild(label);
  return *label;
}

}  // namespace

// Members are initialized in their declared order, which has to keep world_ before meUserId_ and
// meUserId_ before private_, as each is read by the next. The world must not be null.
ChatLayer::ChatLayer(std::function<void(const std::string&)> callback, const ChatOpening& opening,
                     std::shared_ptr<HubWorld> world)
    : Window(kLayout),
      callback_(std::move(callback)),
      world_(std::move(world)),
      meUserId_(world_->uid()),
      fromUid_(opening.contact && opening.contact->uids != 0 ? opening.contact : std::nullopt),
      private_(meUserId_, measureText) {
  // With no list in the opening, the public channels start empty until an update brings one.
  if (opening.items) all_chat_info_ = *opening.items;
  pageID_ = fromUid_ ? kFriend : kSystem;
  // The lists and controls must exist before the tab calls below, because tab() reads pointers
  // that bindControls() fills and SwitchChatPanel() reloads the lists.
  buildLists();
  bindControls();
  tab(pageID_)->setSelected(true);
  tab(pageID_)->setTouchEnabled(false);
  markTabs();
  SwitchChatPanel();
  world_->sendEmpty(pbc::MSG_ReqGetUnReadChat);
  listenToChat();
}

void ChatLayer::buildLists() {
  for (int tag = CT_System; tag <= CT_Team; ++tag) {
    // The callbacks look rows_ up at each call and keep no pointer to a row, so replacing rows_ as
    // a whole is fine as long as the list is reloaded afterwards.
    auto list = verticalTableIn(*find(kPublicPanels[static_cast<std::size_t>(tag - 1)]),
                                {.count = [this, tag] { return static_cast<int>(rows_.of(tag)->size()); },
                                 .load = [this, tag](int index) { return publicCell(tag, index); }});
    // Table indices start at 1, hence the subtraction. A text 100 high gives a row of 183 and,
    // with the gap of 2, a cell of 185.
    list->table().registerCellSize([this, tag](int index) {
      return eng::Size{kPublicRowWidth, (*rows_.of(tag))[static_cast<std::size_t>(index - 1)].rowHeight() + kRowGap};
    });
    publicLists_[static_cast<std::size_t>(tag - 1)] = list;
  }
  contactList_ = verticalTableIn(*find("friend_list_panel"),
                                 {.rowSize = kContactSize,
                                  .count = [this] { return static_cast<int>(private_.contacts().size()); },
                                  .load = [this](int index) { return contactCell(index); }});

  conversationList_ = verticalTableIn(*find("friend_chat_list_panel"),
                                      {.count = [this] { return static_cast<int>(private_.rows().size()); },
                                       .load = [this](int index) { return conversationCell(index); }});
  // Without a fixed rowSize, this list needs a height per row, as the public lists do.
  conversationList_->table().registerCellSize([this](int index) {
    return eng::Size{kPrivateRowWidth, private_.rows()[static_cast<std::size_t>(index - 1)].rowHeight() + kRowGap};
  });
}

void ChatLayer::bindControls() {
  onTap("btn_close", [this] { leave(); });
  for (int page = kSystem; page <= kFriend; ++page) {
    // Page 1 uses CheckBox_2 and page 4 uses CheckBox_5, because CheckBox_1 is the horn.
    auto* box = find<eng::CheckBox>("CheckBox_" + std::to_string(page + 1));
    tabs_[static_cast<std::size_t>(page - 1)] = box;
    box->addEventListener([this, page](eng::CheckBox*, eng::CheckBoxEvent) { selectTab(page); });
  }
  horn_ = find<eng::CheckBox>("CheckBox_1");
  input_ = textFieldToEditbox(find<eng::EditBox>("TextField_1"), "", "TextField_1");
  input_->setPlaceHolder(kPlaceholder);
  input_->setFontSize(kFontSize);
  auto* ground = find<eng::Node>("input_bg");
  // Taken once, before fitInputRow() first changes the nodes. Later fits start from these values,
  // so repeated tab changes do not add up.
  const auto asPlaced = [](eng::Node* part) { return RowPart{part, part->getPosition(), part->getContentSize()}; };
  inputRow_ = {asPlaced(input_.get()), asPlaced(ground)};
  // The distance between the left edges: a ground at 150 and a horn at 90 give 60. It is held at 0
  // when the horn is not to the left.
  hornPlace_ = std::max(0.f, ground->getBoundingBox().x - horn_->getBoundingBox().x);
  onTap("btn_send", [this] { sendMessage(); });
}

void ChatLayer::listenToChat() {
  listen(kWorldChat, [this](const WorldChatUpdate& update) {
    // An update without a message list keeps the present one, and the rows are rebuilt either way.
    if (update.msg) all_chat_info_ = *update.msg;
    SetChatListDataSource();
    // A hidden channel's list is reloaded too, but only the channel on show may change the shared
    // "no message" image.
    reloadPublic(update.tag, update.tag == pageID_);
    // The lookup in rows_ also rejects unknown tags, which would otherwise index past the tabs in
    // redDot().
    if (auto* list = rows_.of(update.tag); list && update.tag != pageID_) setShown(redDot(update.tag), true);
  });
  listen(kUnreadChat, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGetUnReadChat*>(&message);
    if (!reply) return;
    std::optional<PrivateChat::Contact> friendContact;
    // The contact the window was opened for is passed along so that it gets selected even when it
    // has no entry in the unread list.
    if (fromUid_) friendContact = PrivateChat::Contact{fromUid_->uids, fromUid_->nickname, fromUid_->avatarId, fromUid_->avatarBoxId, 0, false};
    bool anyUnread = false;
    // This rebuilds contacts and selection from the reply, then asks for the selected contact's
    // messages, which arrive through the next listener.
    requestConversation(private_.open(reply->items(), friendContact, anyUnread));
    if (anyUnread && pageID_ != kFriend) setShown(redDot(kFriend), true);
    reloadPrivate();
  });
  listen(kConversation, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGetFriendChatInfo*>(&message);
    // A reply that PrivateChat turns down, such as a late one for a contact no longer selected,
    // leaves the screen as it is.
    if (!reply || !private_.conversation(reply->items())) return;
    // On another tab the new rows just wait in private_, because SwitchChatPanel() reloads them
    // when the private tab is opened.
    if (pageID_ == kFriend) reloadPrivate();
  });
  listen(kPrivatePush, [this](const google::protobuf::Message& message) {
    const auto* push = dynamic_cast<const server_pb::PushChatInfo*>(&message);
    if (!push) return;
    // The result is not needed: even a message that adds no row can add a contact, so both private
    // lists are reloaded regardless.
    private_.pushed(ChatRecord::fromPush(*push));
    if (pageID_ == kFriend)
      reloadPrivate();
    else
      setShown(redDot(kFriend), true);
  });
}

eng::Node* ChatLayer::redDot(int page) const { return findIn<eng::Node>(tab(page), "img_red"); }

void ChatLayer::selectTab(int page) {
  pageID_ = page;
  for (int other = kSystem; other <= kFriend; ++other) {
    // Each box is set explicitly, since a tap has already toggled the tapped one. The chosen tab
    // stops taking touches, so a second tap cannot deselect it.
    tab(other)->setSelected(other == page);
    tab(other)->setTouchEnabled(other != page);
  }
  markTabs();
  SwitchChatPanel();
}

void ChatLayer::markTabs() {
  for (int page = kSystem; page <= kFriend; ++page)
    findIn<eng::Text>(tab(page), "tab_text")->setTextColor(page == pageID_ ? kChosenTabText : kTabText);
}

void ChatLayer::SwitchChatPanel() {
  // Everything is hidden first, and then only the current page's panels are shown. The image is
  // decided again by the reload below.
  setShown(find<eng::Node>("img_no_message"), false);
  for (const char* panel : kPublicPanels) setShown(find<eng::Node>(panel), false);
  setShown(find<eng::Node>("friend_list_panel"), false);
  setShown(find<eng::Node>("friend_chat_list_panel"), false);
  if (pageID_ == kFriend) {
    reloadPrivate();
    setShown(find<eng::Node>("friend_list_panel"), true);
    setShown(find<eng::Node>("friend_chat_list_panel"), true);
  } else {
    // The rows come first, because the reload counts them and the list reads them.
    SetChatListDataSource();
    reloadPublic(pageID_, true);
    setShown(find<eng::Node>(kPublicPanels[static_cast<std::size_t>(pageID_ - 1)]), true);
  }
  const bool system = pageID_ == kSystem;
  setShown(find<eng::Node>("img_wffy"), system);
  setShown(input_.get(), !system);
  setShown(find<eng::Node>("input_bg"), !system);
  setShown(find<eng::Node>("btn_send"), !system);
  setShown(horn_, pageID_ == kWorld);
  setShown(find<eng::Node>("horn_text"), pageID_ == kWorld);
  fitInputRow(pageID_ == kWorld);
  // Opening a tab counts as having seen it, so its dot goes.
  setShown(redDot(pageID_), false);
}

// Widens the input box and its ground to the left by the horn's place, keeping their right edge by
// the send button.
void ChatLayer::fitInputRow(bool besideHorn) {
  // Growing by 60 with a centred anchor turns a width of 600 into 660 and moves x by -30, which
  // puts the left edge 60 further left and leaves the right edge in place. With an anchor at the
  // left, x moves by the full 60.
  const float grow = besideHorn ? 0 : hornPlace_;
  for (const RowPart& part : inputRow_) {
    part.node->setContentSize({part.size.width + grow, part.size.height});
    part.node->setPosition({part.at.x - grow * (1 - part.node->getAnchorPoint().x), part.at.y});
  }
}

void ChatLayer::SetChatListDataSource() {
  // All three channels are rebuilt together, which invalidates references to earlier rows.
  rows_ = buildPublicRows(all_chat_info_, meUserId_, cardTables(), measureText);
}

void ChatLayer::SetNoMessgeVisiable(int count) { setShown(find<eng::Node>("img_no_message"), count <= 0); }

void ChatLayer::reloadPublic(int tag, bool showImage) {
  const auto* rows = rows_.of(tag);
  // The private page has no public rows and stops here, before the tag is used as an index.
  if (!rows) return;
  publicLists_[static_cast<std::size_t>(tag - 1)]->jumpToBottom();
  if (showImage) SetNoMessgeVisiable(static_cast<int>(rows->size()));
}

void ChatLayer::reloadPrivate() {
  contactList_->reloadDataInPos();
  conversationList_->jumpToBottom();
  if (pageID_ == kFriend) SetNoMessgeVisiable(static_cast<int>(private_.rows().size()));
}

std::shared_ptr<TableViewCell> ChatLayer::publicCell(int tag, int index) {
  const ChatRow& row = (*rows_.of(tag))[static_cast<std::size_t>(index - 1)];
  auto cell = publicLists_[static_cast<std::size_t>(tag - 1)]->dequeueCell();
  // A cell is created only when the list has none to reuse. A reused one still holds its former
  // row, so everything that varies between rows has to be set again.
  if (!cell) cell = TableViewCell::create();
  const float height = row.rowHeight();
  if (tag == CT_System) {
    auto* layout = &rowLayoutIn(*cell, kSystemRow, "system");
    layout->findNode("Panel_1")->setContentSize({kPublicRowWidth, height});
    if (auto* bg = layout->findNode("sys_bg")) bg->setContentSize({kPublicRowWidth, height - 8});
    auto* holder = layout->findNode("text_node");
    holder->setPositionY(height / 2);
    if (auto* mark = layout->findNode("sys_mark")) mark->setPositionY(height / 2);
    // The label is anchored at its vertical middle and its holder sits at half the row height, so
    // notices of any length stay centred.
    auto& label = labelIn(*holder, kSystemWrap);
    label.setAnchorPoint(0, 0.5f);
    label.setString(row.data.msg);
    return cell;
  }
  // Both layouts live in the same cell and one is hidden, because a recycled cell may have last
  // shown a message from the other side.
  auto* own = &rowLayoutIn(*cell, kOwnRow, "own");
  auto* other = &rowLayoutIn(*cell, kOtherRow, "other");
  own->setVisible(row.me);
  other->setVisible(!row.me);
  fillTalkRow(row.me ? *own : *other, row, kPublicWrap, row.data);
  return cell;
}

void ChatLayer::fillTalkRow(eng::Node& layout, const ChatRow& row, float wrap, const ChatRowData& shownAs) {
  const float height = row.rowHeight();
  auto* panel = layout.findNode("Panel_1");
  panel->setContentSize({panel->getContentSize().width, height});
  // A text height of 62 or less gives a row of 145 and no shift; a text height of 100 gives 183
  // and moves the content up by 38.
  layout.findNode("content")->setPositionY(height - kDesignRowHeight);
  // One's own rows show the profile as it is now, also for messages from before a change.
  ChatRowData shown = shownAs;
  if (row.me) {
    const PlayerProfile profile = world_->profile();
    shown.nickName = profile.nickName;
    shown.avatarId = profile.avatarId;
    shown.avatarBoxId = profile.avatarBoxId;
  }
  SetHeadImages(dynamic_cast<eng::ImageView*>(layout.findNode("head_img")),
                dynamic_cast<eng::ImageView*>(layout.findNode("head_img_bg")), shown.avatarId, shown.avatarBoxId);
  setTextIn(layout, "title_text", chatTitle(shown.nickName, row.data.ts));
  auto* bubble = layout.findNode("chat_bg");
  // The row's width already includes the bubble's padding but its height does not, so only the
  // height is padded here. A text measured at 300 by 40 gets a bubble of 335 by 50.
  const eng::Size bubbleSize{row.width, row.height + kBubblePadY};
  bubble->setContentSize(bubbleSize);
  auto& label = labelIn(*bubble, wrap);
  label.setAnchorPoint(0.5f, 0.5f);
  label.setPosition({bubbleSize.width / 2, bubbleSize.height / 2});
  label.setString(row.data.msg);
}

std::shared_ptr<TableViewCell> ChatLayer::conversationCell(int index) {
  const ChatRow& row = private_.rows()[static_cast<std::size_t>(index - 1)];
  auto cell = conversationList_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto* own = &rowLayoutIn(*cell, kOwnPrivateRow, "own");
  auto* other = &rowLayoutIn(*cell, kOtherPrivateRow, "other");
  own->setVisible(row.me);
  other->setVisible(!row.me);
  // Private rows are stored without name or avatar, so a copy is completed here from the contact.
  // One's own rows get theirs in fillTalkRow().
  ChatRowData shown = row.data;
  // A reply that outlived its contact shows the sender without a name or avatar of its own.
  if (const auto* contact = private_.GetUserInfo(row.data.fromUid)) {
    shown.nickName = contact->nickname;
    shown.avatarId = contact->avatarId;
    shown.avatarBoxId = contact->avatarBoxId;
  }
  fillTalkRow(row.me ? *own : *other, row, kPrivateWrap, shown);
  return cell;
}

std::shared_ptr<TableViewCell> ChatLayer::contactCell(int index) {
  const PrivateChat::Contact contact = private_.contacts()[static_cast<std::size_t>(index - 1)];
  auto cell = contactList_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto* row = &rowLayoutIn(*cell, kContactRow, "contact");
  setTextIn(*row, "name_text", contact.nickname);
  setShown(row->findNode("img_ts"), contact.total > 0);
  setShown(row->findNode("select_bg"), contact.select);
  setShown(row->findNode("img_vip"), false);
  SetHeadImages(dynamic_cast<eng::ImageView*>(row->findNode("user_img")),
                dynamic_cast<eng::ImageView*>(row->findNode("un_select_bg")), contact.avatarId, contact.avatarBoxId);
  // The taps keep the uid and not the index, because contacts can be inserted or removed while the
  // cell is on screen.
  const std::uint32_t uid = contact.uid;
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row->findNode("user_img")), guard([this, uid] { selectContact(uid); }));
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row->findNode("remove_user_btn")), guard([this, uid] { removeContact(uid); }));
  return cell;
}

void ChatLayer::requestConversation(std::optional<std::uint32_t> uid) {
  // Takes the result of PrivateChat's selecting calls directly; none means there is no
  // conversation to load.
  if (!uid) return;
  server_pb::ReqGetFriendChatInfo request;
  request.set_frienduid(*uid);
  world_->send(pbc::MSG_ReqGetFriendChatInfo, request);
}

void ChatLayer::selectContact(std::uint32_t uid) {
  const auto chosen = private_.select(uid);
  // An unknown contact or the one already selected ends here, so tapping it again neither sends a
  // request nor clears its rows.
  if (!chosen) return;
  requestConversation(chosen);
  reloadPrivate();
}

void ChatLayer::removeContact(std::uint32_t uid) {
  server_pb::ReqDelFriendChat request;
  request.set_frienduid(uid);
  world_->send(pbc::MSG_ReqDelFriendChat, request);
  world_->removeChat(uid);
  // The contact goes at once, without waiting for an answer, and the conversation of the contact
  // selected in its place is requested.
  requestConversation(private_.remove(uid));
  reloadPrivate();
}

void ChatLayer::sendMessage() {
  const std::string text = input_->getText();
  auto tip = [](const char* shown) { PushCenter::get().pushEvent(kTipMessage, PopupText(shown)); };
  // The checks run in order and only the first failure is reported; the typed text stays in the
  // box. The horn and the gold matter on the world tab alone.
  if (pageID_ == kWorld && !horn_->isSelected()) return tip("请勾选喇叭");
  // A balance of 87 is refused and 88 passes.
  if (pageID_ == kWorld && world_->badge().jb < kWorldGold) return tip("金币不足88");
  if (text.empty()) return tip(kPlaceholder);
  if (isHaveSensitiveWord(text)) return tip("昵称中含有敏感词，请重新输入");
  server_pb::ReqSendChatInfo request;
  request.set_msgtype(CMT_Normal);
  request.set_tag(pageID_);
  request.set_msg(text);
  // Only a private message names a receiver: the contact selected at this moment.
  if (pageID_ == kFriend) request.set_rivaluid(private_.selected());
  world_->send(pbc::MSG_ReqSendChatInfo, request);
  input_->setText("");
}

void ChatLayer::leave() {
  // Listeners go first, so no chat event reaches this layer while the callback runs.
  PushCenter::get().removeListenersByTag(this);
  // Calling a copy keeps the function alive even if the call destroys this layer. With a callback
  // set, closing is left to it.
  if (auto fn = callback_) fn("close");
  else close();
}

}  // namespace cardduel
