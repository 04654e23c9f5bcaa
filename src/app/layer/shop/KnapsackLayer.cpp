/*
 * Shows the player's items in four tabs, each with its own list, request type and item vector.
 * Opening a tab asks the server for its items, and the reply fills the tab that is open when it
 * arrives. A tapped item is copied into shownItem_ for the use panel, and its use button passes
 * that copy to onBtnUse(). That either opens another window or sends a use request, whose reply is
 * sorted by item type in onUsed() and followed by a new request for the open tab.
 */
#include "app/layer/shop/KnapsackLayer.h"

#include "app/component/RuleInfoLayer.h"
#include "app/component/TableView.h"
#include "app/domain/User.h"
#include "app/domain/UserDb.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/shop/CardBuyResultLayer.h"
#include "app/layer/shop/CardBuySelectLayer.h"
#include "app/layer/shop/RowList.h"
#include "app/layer/shop/ShopEvents.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/Sound.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLabels = "ui/MainScene/img/cardgiftshop/new/";
constexpr const char* kRowLayout = "ui/MainScene/layout_knapsack_list.csb";
constexpr eng::Size kRowSize{1000, 340};
// A tab number counted from 1, not a request type: tab 3 is the entry whose type is 2.
constexpr int kLooksTab = 3;
constexpr int kInUse = 1;
constexpr int kOpenedCardHubOnDecks = 2;
constexpr const char* kUsedText = "使用道具成功!";

const Event<void> kCloseKnapsack{"CLOSE_KNAPSACK_LAYER"};

// Falls back to 0 when the last user record holds no uid.
std::uint32_t playerUid() { return UserDbSingleton().userInfoLast().uid.value_or(0); }


}  // namespace

// Each entry holds the request type, the label for the selected state, the label for the
// unselected state, and an item vector and list that start empty. The list pointers are filled in
// further down, before anything reloads them.
KnapsackLayer::KnapsackLayer()
    : Window("layer_knapsack.csb"),
      tabs_{{{0, "img_qb1.png", "img_qb0.png", {}, {}},
             {1, "img_px1.png", "img_px0.png", {}, {}},
             {2, "img_zs1.png", "img_zs0.png", {}, {}},
             {3, "img_qt1.png", "img_qt0.png", {}, {}}}} {
  onTap("btn_close", [this] { close(); });
  const RuleEntry* help = ruleInfo("KnapsackLayer");
  find("btn_info")->setVisible(help != nullptr);
  if (help) onTap("btn_info", [help] { showRuleInfo(*help); });

  auto* panel = find("knapsack_use_panel");
  panel->setVisible(false);
  auto hide = [panel] { panel->setVisible(false); };
  bindButtonClickEffect(findIn<eng::Widget>(panel, "btn_close"), hide);
  onTap("btn_discard", hide);
  onTap("btn_use", [this] {
    // shownItem_ is empty until ShowUsePanel() has run once, and hiding the panel does not clear
    // it.
    if (shownItem_) onBtnUse(*shownItem_);
  });

  tabbar_ = makeTabBar(*find("tabbar_list_panel"), kTabs, [](eng::Node& look) { look.setName("tab"); },
                       [this](int index, eng::Node& look) { drawTab(index, look); });

  auto* lists = find("item_list_panel");
  for (int tab = 1; tab <= kTabs; ++tab) {
    tabs_[static_cast<std::size_t>(tab - 1)].list = makeRowList(
        *lists, kRowSize, kRowLayout, [this, tab] { return static_cast<int>((items(tab).size() + kPerRow - 1) / kPerRow); },
        [this, tab](int row, eng::Node& rowNode) { drawRow(tab, row, rowNode); });
  }

  listen(replyByName<server_pb::RspUserPackageList>(), [this](const server_pb::RspUserPackageList& reply) {
    auto& tab = tabs_[static_cast<std::size_t>(tabbar_index_ - 1)];
    tab.items.assign(reply.items().begin(), reply.items().end());
    // Keeps the scroll position, as this reply also follows each use of an item.
    tab.list->reloadDataInPos();
    showEmptyMark();
  });
  listen(replyById<server_pb::RspUserUsePackage>(), [this](const server_pb::RspUserUsePackage& reply) { onUsed(reply); });
  listen(replyById<server_pb::RspThemeBoxKChoose>(), [this](const server_pb::RspThemeBoxKChoose& reply) {
    ShowCardPackage(reply, E_PropType::PT_PackageThemeCardBag);
  });

  tabbar_->reloadData();
  // Runs after the lists are built, since it shows one and hides the rest. The item request goes
  // out last, when the listeners are in place.
  SwitchTabView(1);
  ReqData(tabs_[0].type);
}

void KnapsackLayer::close() {
  // Without a parent the window is not on show, so the call ends here and no close event is
  // pushed.
  if (!getParent()) return;
  Window::close();
  PushCenter::get().pushEvent(kCloseKnapsack);
}

void KnapsackLayer::ReqData(int type) {
  server_pb::ReqUserPackageList request;
  request.set_uid(playerUid());
  request.set_type(type);
  KQUSocket::send(request);
}

void KnapsackLayer::drawTab(int tab, eng::Node& cell) {
  const auto& entry = tabs_[static_cast<std::size_t>(tab - 1)];
  const bool selected = tab == tabbar_index_;
  cell.findNode("select_img")->setVisible(selected);
  // Both label pictures are loaded each time; the selected flag only decides which one is seen.
  dynamic_cast<eng::ImageView*>(cell.findNode("select_text_img"))->loadTexture(std::string(kLabels) + entry.selectedLabel);
  dynamic_cast<eng::ImageView*>(cell.findNode("un_select_text_img"))->loadTexture(std::string(kLabels) + entry.label);
  cell.findNode("select_text_img")->setVisible(selected);
  cell.findNode("un_select_text_img")->setVisible(!selected);
  auto* hit = dynamic_cast<eng::Widget*>(cell.findNode("hit_button"));
  hit->setTouchEnabled(true);
  hit->addTouchEventListener(guard([this, tab](eng::Widget*, eng::TouchEventType type) {
    // Acts on release only. A tap on the open tab is ignored, so it neither clears the items nor
    // sends a request.
    if (type != eng::TouchEventType::Ended || tab == tabbar_index_) return;
    VQPlaySound("click.ogg");
    // Drops what this tab held from an earlier visit, so old counts are not shown while the new
    // list is on its way.
    tabs_[static_cast<std::size_t>(tab - 1)].items.clear();
    // Must be set before the tab bar reloads and before SwitchTabView(), because drawTab() and
    // showEmptyMark() both read it.
    tabbar_index_ = tab;
    tabbar_->reloadDataInPos();
    ReqData(tabs_[static_cast<std::size_t>(tab - 1)].type);
    SwitchTabView(tab);
  }));
}

void KnapsackLayer::SwitchTabView(int tab) {
  for (int k = 1; k <= kTabs; ++k) tabs_[static_cast<std::size_t>(k - 1)].list->setVisible(k == tab);
  tabs_[static_cast<std::size_t>(tab - 1)].list->reloadData();
  showEmptyMark();
}

// Goes by the open tab's vector, so the mark also shows between a tab change and the arrival of
// its items.
void KnapsackLayer::showEmptyMark() { find("img_no_message")->setVisible(items(tabbar_index_).empty()); }

void KnapsackLayer::drawRow(int tab, int row, eng::Node& rowNode) {
  const auto& all = items(tab);
  for (int k = 1; k <= kPerRow; ++k) {
    auto* slot = rowNode.findNode("item_" + std::to_string(k));
    // Turns the row and slot, both counted from 1, into an index from 0: row 1 slot 1 is item 0,
    // and row 2 slot 1 is item kPerRow.
    const std::size_t at = static_cast<std::size_t>((row - 1) * kPerRow + k - 1);
    slot->setVisible(at < all.size());
    // Slots after the last item stay hidden and must not be filled, as there is no item to read.
    if (at >= all.size()) continue;
    // Copied because the tap handler outlives this call, while a reply or a tab change can replace
    // the vector.
    const server_pb::UserPackageItem item = all[at];
    fillItemTile(*slot, item.type(), item.sort(), item.name(), "x" + std::to_string(item.number()));
    slot->findNode("img_zb")->setVisible(tab == kLooksTab && item.equip() == kInUse);
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(slot->findNode("btn_select")), guard([this, item] { ShowUsePanel(item); }));
  }
}

void KnapsackLayer::ShowUsePanel(const server_pb::UserPackageItem& item) {
  // Kept as a copy for the use button, which may be pressed after the list has been reloaded.
  shownItem_ = item;
  auto* panel = find("knapsack_use_panel");
  findIn<eng::Text>(panel, "item_name_text")->setString(item.name());
  findIn<eng::Text>(panel, "item_num_text")->setString("拥有: " + std::to_string(item.number()));
  findIn<eng::Text>(panel, "item_info_text")->setString(item.info());
  SetPropTexture(findIn(panel, "item_icon_img"), item.type(), item.sort());
  panel->setVisible(true);
}

// The new window is added to the running scene rather than to this layer, so it stays when the bag
// closes. The bag closes even if no window could be made.
void KnapsackLayer::openOnScene(const char* window, std::any arg) {
  auto* scene = eng::Director::get().runningScene();
  auto opened = makeHubWindow(window, {std::move(arg), {}});
  if (scene && opened) scene->addChild(opened, tbZIndex);
  close();
}

void KnapsackLayer::onBtnUse(const server_pb::UserPackageItem& item) {
  // These two item types are not used up from here: each opens the window where its use goes on,
  // and no use request is sent.
  if (item.type() == E_PropType::PT_PackageRename) return openOnScene("UserInfoLayer", std::string("gaiming"));
  if (item.type() == E_PropType::PT_PackageAddCardHouse) return openOnScene("MyCardScene", kOpenedCardHubOnDecks);
  // Hidden at once, without waiting for the reply, so the same panel cannot send a second request.
  find("knapsack_use_panel")->setVisible(false);
  server_pb::ReqUserUsePackage request;
  request.set_uid(playerUid());
  request.set_id(item.id());
  KQUSocket::send(request);
}

// Card packs and card boxes show what they gave, and only if the reply lists a bonus. Every other
// type ends in the tip, after the local user data is changed or fresh data is requested where the
// type needs it.
void KnapsackLayer::onUsed(const server_pb::RspUserUsePackage& reply) {
  using namespace E_PropType;
  const int type = reply.type();
  if (type == PT_PackageCardBag || type == PT_CardAll || type == PT_PackageThemeCardBag) {
    if (reply.bonus_size() > 0) ShowCardPackage(reply, PT_PackageThemeCardBag);
  } else if (type == PT_PackageCardBox) {
    if (reply.bonus_size() > 0) ShowCardBox(reply, PT_PackageCardBox);
  } else {
    if (type == PT_ECardAvatarBox) {
      // Set before the event is pushed, so listeners that read the user find the new frame.
      user().avatarBoxId = reply.sort();
      PushCenter::get().pushEvent(EVENT_CHANGE_AVATARBOX);
    } else if (type == PT_ECardBack) {
      user().cardbackId = reply.sort();
    } else if (type == PT_ECardScene) {
      user().sceneId = reply.sort();
    } else if (type == PT_PackageSkin) {
      KQUSocket::send(server_pb::ReqGetUserKaku{});
    } else if (type == PT_PackageAddCardDeck) {
      KQUSocket::send(server_pb::ReqGetUserDeckList{});
    }
    showTip(kUsedText);
  }
  // Sent for every item type, since the use may have changed the counts on show.
  ReqData(tabs_[static_cast<std::size_t>(tabbar_index_ - 1)].type);
}

// Takes the base message type because two different replies lead here: the use of a pack and the
// theme box choice.
void KnapsackLayer::ShowCardPackage(const google::protobuf::Message& reply, int openingType) {
  showYield(*this, reply, openingType);
}

void KnapsackLayer::ShowCardBox(const server_pb::RspUserUsePackage& reply, int openingType) {
  std::vector<int> cards;
  // Only the sort value of each bonus line is passed on as the card; the other fields are not
  // used.
  for (const auto& line : reply.bonus()) cards.push_back(line.sort());
  addChild(std::make_shared<CardBuySelectLayer>(std::move(cards), openingType, CardBuySelectLayer::kFromBag));
}

}  // namespace cardduel
