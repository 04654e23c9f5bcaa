/*
 * Shows the card table as a catalogue filtered by kind, ownership and search text. The full
 * catalogue is kept in tempCardData_, and showCardData_ is what the screen draws from: a copy of
 * the full one or of a search result. Changing the data or the ownership filter refreshes the tab
 * counts first and then the list, while changing the tab needs only the list. Selling and trading
 * are confirmed here and then leave as events, and the refresh events bring the changed cards
 * back.
 */
#include "app/layer/deck/CardManagerLayer.h"

#include "app/component/BigCardLayer.h"
#include "app/component/CardEvents.h"
#include "app/data/CardSearch.h"
#include "app/data/CardTables.h"
#include "app/layer/deck/DeckEvents.h"
#include "app/layer/deck/TextDialogs.h"
#include "app/utils/Popups.h"
#include "engine/render/Texture.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"

namespace cardduel {

namespace {

constexpr int kAsk = 1;
constexpr int kConfirmed = 1;
// The order must follow CatalogueKind, since the index is cast to it.
constexpr const char* kKindTabs[] = {"check_All", "check_Monster", "check_Magic", "check_Trap"};
constexpr const char* kOwnedBox = "CheckBox_9";
constexpr const char* kNotOwnedBox = "CheckBox_10";
// Rows 328 high, thumbnails 244 apart, the four centred in the 980 wide view.
constexpr CardGrid::Rows kCatalogueRows{328, 164, 1, 244, 490 - 1.5f * 244};

// The gray mark is worked out last, because isOwned judges the filled record. Marks the entry does
// not have count as false.
CardViewRecord recordOf(const CardEntry& card) {
  auto record = std::make_shared<CardViewData>();
  record->id = card.id;
  record->from = CardSource::CardMgrCoin;
  record->cnt = card.cnt;
  record->bind = card.bind;
  record->shine = card.shine;
  record->isBindEffect = card.isBindEffect.value_or(false);
  record->isNewCard = card.isNewCard.value_or(false);
  record->isShowLimit = true;
  record->hideSelect = true;
  record->gray = !isOwned(*record);
  return record;
}

void dropUnusedImages() { eng::TextureCache::get().removeUnused(); }

}  // namespace

std::vector<CardViewRecord> catalogueRecords() {
  std::vector<CardViewRecord> records;
  // The table can hold ids without an entry, which are skipped.
  for (const auto& [id, card] : cardTables().cards())
    if (card) records.push_back(recordOf(*card));
  return records;
}

CardManagerLayer::CardManagerLayer() : Window(kLayout, Options{true, 0}) {
  // No decoration is passed, so the thumbnails get no buttons. The row centres lie at 124, 368,
  // 612 and 856, symmetric about 490.
  list_ = std::make_unique<CardGrid>(find("img_allcardlist"), guard([this](const CardViewEvent& e) { clickSmallCard(e); }),
                                     CardGrid::Decorate{}, kCatalogueRows);
  onTap("btn_close", [this] { close(); });
  onTap("btn_search", [this] { showSearchLayer(); });
  for (std::size_t k = 0; k < std::size(kKindTabs); ++k) {
    auto* tab = find(kKindTabs[k]);
    // The tap sits on the inner button, which selectTopLable hides on the chosen tab.
    bindButtonClickEffect(findIn<eng::Widget>(tab, "button"),
                          [this, k] { selectTopLable(static_cast<CatalogueKind>(k), false); });
  }
  // Reads both boxes on every tap, because the filter depends on the pair and not on the box that
  // was tapped.
  auto filterChanged = [this] {
    selectHaveLable(ownershipOf(find<eng::CheckBox>(kOwnedBox)->isSelected(), find<eng::CheckBox>(kNotOwnedBox)->isSelected()));
  };
  onTap(kOwnedBox, filterChanged);
  onTap(kNotOwnedBox, filterChanged);
  // Both boxes ticked match the initial haveType_ of all, so the first fill needs no filter
  // change.
  find<eng::CheckBox>(kOwnedBox)->setSelected(true);
  find<eng::CheckBox>(kNotOwnedBox)->setSelected(true);

  listen(kRefreshSearchCard, [this](const std::string& name) { search(name); });
  // The inspection closes first, as its record belongs to the catalogue about to be replaced.
  listen(kRefreshAllCardsList, [this] {
    removePopup();
    filterDataManager(true);
  });
  listen(kRefreshCardsManagerList, [this] { removePopup(); });
  filterDataManager(false);
}

CardManagerLayer::~CardManagerLayer() { dropUnusedImages(); }

// Builds everything from the card table again, so a search result on screen gives way to the full
// catalogue. The chosen tab and the ownership filter stay.
void CardManagerLayer::filterDataManager(bool keepOffset) {
  tempCardData_ = CatalogueGrid::build(catalogueRecords(), true);
  showCardData_ = tempCardData_;
  updateTopLable();
  selectTopLable(showTopTypeID_, keepOffset);
}

// Leaves tempCardData_ untouched, which is what lets an empty search bring the full catalogue back
// without building it again.
void CardManagerLayer::filterSearchData(const std::vector<CardViewRecord>& result) {
  tempSearchCardData_ = CatalogueGrid::build(result, false);
  showCardData_ = tempSearchCardData_;
  updateTopLable();
  selectTopLable(showTopTypeID_, false);
}

void CardManagerLayer::search(const std::string& name) {
  if (trimSearchText(name).empty()) {
    showCardData_ = tempCardData_;
    updateTopLable();
    return selectTopLable(showTopTypeID_, false);
  }
  std::vector<CardViewRecord> found;
  // Goes through the full catalogue, not the list on screen, so a second search does not narrow
  // the first. Tab and ownership apply afterwards to what was found.
  for (const auto& record : tempCardData_.list(CatalogueKind::all, Ownership::all))
    if (record->id && cardMatches(cardTables(), *record->id, trimSearchText(name))) found.push_back(record);
  filterSearchData(found);
}

// Must follow each change of showCardData_ or haveType_, as the numbers depend on both. They do
// not depend on the chosen tab.
void CardManagerLayer::updateTopLable() {
  for (std::size_t k = 0; k < std::size(kKindTabs); ++k) {
    const auto count = std::to_string(showCardData_.count(static_cast<CatalogueKind>(k), haveType_));
    auto* tab = find(kKindTabs[k]);
    findIn<eng::Text>(tab, "text_num")->setString(count);
    findIn<eng::Text>(tab, "text_num_sel")->setString(count);
  }
}

void CardManagerLayer::selectTopLable(CatalogueKind kind, bool keepOffset) {
  showTopTypeID_ = kind;
  for (std::size_t k = 0; k < std::size(kKindTabs); ++k) {
    auto* tab = find(kKindTabs[k]);
    const bool chosen = static_cast<CatalogueKind>(k) == kind;
    findIn(tab, "button_sel")->setVisible(chosen);
    findIn(tab, "button")->setVisible(!chosen);
    findIn(tab, "text_num_sel")->setVisible(chosen);
    findIn(tab, "text_num")->setVisible(!chosen);
  }
  reloadCardManagerData(keepOffset);
}

void CardManagerLayer::selectHaveLable(Ownership filter) {
  haveType_ = filter;
  updateTopLable();
  reloadCardManagerData(false);
}

void CardManagerLayer::reloadCardManagerData(bool keepOffset) {
  find("text_nothing")->setVisible(shownList().empty());
  // The list gets its own copy of the vector, but the records in it are shared with the catalogue.
  list_->show(shownList(), keepOffset);
  dropUnusedImages();
}

void CardManagerLayer::clickSmallCard(const CardViewEvent& event) {
  if (event.type != CardViewEvent::Type::Single || !event.data) return;
  // While an inspection is open a further tap opens no second one, yet it still clears the new
  // mark below.
  if (!layer_bigCard_) {
    auto layer = std::make_shared<BigCardLayer>(guard([this](const CardActionEvent& e) { sendSellOrDecompose(e); }), event.data);
    layer->setOnRelease(guard([this] { removePopup(); }));
    layer_bigCard_ = layer.get();
    addChild(layer);
  }
  if (event.data->isNewCard && event.data->id) {
    // The record is shared, so the mark is also gone when the list draws it again. The thumbnail
    // is updated directly to spare a reload, and the event passes the change on.
    event.data->isNewCard = false;
    if (auto* thumb = dynamic_cast<SmallCardCom*>(event.node)) thumb->setNewCardState(false);
    PushCenter::get().pushEvent(kModifyNewCardState, NewCardRead{*event.data->id});
  }
}

void CardManagerLayer::sendSellOrDecompose(const CardActionEvent& event) {
  // Holding the record here and in the popup's callback keeps it alive until the answer comes,
  // even if the catalogue is rebuilt meanwhile.
  const CardViewRecord record = event.data;
  if (!record || !record->id) return;
  if (event.type == CardActionEvent::Type::Sell) {
    showPopup("您是否确定要出售此卡？", kAsk, guard([record](int answer) {
                if (answer != kConfirmed) return;
                // Sells exactly one copy; a card without a bind value is sent with 0.
                PushCenter::get().pushEvent(kSellCard, SellCards{{{*record->id, 1, record->bind.value_or(0)}}});
              }));
    return;
  }
  if (event.type != CardActionEvent::Type::Gathering) return;
  // Decided once before the question, so that the event's 1 for an owned card or 0 for a missing
  // one agrees with the text the player confirmed.
  const bool owned = isOwned(*record);
  showPopup(owned ? "您是否确定要集换此卡？" : "您是否确定要收集此卡？", kAsk, guard([record, owned](int answer) {
              if (answer == kConfirmed) PushCenter::get().pushEvent(kSelectLeftCard, TradeCardChoice{record, owned ? 1 : 0});
            }));
}

void CardManagerLayer::showSearchLayer() { addChild(std::make_shared<SearchCardLayer>()); }

// Does nothing when no inspection is open, so the refresh handlers can call it without checking.
void CardManagerLayer::removePopup() {
  if (layer_bigCard_) layer_bigCard_->close();
  layer_bigCard_ = nullptr;
}

}  // namespace cardduel
