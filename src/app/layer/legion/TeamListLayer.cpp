/*
 * Shows legions in a recycled table and sends the player's list, search, join and create requests.
 * Replies to the list and search requests replace the same vector, from which the table then
 * rebuilds its rows, so a search result takes the place of the list. Refresh and search have
 * separate cool-downs, so using one does not block the other. The name check here is shared with
 * the rename dialog.
 */
#include "app/layer/legion/TeamListLayer.h"

#include <charconv>

#include "app/component/TableView.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/utils/Popups.h"
#include "app/utils/SensitiveWords.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/enums.pb.h"
#include "lobby/rank_quest.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_teamlist.csb";
constexpr const char* kRowLayout = "ui/TeamScene/layer_teamlist_item.csb";
constexpr const char* kCreateLayout = "ui/TeamScene/layer_chuangjianteam.csb";
constexpr eng::Size kCell{915, 265};
constexpr float kCooldownSeconds = 3;
constexpr int kApplied = 2;
constexpr int kFull = 3;
constexpr int kRandom = 1;
constexpr std::size_t kNameCharactersMax = 8;
constexpr const char* kRowName = "row";

void tipMessage(const char* text) { PushCenter::get().pushEvent(kTipMessage, PopupText(text)); }

// A typed legion id: digits only, within the field's range.
std::optional<std::int32_t> typedLegionId(const std::string& text) {
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // All three conditions are needed. "12a" parses as 12 but stops before the end, "99999999999"
  // overflows 32 bits and sets the error, and "-5" parses fully but is negative. "0" is accepted.
  if (error != std::errc() || end != text.data() + text.size() || id < 0) return std::nullopt;
  return id;
}

}  // namespace

bool Cooldown::start(eng::Node& owner) {
  if (running_) return false;
  running_ = true;
  // The callback writes through this, so the cool-down must live as long as the owner's schedule.
  // Both uses here make it a member of the node that schedules it.
  owner.scheduleOnce([this] { running_ = false; }, kCooldownSeconds);
  return true;
}

// The checks stop at the first refusal, so the player sees one message at a time. emptyText
// differs by dialog; the other refusals are worded the same for both.
bool checkLegionName(const std::string& text, const char* emptyText) {
  if (text.empty()) {
    tipMessage(emptyText);
    return false;
  }
  if (isHaveSensitiveWord(text)) {
    showPopup("昵称中含有敏感词，请重新输入", 0);
    return false;
  }
  // The limit is inclusive: a measured width of 8 passes and 9 is refused. The measure is
  // StringwidthSingle, not the byte count, which for UTF-8 Chinese text would be about three per
  // character.
  if (StringwidthSingle(text) > kNameCharactersMax) {
    tipMessage("名字长度超过范围");
    return false;
  }
  return true;
}

TeamListLayer::TeamListLayer(eng::Node* content) : TeamPage(kLayout, content, nullptr) {
  table_ = verticalTableIn(*find("list_view"), {.rowSize = kCell,
                                               .count = [this] { return static_cast<int>(curbilllist_.size()); },
                                               .load = [this](int index) {
                                                 // A cell that scrolled out is reused when there is
                                                 // one. It may still show another legion, so fillRow
                                                 // has to set both the visible and the hidden state
                                                 // of its marks.
                                                 auto cell = table_->dequeueCell();
                                                 if (!cell) cell = TableViewCell::create();
                                                 auto& row = rowLayoutIn(*cell, kRowLayout, kRowName);
                                                 // Table indexes start at 1, so index 1 reads element
                                                 // 0. An index of 0 would wrap to a huge unsigned
                                                 // value and fail the bounds test below instead of
                                                 // reading outside the vector.
                                                 const auto at = static_cast<std::size_t>(index - 1);
                                                 if (at < curbilllist_.size()) fillRow(row, curbilllist_[at]);
                                                 return cell;
                                               }});
  // The load callback uses table_, so loading has to wait until the assignment above is done. The
  // list is still empty here and the table starts without rows.
  table_->reloadData();

  searchBox_ = find<eng::EditBox>("TextField");
  searchBox_->setInputMode(eng::InputMode::Numeric);
  onTap("btn_shuaxin", [this] { refresh(); });
  onTap("btn_find", [this] { search(); });
  onTap("btn_close", [this] { close(); });
  // The list and the search answer under one event, each as its own class.
  listen(legion_events::kList, [this](const google::protobuf::Message& reply) {
    // The casts tell the two replies apart; a message of another class matches neither and leaves
    // the list unchanged.
    if (const auto* list = dynamic_cast<const server_pb::RspGetLegionList*>(&reply)) show(list->items());
    if (const auto* found = dynamic_cast<const server_pb::RspLegionSearch*>(&reply)) show(found->items());
  });
  server_pb::ReqGetLegionList request;
  request.set_isrand(kRandom);
  world().send(pbc::MSG_ReqGetLegionList, request);
}

void TeamListLayer::show(const google::protobuf::RepeatedPtrField<server_pb::LegionListItem>& items) {
  // The vector is replaced before the reload because the table's count and load callbacks read
  // from it.
  curbilllist_.assign(items.begin(), items.end());
  table_->reloadData();
}

void TeamListLayer::onExit() { PushCenter::get().removeListenersByTag(this); }

void TeamListLayer::fillRow(eng::Node& row, const server_pb::LegionListItem& item) {
  setTextIn(row, "text_name", item.name());
  setTextIn(row, "text_teamid", std::to_string(item.id()));
  setTextIn(row, "text_teamlv", std::to_string(item.level()));
  setTextIn(row, "text_renshu", std::to_string(item.total()) + "/" + std::to_string(item.totalmax()));
  if (auto* flag = dynamic_cast<eng::ImageView*>(row.findNode("pic_teamhead"))) flag->loadTexture(legionFlagImage(item.avatarid()));
  setShownIn(row, "img_yishenqing", item.stat() == kApplied);
  setShownIn(row, "img_man", item.stat() == kFull);
  // The id is copied out because item refers into curbilllist_, which the next reply overwrites
  // while this handler may still be bound to a button.
  const std::int32_t id = item.id();
  auto* applied = row.findNode("img_yishenqing");
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("btn_shenqing")), guard([this, id, applied] {
    server_pb::ReqLegionJoin request;
    request.set_legionid(id);
    world().send(pbc::MSG_ReqLegionJoin, request);
    // The applied mark appears as soon as the request is sent, without waiting for an answer. The
    // pointer is tested because findNode may not find the picture.
    if (applied) applied->setVisible(true);
  }));
}

void TeamListLayer::refresh() {
  // A tap during the cool-down is dropped, not queued; the player has to tap again afterwards.
  if (!refreshCooldown_.start(*this)) return;
  server_pb::ReqGetLegionList request;
  request.set_isrand(kRandom);
  world().send(pbc::MSG_ReqGetLegionList, request);
}

void TeamListLayer::search() {
  // The cool-down starts before the text is looked at, so an empty or malformed number also uses
  // up the 3 seconds.
  if (!searchCooldown_.start(*this)) return;
  const std::string& text = searchBox_->getText();
  if (text.empty()) {
    tipMessage("请输入需要搜索的军团编号");
    return;
  }
  const auto id = typedLegionId(text);
  if (!id) {
    // No legion has such a number: the server's own answer for an unknown legion.
    PushCenter::get().pushEvent(kTipMessage, PopupText(server_pb::ERROR_LEGIONNOEXISTS));
    return;
  }
  server_pb::ReqLegionSearch request;
  request.set_legionid(*id);
  world().send(pbc::MSG_ReqLegionSearch, request);
}

ChuangJianLayer::ChuangJianLayer() : Window(kCreateLayout, Options{.modal = true, .dimOpacity = 0}) {
  nameBox_ = find<eng::EditBox>("TextField");
  // Flag 1 is preselected, so a player who never touches the list still sends a definite choice.
  flags_.attach(find<eng::ListView>("ListView"), 1);
  onTap("btn_chuangjian", [this] { create(); });
  onTap("btn_close", [this] { onExit(); });
}

void ChuangJianLayer::create() {
  const std::string text = nameBox_->getText();
  // The name has to pass the shared check before any request is built. The flag needs no check
  // here, since it comes from the picker and not from typing.
  if (!checkLegionName(text, "请输入要创建的军团名称")) return;
  server_pb::ReqLegionCreate request;
  request.set_name(text);
  request.set_avatarid(flags_.chosen());
  hubWorld()->send(pbc::MSG_ReqLegionCreate, request);
}

}  // namespace cardduel
