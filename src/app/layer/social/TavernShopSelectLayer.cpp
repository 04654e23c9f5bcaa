/*
 * Builds a tabbed picker over three tables and a dialog that asks for a count. Cards come from the
 * local card tables once, in the constructor; skins and items are requested on each visit to their
 * tab, and the reply is cut into rows of four. `tab_` decides which list a reply fills and which
 * one the empty hint speaks for, while `mode_` decides what is listed and how a count is checked.
 * A tap on a card or tile opens the dialog, which publishes the accepted pick through PushCenter
 * instead of calling its receiver.
 */
#include "app/layer/social/TavernShopSelectLayer.h"

#include "app/component/BigCardCom.h"
#include "app/component/SmallCardCom.h"
#include "app/component/TableView.h"
#include "app/data/CardTables.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/component/TableRows.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/MainScene/tavernShopSelectLayer.csb";
constexpr const char* kEntryRowLayout = "ui/MainScene/layout_tavern_sp_list.csb";
constexpr const char* kCountLayout = "ui/MainScene/showTavernShopCardLayer.csb";
constexpr int kPerRow = 4;
// Four steps of 215 fill the 860 width of a card row exactly, so this, `kPerRow` and
// `kCardRowSize` have to change together.
constexpr float kThumbStep = 215;
constexpr eng::Size kCardRowSize{860, 328};
constexpr eng::Size kEntryRowSize{860, 290};
constexpr const char* kThumbName = "thumb";
// The request has its own numbering: items are 1 here but tab 3 in `kProps`, so a tab number can't
// be sent as it is.
constexpr int kWantItems = 1;
constexpr int kWantSkins = 2;
constexpr int kWantOwn = 1;
constexpr int kWantAll = 2;

const ReplyEvent kWantList{static_cast<long long>(pbc::MSG_RspTradingWantShine)};

}  // namespace

TavernSelectLayer::TavernSelectLayer(std::shared_ptr<HubWorld> world, std::string mode)
    : Window(kLayout), world_(std::move(world)), mode_(std::move(mode)) {
  initCardData();
  onTap("btn_close", [this] {
    PushCenter::get().removeListenersByTag(this);
    close();
  });
  onTap("btn_kapai", [this] { selectTopLable(kCards); });
  onTap("btn_pifu", [this] { selectTopLable(kSkins); });
  onTap("btn_daoju", [this] { selectTopLable(kProps); });

  // The row count rounds up so that a partly filled last row is still shown: 9 cards give (9 + 3)
  // / 4 = 3 rows, 8 cards give 2.
  cardList_ = verticalTableIn(*find("list_card"),
                              {.rowSize = kCardRowSize,
                               .count = [this] { return static_cast<int>((cards_.size() + kPerRow - 1) / kPerRow); },
                               .load = [this](int index) { return cardRow(index); }});
  // Unlike the cards, these rows are already grouped in fours, so the count is the number of
  // groups. It is 0 until a reply has come.
  skinList_ = verticalTableIn(*find("list_skin"), {.rowSize = kEntryRowSize,
                                                   .count = [this] { return static_cast<int>(skinRows_.size()); },
                                                   .load = [this](int index) { return entryRow(*skinList_, index); }});
  propList_ = verticalTableIn(*find("list_prop"), {.rowSize = kEntryRowSize,
                                                   .count = [this] { return static_cast<int>(propRows_.size()); },
                                                   .load = [this](int index) { return entryRow(*propList_, index); }});

  // A reply fills the list of the tab shown when it arrives.
  listen(kWantList, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspTradingWantShine*>(&message);
    // With the card tab shown there is no entry list to fill, so the reply is dropped; choosing a
    // skin or item tab sends a new request.
    if (!reply || tab_ == kCards) return;
    std::vector<std::vector<server_pb::WantPackageShineItem>> rows;
    for (const auto& entry : reply->want()) {
      // Starts a new group at the first entry and whenever the last group is full, so 9 entries
      // become groups of 4, 4 and 1 and no group is ever empty.
      if (rows.empty() || rows.back().size() == kPerRow) rows.emplace_back();
      rows.back().push_back(entry);
    }
    entriesArrived_ = true;
    if (tab_ == kSkins) {
      skinRows_ = std::move(rows);
      skinList_->reloadDataInPos();
    } else {
      propRows_ = std::move(rows);
      propList_->reloadDataInPos();
    }
    showEmptyHint();
  });
  // Has to come last: it reloads `cardList_`, which must exist by then, with `cards_` already
  // filled.
  selectTopLable(kCards);
}

void TavernSelectLayer::initCardData() {
  const CardTables& tables = cardTables();
  const bool mine = mode_ == kModeMine;
  for (int id : tables.catalogueIds()) {
    const CardEntry* entry = tables.card(id);
    if (!entry) break;
    const int owned = entry->cnt.value_or(0);
    // The player can't give what they don't own, so such cards are left out here; in the other
    // mode they stay in the list and are greyed below.
    if (mine && owned <= 0) continue;
    auto record = std::make_shared<CardViewData>();
    record->id = id;
    record->cnt = owned;
    record->hideSelect = true;
    record->isShowLimit = true;
    record->gray = !mine && owned <= 0;
    cards_.push_back(record);
  }
}

// Choosing a skin or item tab asks the server again even if its rows are already held. The old
// rows stay in the table until the reply replaces them.
void TavernSelectLayer::selectTopLable(int tab) {
  tab_ = tab;
  for (const auto& [button, number] : {std::pair{"btn_kapai", kCards}, {"btn_pifu", kSkins}, {"btn_daoju", kProps}})
    findIn<eng::Node>(find(button), "img_sel")->setVisible(number == tab);
  if (tab != kCards) {
    server_pb::ReqTradingWantShine request;
    request.set_flag(tab == kSkins ? kWantSkins : kWantItems);
    request.set_tag(mode_ == kModeMine ? kWantOwn : kWantAll);
    // Cleared before the send, so that the empty hint stays hidden while the answer is awaited and
    // a reply handled during the send would not have its mark wiped.
    entriesArrived_ = false;
    world_->send(pbc::MSG_ReqTradingWantShine, request);
  }
  SwitchListView(tab);
}

void TavernSelectLayer::SwitchListView(int tab) {
  find("list_card")->setVisible(tab == kCards);
  find("list_skin")->setVisible(tab == kSkins);
  find("list_prop")->setVisible(tab == kProps);
  // The entry tables are not reloaded here; the reply handler does that once their rows have
  // changed.
  if (tab == kCards) cardList_->reloadDataInPos();
  showEmptyHint();
}

void TavernSelectLayer::showEmptyHint() {
  // Cards are known from the start, so an empty list counts at once. For skins and items, empty
  // rows mean nothing until the reply is in.
  const bool empty = tab_ == kCards ? cards_.empty()
                                    : entriesArrived_ && (tab_ == kSkins ? skinRows_.empty() : propRows_.empty());
  find("list_empty")->setVisible(empty);
}

std::shared_ptr<TableViewCell> TavernSelectLayer::cardRow(int index) {
  auto cell = cardList_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  for (int k = 0; k < kPerRow; ++k) {
    // Table rows count from 1 and `cards_` from 0: row 3, slot 0 is card (3 - 1) * 4 + 0 = 8, the
    // ninth.
    const std::size_t at = static_cast<std::size_t>((index - 1) * kPerRow + k);
    auto* slot = dynamic_cast<SmallCardCom*>(cell->getChildByName(kThumbName + std::to_string(k)));
    // Past the last card, a thumbnail left from the cell's earlier use is hidden, and a missing
    // one is not created. With 9 cards, row 3 shows slot 0 alone.
    if (at >= cards_.size()) {
      if (slot) slot->setVisible(false);
      continue;
    }
    const CardViewRecord& card = cards_[at];
    // The record is shared with `cards_`, so these marks stay on it and go along to the count
    // dialog when the card is tapped.
    card->from = CardSource::TavernShop;
    card->isAddVolume = false;
    card->currentId = static_cast<int>(at) + 1;
    auto onCard = guard([this](const CardViewEvent& event) { clickSmallCard(event.data); });
    // A reused thumbnail gets the new callback together with the new card.
    if (slot) {
      slot->setCardId(card, onCard);
      slot->setVisible(true);
      continue;
    }
    auto made = std::make_shared<SmallCardCom>(card, onCard);
    made->setName(kThumbName + std::to_string(k));
    // The half step centres each thumbnail in its column: x is 107.5 for slot 0 and 752.5 for slot
    // 3.
    made->setPosition({kThumbStep * (static_cast<float>(k) + 0.5f), kCardRowSize.height / 2});
    cell->addChild(made);
  }
  return cell;
}

std::shared_ptr<TableViewCell> TavernSelectLayer::entryRow(TableView& list, int index) {
  // Both entry tables share this method, and the address of `list` tells which rows and which sub
  // type apply. Any table other than `skinList_` is treated as the item list.
  const auto& rows = &list == skinList_.get() ? skinRows_ : propRows_;
  const char* subType = &list == skinList_.get() ? kSubSkin : kSubProp;
  auto cell = list.dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto* row = &rowLayoutIn(*cell, kEntryRowLayout, "entries");
  const auto& entries = rows[static_cast<std::size_t>(index - 1)];
  for (int k = 1; k <= kPerRow; ++k) {
    auto* tile = row->getChildByName("item_" + std::to_string(k));
    if (!tile) continue;
    if (k > static_cast<int>(entries.size())) {
      tile->setVisible(false);
      continue;
    }
    // Needed because a reused cell may have hidden this tile for a shorter row.
    tile->setVisible(true);
    const auto& entry = entries[static_cast<std::size_t>(k - 1)];
    const eng::Color3B colour = SetPropBgTexture(tile->findNode("bg_img"), entry.type(), true);
    SetPropTexture(tile->findNode("icon_img"), entry.type(), entry.id());
    if (auto* name = dynamic_cast<eng::Text*>(tile->findNode("name_text"))) {
      name->setString(entry.name());
      name->setTextColor({colour.r, colour.g, colour.b, 255});
    }
    if (auto* num = dynamic_cast<eng::Text*>(tile->findNode("num_text"))) {
      num->setVisible(mode_ == kModeMine);
      num->setString("x" + std::to_string(entryCount(entry)));
    }
    // The callback holds its own copy of the entry, because a later reply replaces the row vectors
    // and a reference into them would dangle.
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(tile->findNode("btn_select")),
                          guard([this, entry, subType] { ClickOther(entry, subType); }), "");
  }
  return cell;
}

void TavernSelectLayer::clickSmallCard(const CardViewRecord& card) {
  if (!card) return;
  // The dialog tells the two kinds of pick apart by whether the card is null, so the entry passed
  // beside a card is just a blank filler.
  addChild(std::make_shared<TavernShopCardLayer>(card, server_pb::WantPackageShineItem{}, mode_, kSubCard), 1);
}

void TavernSelectLayer::ClickOther(const server_pb::WantPackageShineItem& entry, const char* subType) {
  addChild(std::make_shared<TavernShopCardLayer>(nullptr, entry, mode_, subType), 1);
}

TavernShopCardLayer::TavernShopCardLayer(CardViewRecord card, server_pb::WantPackageShineItem entry, std::string mode,
                                         std::string subType)
    : Window(kCountLayout), card_(std::move(card)), entry_(std::move(entry)), mode_(std::move(mode)), subType_(std::move(subType)) {
  onTap("btn_close", [this] { close(); });
  auto* holder = find("Node_Card");
  const eng::Size size = holder->getContentSize();
  if (card_) {
    auto face = std::make_shared<BigCardCom>(card_);
    face->setPosition({size.width / 2, size.height / 2});
    holder->addChild(face);
  } else if (auto tile = makeItemTile(entry_.type(), entry_.id(), entry_.name(), std::nullopt)) {
    tile->setAnchorPoint({0.5f, 0.5f});
    tile->setScale(2);
    tile->setPosition({size.width / 2, size.height / 2});
    holder->addChild(tile);
  }
  input_ = textFieldToEditbox(find<eng::EditBox>("input_num"), "", "input_num");
  onTap("btn_quding", [this] { confirm(); });
}

void TavernShopCardLayer::confirm() {
  const std::string text = input_->getText();
  // Matters for the player's own goods alone; when asking for anything, `countRefusal` ignores it
  // and applies the fixed maximum.
  const int available = card_ ? card_->cnt.value_or(0) : entryCount(entry_);
  if (const auto refusal = countRefusal(text, mode_, available)) return showTip(*refusal);
  TradePick pick;
  pick.card = card_;
  pick.entry = entry_;
  pick.type = mode_;
  // The text goes out unconverted, so an accepted "+5" arrives as "+5" and the receiver has to
  // parse it.
  pick.num = text;
  pick.sub_type = subType_;
  PushCenter::get().pushEvent(kTradePicked, pick);
}

}  // namespace cardduel
