/*
 * Runs a three-page trading window on messages: taps send requests, and the listeners set up in
 * listenToReplies turn each reply into member state and redraw from it. The two tables hold no
 * rows of their own; they ask for a count and call rowCell, which reuses row nodes and also
 * fetches the next browse page when the last row loads. Picks for an offer come back from the
 * picker window as events, wait in changeCardData_ and wantCardData_, and are sent by listOffer.
 * Durations, prices and the slot count come from the basics reply, so code that needs them checks
 * that they have arrived.
 */
#include "app/layer/social/TavernLayerShop.h"

#include "app/component/RuleInfoLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/component/TableView.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/component/TableRows.h"
#include "app/layer/social/TavernShopSelectLayer.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/MainScene/layer_tavern_shop.csb";
constexpr const char* kRowLayout = "ui/MainScene/item_tavern_shop.csb";
constexpr const char* kClassName = "TavernLayerShop";
constexpr const char* kRowName = "row";
constexpr eng::Size kRowSize{980, 270};
constexpr float kPickedTileScale = 0.92f;
// Matches the size of durations_ and the layout's boxes CheckBox_1 to CheckBox_4; raising it alone
// would write past the array.
constexpr int kDurations = 4;

const ReplyEvent kBasics{static_cast<long long>(pbc::MSG_RspTradingBasics)};
const ReplyEvent kPage{static_cast<long long>(pbc::MSG_RspGetTradingCenterList)};
const ReplyEvent kSearch{static_cast<long long>(pbc::MSG_RspTradingCenterSearch)};
const ReplyEvent kTaken{static_cast<long long>(pbc::MSG_RspTradingCenterTrade)};
const ReplyEvent kMyListings{static_cast<long long>(pbc::MSG_RspTradingWantPackage)};
const ReplyEvent kWithdrawn{static_cast<long long>(pbc::MSG_RspDelMyTradingList)};
const ReplyEvent kSlotBought{static_cast<long long>(pbc::MSG_RspTradingAddField)};
const ReplyEvent kListed{static_cast<long long>(pbc::MSG_RspAddMyTradingList)};
const ReplyEvent kProfile{static_cast<long long>(pbc::MSG_RspGetUserInfo)};

// Gives null when the message is of another type, so a listener that reads the reply tests the
// result first.
template <class Reply>
const Reply* as(const google::protobuf::Message& message) {
  return dynamic_cast<const Reply*>(&message);
}

}  // namespace

// The order matters: binding fills durations_ and search_, and buildLists makes the tables, before
// any listener can use them. The basics are requested last of all but the page choice, once a
// listener is there to take the answer.
TavernLayerShop::TavernLayerShop(std::shared_ptr<HubWorld> world, CardViewRecord card)
    : Window(kLayout), world_(std::move(world)), data_(std::move(card)) {
  onTap("btn_close", [this] { close(); });
  auto* tip = find<eng::Widget>("btn_tip");
  const RuleEntry* rule = ruleInfo(kClassName);
  tip->setVisible(rule != nullptr);
  // The handler keeps the bare pointer, so the rule entry has to outlive this window.
  if (rule) onTap("btn_tip", [rule] { showRuleInfo(*rule); });
  bindListingPage();
  bindTabs();
  buildLists();
  listenToReplies();
  world_->sendEmpty(pbc::MSG_ReqTradingBasics);
  selectTopLable(kListing);
}

void TavernLayerShop::bindTabs() {
  onTap("btn_guapai", [this] { selectTopLable(kListing); });
  onTap("btn_liulan", [this] { selectTopLable(kBrowse); });
  onTap("btn_wddh", [this] { selectTopLable(kMine); });
  search_ = textFieldToEditbox(findIn<eng::EditBox>(find("Panel_Liulan"), "TextField_1"), "", "TextField_1");
  onTap("btn_find", [this] {
    server_pb::ReqTradingCenterSearch request;
    request.set_content(search_->getText());
    world_->send(pbc::MSG_ReqTradingCenterSearch, request);
  });
  onTap("btn_jiesuo", [this] {
    // The slot price is unset until initUI stores it, so before then a tap does nothing rather
    // than offer a slot with no price.
    if (!lanwei_use_) return;
    showPopup("确定花费" + std::to_string(*lanwei_use_) + "钻石购买新的集换栏位吗？", 1, guard([this](int button) {
                if (button == 1) world_->sendEmpty(pbc::MSG_ReqTradingAddField);
              }), this);
  });
}

void TavernLayerShop::bindListingPage() {
  auto* page = find("Panel_Guapai");
  onTap("btn_change", [this] { openPicker(kModeMine); });
  onTap("btn_want", [this] { openPicker(kModeAll); });
  onTap("btn_delete_change", [this] { clearSide(true); });
  onTap("btn_delete_want", [this] { clearSide(false); });
  for (int k = 1; k <= kDurations; ++k) {
    auto* box = findIn<eng::CheckBox>(page, "CheckBox_" + std::to_string(k));
    durations_[static_cast<std::size_t>(k - 1)] = box;
    // Every tap goes through chooseDuration, which sets all the boxes again; that is what makes
    // them behave as a single choice.
    box->addEventListener([this, k](eng::CheckBox*, eng::CheckBoxEvent) { chooseDuration(k); });
  }
  onTap("btn_shangjia", [this] {
    // timeIndex_ is 1 even while the list of durations is empty, so emptiness has to be ruled out
    // before indexing. After that, timeIndex_ 3 reads timedata_[2].
    if (timedata_.empty()) return;
    const auto& shelf = timedata_[static_cast<std::size_t>(timeIndex_ - 1)];
    showPopup("确定花费" + std::to_string(shelf.jb()) + "金币上架" + std::to_string(shelf.time()) + "小时吗？", 1,
              guard([this](int button) {
                // listOffer makes its own checks for the two picked sides, after the confirmation.
                if (button == 1) listOffer();
              }), this);
  });
  // Puts both sides into the empty state, whatever the layout file shows at first.
  clearSide(true);
  clearSide(false);
}

// Counts are read through callbacks, so changing list_liulan_line_ or lanwei_cue_ has to be
// followed by a reload. The second table counts slots, not listings: with 5 slots and 2 listings
// it has 5 rows, and updateItemMy draws the last 3 as empty.
void TavernLayerShop::buildLists() {
  browseList_ = verticalTableIn(*find("list_liulan"), {.rowSize = kRowSize,
                                                       .count = [this] { return list_liulan_line_; },
                                                       .load = [this](int row) { return rowCell(*browseList_, row, true); }});
  myList_ = verticalTableIn(*find("list_my"), {.rowSize = kRowSize,
                                               .count = [this] { return lanwei_cue_; },
                                               .load = [this](int row) { return rowCell(*myList_, row, false); }});
}

void TavernLayerShop::listenToReplies() {
  listen(kBasics, [this](const google::protobuf::Message& m) {
    if (const auto* reply = as<server_pb::RspTradingBasics>(m)) initUI(*reply);
  });
  listen(kPage, [this](const google::protobuf::Message& m) {
    if (const auto* reply = as<server_pb::RspGetTradingCenterList>(m)) pageArrived(*reply);
  });
  listen(kTradingPageRefused, [this](int) {
    // The page can be asked for again when the last row next comes into view.
    pageInFlight_ = false;
    // rowCell raised the index before asking, so a refusal takes it back: a refused page 3 returns
    // the index to 2, and the next attempt asks for 3 again. Page 1 has nothing to go back to.
    if (pageIndex_ > 1) --pageIndex_;
    showLoading(false);
  });
  listen(kSearch, [this](const google::protobuf::Message& m) {
    const auto* reply = as<server_pb::RspTradingCenterSearch>(m);
    if (!reply) return;
    // Search results are one complete list. Clearing this flag stops rowCell from asking for a
    // further browse page when the last result loads; pageArrived sets it again.
    isLoad_ = false;
    list_liulan_data_.assign(reply->items().begin(), reply->items().end());
    list_liulan_line_ = static_cast<int>(list_liulan_data_.size());
    browseList_->reloadData();
    setShown(find("liulan_empty"), list_liulan_line_ == 0);
  });
  listen(kTaken, [this](const google::protobuf::Message&) {
    showTip("兑换成功！");
    // The browse list is fetched anew from page 1 instead of having the taken offer cut out of it
    // locally.
    restartBrowsing();
    askCollection();
  });
  listen(kMyListings, [this](const google::protobuf::Message& m) {
    const auto* reply = as<server_pb::RspTradingWantPackage>(m);
    if (!reply) return;
    list_my_data_.assign(reply->myitems().begin(), reply->myitems().end());
    myList_->reloadData();
  });
  listen(kWithdrawn, [this](const google::protobuf::Message&) {
    showTip("撤回成功！");
    askMyListings();
    askCollection();
  });
  listen(kSlotBought, [this](const google::protobuf::Message& m) {
    const auto* reply = as<server_pb::RspTradingAddField>(m);
    if (!reply) return;
    // A negative count is held at 0, since this number is the row count of the player's own table.
    lanwei_cue_ = std::max(0, reply->field());
    showTip("购买成功！");
    PushCenter::get().pushEvent(EVENT_CHANGE_DIAMOND, reply->zs());
    myList_->reloadDataInPos();
    setShown(find("my_empty"), lanwei_cue_ == 0);
  });
  listen(kListed, [this](const google::protobuf::Message& m) {
    const auto* reply = as<server_pb::RspAddMyTradingList>(m);
    if (!reply) return;
    showTip("上架成功！");
    PushCenter::get().pushEvent(EVENT_CHANGE_GOLD, reply->jb());
    // The picks are dropped on the server's reply, not when the request is sent, so they stay in
    // place until the listing is confirmed.
    clearSide(true);
    clearSide(false);
  });
  listen(kTradePicked, [this](const TradePick& pick) { fillSide(pick); });
  listen(kProfile, [this](const google::protobuf::Message&) {
    // Profile replies that askCollection did not ask for are ignored here. The exchange also
    // resets the flag, so two requests made before the first answer lead to one update of the
    // balances.
    if (!std::exchange(balancesAsked_, false)) return;
    const PlayerBadge badge = world_->badge();
    PushCenter::get().pushEvent(EVENT_CHANGE_GOLD, badge.jb);
    PushCenter::get().pushEvent(EVENT_CHANGE_DIAMOND, badge.zs);
  });
}

// Choosing the browse page, even when it is already shown, drops its rows and starts at page 1,
// which also replaces search results. The player's own listings are requested on each visit too,
// while the listing page sends nothing.
void TavernLayerShop::selectTopLable(int page) {
  showTopTypeID_ = page;
  if (page == kBrowse) {
    restartBrowsing();
  } else if (page == kMine) {
    askMyListings();
  }
  // The order follows kListing, kBrowse and kMine, which are 1, 2 and 3, so page k is entry k - 1.
  const std::array<std::pair<const char*, const char*>, 3> tabs{
      {{"btn_guapai", "Panel_Guapai"}, {"btn_liulan", "Panel_Liulan"}, {"btn_wddh", "Panel_MyDuihuan"}}};
  for (int k = 1; k <= 3; ++k) {
    const auto& [button, panel] = tabs[static_cast<std::size_t>(k - 1)];
    findIn<eng::Node>(find(button), "img_sel")->setVisible(k == page);
    find(panel)->setVisible(k == page);
  }
  // The notice depends on having no slots at all; slots without a listing are drawn as empty rows
  // instead.
  setShown(find("my_empty"), page == kMine && lanwei_cue_ == 0);
}

// Stores the durations first, because chooseDuration reads its price from them. The table is
// reloaded at the end, as its row count has just changed.
void TavernLayerShop::initUI(const server_pb::RspTradingBasics& basics) {
  timedata_.assign(basics.jbtime().begin(), basics.jbtime().end());
  lanwei_use_ = basics.zs();
  lanwei_cue_ = std::max(0, basics.field());
  find<eng::Text>("Text_22")->setString(std::to_string(basics.zs()));
  // A reply with fewer durations leaves the boxes it does not name hidden.
  for (int k = 1; k <= kDurations; ++k) {
    auto* box = durations_[static_cast<std::size_t>(k - 1)];
    const bool named = k <= static_cast<int>(timedata_.size());
    box->setVisible(named);
    if (named) setTextIn(*box, "time_text", std::to_string(timedata_[static_cast<std::size_t>(k - 1)].time()) + "小时");
  }
  // Keeps the choice within the new list: choice 4 with 2 durations falls back to 1. With no
  // durations it also becomes 1, which is why users of the index test for an empty list.
  if (timeIndex_ > static_cast<int>(timedata_.size())) timeIndex_ = 1;
  if (!timedata_.empty()) chooseDuration(timeIndex_);
  myList_->reloadData();
  setShown(find("my_empty"), showTopTypeID_ == kMine && lanwei_cue_ == 0);
}

void TavernLayerShop::chooseDuration(int index) {
  for (int k = 1; k <= kDurations; ++k) durations_[static_cast<std::size_t>(k - 1)]->setSelected(k == index);
  // The ticks have already moved at this point, but the stored choice and the price change just
  // for a duration the server named. A tap before the basics arrive therefore moves the tick
  // alone, and initUI then sets it back to timeIndex_.
  if (index > static_cast<int>(timedata_.size())) return;
  timeIndex_ = index;
  find<eng::Text>("Text_sjfy_num")->setString(std::to_string(timedata_[static_cast<std::size_t>(index - 1)].jb()));
}

void TavernLayerShop::requestPage(int page) {
  server_pb::ReqGetTradingCenterList request;
  request.set_page(page);
  // Set before sending, so that a row loading in the meantime cannot ask for the same page, and so
  // that an answer handled during the send would still be able to clear it.
  pageInFlight_ = true;
  world_->send(pbc::MSG_ReqGetTradingCenterList, request);
}

void TavernLayerShop::restartBrowsing() {
  // pageArrived decides from this index whether to replace or append, so it must be back at 1
  // before the first page is requested.
  pageIndex_ = 1;
  list_liulan_data_.clear();
  list_liulan_line_ = 0;
  browseList_->reloadData();
  requestPage(1);
}

void TavernLayerShop::pageArrived(const server_pb::RspGetTradingCenterList& reply) {
  // Cleared before the reload below, since rowCell refuses to ask for another page while it is
  // set.
  pageInFlight_ = false;
  isLoad_ = true;
  // A total of 0 for an empty market becomes 1, so the last page is never below the first.
  pageMax_ = std::max(1, reply.pagetotal());
  // A first page starts the list afresh, so that two answers to one request add nothing twice.
  if (pageIndex_ == 1) list_liulan_data_.clear();
  list_liulan_data_.insert(list_liulan_data_.end(), reply.items().begin(), reply.items().end());
  list_liulan_line_ = static_cast<int>(list_liulan_data_.size());
  // Before the reload: the reload may bring the last row into view and ask for the next page.
  showLoading(false);
  if (pageIndex_ == 1)
    browseList_->reloadData();
  else
    browseList_->reloadDataInPos();
  setShown(find("liulan_empty"), list_liulan_line_ == 0);
}

void TavernLayerShop::askMyListings() { world_->sendEmpty(pbc::MSG_ReqTradingWantPackage); }

// A take or a withdrawal moves cards and balances the reply does not carry: the collection and the
// profile are asked for again, and the top bar shows the balances that come back.
void TavernLayerShop::askCollection() {
  world_->send(pbc::MSG_ReqGetUserKaku, server_pb::ReqGetUserKaku{});
  world_->sendEmpty(pbc::MSG_ReqGetUserInfo);
  // Lets the next profile reply through the kProfile listener, which sends the new balances on.
  balancesAsked_ = true;
}

// Reuses a cell and the row node inside it where it can, and fills that node for the given row.
// The node is found by kRowName and is added to the cell just when newly made, so a reused cell
// does not get a second one.
std::shared_ptr<TableViewCell> TavernLayerShop::rowCell(TableView& list, int row, bool browse) {
  auto cell = list.dequeueCell();
  if (!cell) cell = TableViewCell::create();
  eng::Node::Ptr node;
  if (auto* kept = cell->getChildByName(kRowName)) node = kept->shared_from_this();
  const bool fresh = !node;
  node = browse ? updateItemLiulan(row, node) : updateItemMy(row, node);
  if (fresh && node) cell->addChild(node);
  // Rows count from 1, so the row equal to the count is the last. With 20 rows after page 2 of 3,
  // loading row 20 moves the index to 3 and requests it; once page 3 is in, the index equals
  // pageMax_ and the requests stop.
  if (browse && isLoad_ && row == list_liulan_line_ && pageIndex_ < pageMax_ && !pageInFlight_) {
    ++pageIndex_;
    showLoading(true);
    requestPage(pageIndex_);
  }
  return cell;
}

eng::Node::Ptr TavernLayerShop::newRow() {
  auto node = eng::layout::load(kRowLayout);
  // rowCell looks for this name to find the node again when the cell is reused.
  if (node) node->setName(kRowName);
  return node;
}

void TavernLayerShop::fillOfferRow(eng::Node& node, const server_pb::TradingListItem& offer) {
  SetHeadImages(dynamic_cast<eng::ImageView*>(node.findNode("img_head")),
                dynamic_cast<eng::ImageView*>(node.findNode("img_head_kuang")), offer.avatarid(), offer.avatarboxid());
  setTextIn(node, "Text_bianhao", "集换编号：" + std::to_string(offer.id()));
  setTextIn(node, "Text_name", offer.nickname());
  setTextIn(node, "Text_team", "");
  // The offering player's view is kept: what that player gives goes to Node_change and what they
  // want to Node_want. Both nodes must exist in the row layout, as they are used without a check.
  drawSide(*node.findNode("Node_change"), offer.fromtype(), offer.fromid(), offer.fromcount());
  drawSide(*node.findNode("Node_want"), offer.totype(), offer.toid(), offer.tocount());
}

eng::Node::Ptr TavernLayerShop::updateItemLiulan(int row, eng::Node::Ptr node) {
  if (!node) node = newRow();
  if (!node) return nullptr;
  if (row < 1 || row > static_cast<int>(list_liulan_data_.size())) return node;
  const auto& offer = list_liulan_data_[static_cast<std::size_t>(row - 1)];
  // Both tables share one row layout and nodes are reused, so each part is shown or hidden
  // explicitly instead of relying on its earlier state.
  setShown(node->findNode("img_bg"), true);
  setShown(node->findNode("img_kong"), false);
  fillOfferRow(*node, offer);
  const bool blocked = offer.isexchange() == 1;
  setShown(node->findNode("btn_duihuan"), !blocked);
  setShown(node->findNode("img_buzu"), blocked);
  setShown(node->findNode("btn_chehui"), false);
  // The handlers take a copy of the id, because the offer lives in a vector that the next reply
  // may replace while the popup is open.
  const int id = offer.id();
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(node->findNode("btn_duihuan")), guard([this, id] {
    showPopup("确定兑换吗？", 1, guard([this, id](int button) {
                if (button != 1) return;
                server_pb::ReqTradingCenterTrade request;
                request.set_id(id);
                world_->send(pbc::MSG_ReqTradingCenterTrade, request);
              }), this);
  }));
  return node;
}

eng::Node::Ptr TavernLayerShop::updateItemMy(int row, eng::Node::Ptr node) {
  if (!node) node = newRow();
  if (!node) return nullptr;
  // Slots beyond the listings are valid rows with no offer; they show img_kong and nothing is read
  // from the list for them.
  const bool listed = row >= 1 && row <= static_cast<int>(list_my_data_.size());
  setShown(node->findNode("img_bg"), listed);
  setShown(node->findNode("img_kong"), !listed);
  if (listed) {
    const auto& offer = list_my_data_[static_cast<std::size_t>(row - 1)];
    fillOfferRow(*node, offer);
    setShown(node->findNode("btn_duihuan"), false);
    setShown(node->findNode("img_buzu"), false);
    setShown(node->findNode("btn_chehui"), true);
    const int id = offer.id();
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(node->findNode("btn_chehui")), guard([this, id] {
      showPopup("确定要撤回上架吗？上架花费不会返还！", 1, guard([this, id](int button) {
                  if (button != 1) return;
                  server_pb::ReqDelMyTradingList request;
                  request.set_id(id);
                  world_->send(pbc::MSG_ReqDelMyTradingList, request);
                }), this);
    }));
  }
  return node;
}

// True clears the side to give, false the side wanted. The stored pick is reset together with its
// picture, count text and buttons, so listOffer sees the same state as the player.
void TavernLayerShop::clearSide(bool give) {
  (give ? changeCardData_ : wantCardData_).reset();
  find(give ? "node_change" : "node_want")->removeAllChildren();
  find<eng::Text>(give ? "text_change_num" : "text_want_num")->setString("");
  setShown(find(give ? "btn_delete_change" : "btn_delete_want"), false);
  setShown(find(give ? "change_empty" : "want_empty"), true);
}

void TavernLayerShop::InitCard(const TradePick& pick, eng::Node& holder) {
  // Works on a copy, because the count and display flags are changed for the thumbnail and the
  // picked record should keep its own.
  auto record = std::make_shared<CardViewData>(*pick.card);
  record->cnt = 0;
  record->isSmallCard = true;
  record->gray = false;
  auto thumb = std::make_shared<SmallCardCom>(record);
  const eng::Size size = holder.getContentSize();
  thumb->setPosition({size.width / 2, size.height / 2});
  holder.addChild(thumb);
}

void TavernLayerShop::InitSkinOrProp(const TradePick& pick, eng::Node& holder) {
  auto tile = makeItemTile(pick.entry.type(), pick.entry.id(), pick.entry.name(), std::nullopt);
  // Without a tile the holder stays empty, but fillSide still stores the pick and shows its count.
  if (!tile) return;
  const eng::Size size = holder.getContentSize();
  tile->setAnchorPoint({0.5f, 0.5f});
  tile->setScale(kPickedTileScale);
  tile->setPosition({size.width / 2, size.height / 2});
  holder.addChild(tile);
}

// Replaces whatever the side held before: the holder is emptied first, so a second pick does not
// draw over the first. The picker is closed here too, once its choice has been stored.
void TavernLayerShop::fillSide(const TradePick& pick) {
  const bool give = pick.type == kModeMine;
  auto* holder = find(give ? "node_change" : "node_want");
  holder->removeAllChildren();
  if (pick.isCard() && pick.card)
    InitCard(pick, *holder);
  else if (!pick.isCard())
    InitSkinOrProp(pick, *holder);
  (give ? changeCardData_ : wantCardData_) = pick;
  find<eng::Text>(give ? "text_change_num" : "text_want_num")->setString("x " + pick.num);
  setShown(find(give ? "btn_delete_change" : "btn_delete_want"), true);
  setShown(find(give ? "change_empty" : "want_empty"), false);
  if (auto picker = selectLayer_.lock()) {
    // The picker's address is the tag of its listeners, so they are removed while the locked
    // pointer still keeps it alive.
    PushCenter::get().removeListenersByTag(picker.get());
    picker->removeFromParent();
  }
  selectLayer_.reset();
}

void TavernLayerShop::openPicker(const char* mode) {
  auto picker = std::make_shared<TavernSelectLayer>(world_, mode);
  addChild(picker, 1);
  // Held weakly, so this member does not keep a picker alive after it has been closed; fillSide
  // has to lock it before use.
  selectLayer_ = picker;
}

void TavernLayerShop::listOffer() {
  if (!changeCardData_) return showTip("未选择要换掉的物品！");
  if (!wantCardData_) return showTip("未选择想要的物品！");
  if (timedata_.empty()) return;
  auto sideOf = [](const TradePick& pick, int& type, int& id) {
    // Cards have no entry type of their own here and are sent as kCardSide, with the id taken from
    // the card record, or 0 if it has none. Other things use the type and id of their entry.
    type = pick.isCard() ? kCardSide : pick.entry.type();
    id = pick.isCard() ? pick.card->id.value_or(0) : pick.entry.id();
  };
  server_pb::ReqAddMyTradingList request;
  int type = 0, id = 0;
  sideOf(*changeCardData_, type, id);
  request.set_fromtype(type);
  request.set_fromid(id);
  sideOf(*wantCardData_, type, id);
  request.set_totype(type);
  request.set_toid(id);
  // The count is kept as typed text and converted here; text that yields no number is sent as 0.
  request.set_fromcount(typedCount(changeCardData_->num).value_or(0));
  request.set_tocount(typedCount(wantCardData_->num).value_or(0));
  // Sends the length in hours, not the position of the box: with durations of 12 and 24 hours,
  // choice 2 sends 24.
  request.set_shelf(timedata_[static_cast<std::size_t>(timeIndex_ - 1)].time());
  world_->send(pbc::MSG_ReqAddMyTradingList, request);
}

}  // namespace cardduel
