/*
 * Lets the player edit one deck in a working copy, book_, that is filled from the card and user
 * models. Moving a card changes only that copy, after which both lists and the counts are drawn
 * again from it. A save goes straight to the server, while switching, buying and expanding slots
 * leave as events. The models' refresh events bring the results back, either by loading the copy
 * anew or by refreshing it. The slot bar is drawn from the models, not from the copy.
 */
#include "app/layer/deck/CardGroupManagerLayer.h"

#include <fmt/format.h>

#include "app/component/BigCardLayer.h"
#include "app/domain/CardData.h"
#include "app/domain/User.h"
#include "app/layer/deck/DeckEvents.h"
#include "app/layer/deck/ImportCardGroupLayer.h"
#include "app/layer/deck/TextDialogs.h"
#include "app/utils/NativeBridge.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/render/Texture.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollView.h"
#include "lobby/records.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

// The first three are the kinds of popup asked for, the next two the answers compared against. A
// popup with a cross can also end in neither answer, which the prompts here treat as staying in
// the editor.
constexpr int kOkOnly = 0;
constexpr int kAsk = 1;
constexpr int kAskWithCross = 2;
constexpr int kConfirmed = 1;
constexpr int kRefused = 0;
constexpr float kSlotSpacing = 110;
constexpr float kLeastBarWidth = 430;
constexpr const char* kUnsavedPrompt = "当前卡组还未保存，是否需要保存当前卡组？";
// The order must follow LibraryKind, because an index into this array is cast to that type. The
// part boxes below depend on DeckPart in the same way.
constexpr const char* kKindTabs[] = {"check_All", "check_Monster", "check_Magic", "check_Trap"};
constexpr const char* kPartBoxes[] = {"CheckBox_bz", "CheckBox_rh"};

// The tabs on screen survive from one opening of the editor to the next.
LibraryKind showTopTypeID = LibraryKind::all;
DeckPart showLeftTypeID = DeckPart::main;

std::string slotButtonName(int slot) { return fmt::format("CheckBox_{}", slot); }

// Appends to what the field already holds, so it needs a fresh request.
void fillLines(const DeckCards& part, google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& lines) {
  for (const auto& line : part) {
    auto& card = *lines.Add();
    card.set_id(line.id);
    card.set_cnt(line.cnt);
  }
}

// The source tells the two lists apart: the same card can be in the library and in the deck, with
// a separate record and count for each.
CardViewRecord recordOf(const DeckPartLine& line, CardSource from) {
  auto record = std::make_shared<CardViewData>();
  record->id = line.id;
  record->cnt = line.cnt;
  record->from = from;
  record->isShowLimit = true;
  record->hideSelect = true;
  return record;
}

// An index without a deck yields an empty slot that lives as long as the program, so callers need
// no null check. Otherwise the reference points at the model's own slot and shows its later
// changes.
const DeckSlot& currentSlot() {
  static const DeckSlot kEmpty;
  const auto* slot = CardData::get().deck(user().deckindex);
  return slot ? *slot : kEmpty;
}

}  // namespace

// The lists must exist before the closing reload, which fills them, and the listeners are in place
// by then as well.
CardGroupManagerLayer::CardGroupManagerLayer()
    : Window(kLayout, Options{true, 0}), book_(cardTables(), modelRestrictionCheck()) {
  // Both lists share this callback; the flag that comes with the tap, not the list it came from,
  // decides the direction.
  auto edit = [this](SmallCardCom& thumb) {
    thumb.setEditBtnCallBack(guard([this](bool toOwned, const CardViewRecord& record) {
      if (record && record->id) move(toOwned, *record->id);
    }));
  };
  library_ = std::make_unique<CardGrid>(find<eng::Node>("img_allcardlist"), guard([this](const CardViewEvent& e) { onCard(e); }), edit);
  deck_ = std::make_unique<CardGrid>(find<eng::Node>("img_kazulist_bg"), guard([this](const CardViewEvent& e) { onCard(e); }), edit);

  onTap("btn_close", [this] { closeAsking(); });
  onTap("text_CardName", [this] { addChild(std::make_shared<RenameDeckLayer>(user().deckindex)); });
  onTap("btn_kz", [this] { find<eng::Node>("Panel_KuoZhan")->setVisible(true); });
  onTap("Panel_KuoZhan", [this] { find<eng::Node>("Panel_KuoZhan")->setVisible(false); });
  onTap("btn_ChangeName", [this] {
    find<eng::Node>("Panel_KuoZhan")->setVisible(false);
    addChild(std::make_shared<RenameDeckLayer>(user().deckindex));
  });
  onTap("btn_kuo", [this] {
    find<eng::Node>("Panel_KuoZhan")->setVisible(false);
    expand();
  });
  onTap("btn_search", [this] { addChild(std::make_shared<SearchCardLayer>()); });
  onTap("btn_save", [this] { save(true); });
  onTap("btn_share", [this] { share(); });
  onTap("btn_import", [this] {
    auto dialog = std::make_shared<ImportCardGroupLayer>();
    import_ = dialog.get();
    addChild(dialog);
  });
  onTap("Button_Add", [this] { buySlot(); });
  // The index is captured by value, since the handler runs long after the loop has ended.
  for (std::size_t k = 0; k < std::size(kKindTabs); ++k)
    onTap(kKindTabs[k], [this, k] { showKind(static_cast<LibraryKind>(k)); });
  for (std::size_t k = 0; k < std::size(kPartBoxes); ++k)
    onTap(kPartBoxes[k], [this, k] { showPart(static_cast<DeckPart>(k)); });
  for (int slot = 1; slot <= kMostDeckSlots; ++slot) onTap(slotButtonName(slot), [this, slot] { switchTo(slot); });
  find<eng::Node>("Panel_KuoZhan")->setVisible(false);

  listen(kRefreshCardsList, [this](const CardsListRefresh& p) { refreshFromModels(p.tool); });
  listen(kRefreshDeckName, [this](const std::string& name) { find<eng::Text>("text_CardName")->setString(name); });
  // The search text stays in the book, so later tab changes and moves still show the filtered
  // library until another search or a load changes it.
  listen(kRefreshSearchCard, [this](const std::string& text) {
    book_.search(text);
    showKind(showTopTypeID);
  });
  listen(kRefreshAllCardsList, [this] { reloadFromModels(); });
  reloadFromModels();
}

CardGroupManagerLayer::~CardGroupManagerLayer() { eng::TextureCache::get().removeUnused(); }

// The title on screen is the source of the name, so a rename that arrives by event goes into the
// next save and the next deck code.
std::string CardGroupManagerLayer::deckName() const { return find<eng::Text>("text_CardName")->getString(); }

// Loads the book anew, unlike refreshFromModels, and puts away the import dialog and the open card
// inspection, which belong to the earlier state.
void CardGroupManagerLayer::reloadFromModels() {
  book_.load(CardData::get().myCardData(), currentSlot(), user().deckindex);
  if (import_) import_->setVisible(false);
  if (bigCard_) bigCard_->removeFromParent();
  bigCard_ = nullptr;
  const int shown = buildSlotBar();
  // The purchase button counts as one more place: slot 3 of four shown gives 2 * 100 / 5, so the
  // bar jumps to 40 percent.
  find<eng::ScrollView>("Group_ScrollView")
      ->jumpToPercentHorizontal(static_cast<float>(user().deckindex - 1) * 100.f / static_cast<float>(shown + 1));
  showKind(showTopTypeID, true);
  showPart(showLeftTypeID, true);
}

// A change of slot starts afresh; an expansion of the same slot keeps the unsaved moves.
void CardGroupManagerLayer::refreshFromModels(std::optional<int> tool) {
  // A tip needs both a tool in the event and a cost text for it; without either the refresh goes
  // on silently.
  if (auto tip = tool ? costTip("RspAddDeckCapacity", *tool) : std::nullopt) showTip(std::string(*tip));
  if (bigCard_) bigCard_->removeFromParent();
  bigCard_ = nullptr;
  book_.refresh(CardData::get().myCardData(), currentSlot(), user().deckindex);
  buildSlotBar();
  showKind(showTopTypeID, true);
  showPart(showLeftTypeID, true);
}

// Draws the bar purely from the models, so it can be called at any time to undo what a tap did to
// the boxes.
int CardGroupManagerLayer::buildSlotBar() {
  auto* bar = find<eng::ScrollView>("Group_ScrollView");
  int shown = 0;
  for (int slot = 1; slot <= kMostDeckSlots; ++slot) {
    auto* button = findIn<eng::CheckBox>(bar, slotButtonName(slot));
    const auto* deck = CardData::get().deck(slot);
    const bool owned = deck && !deck->isFree();
    button->setVisible(owned);
    if (!owned) continue;
    const bool current = slot == user().deckindex;
    button->setSelected(current);
    // The current slot takes no taps, otherwise a tap would untick it.
    button->setTouchEnabled(!current);
    // Places go by the number shown so far, not by slot number, so a missing slot leaves no gap.
    // The first stands at 55, the second at 165.
    button->setPositionX(kSlotSpacing * (static_cast<float>(shown) + 0.5f));
    if (current) find<eng::Text>("text_CardName")->setString(deck->name);
    ++shown;
  }
  findIn<eng::Node>(bar, "Button_Add")->setPositionX(kSlotSpacing * (static_cast<float>(shown) + 0.5f));
  const auto size = bar->getInnerContainerSize();
  // One place more than the slots, for the purchase button: two slots need 330 and get the least
  // width of 430, four get 550.
  bar->setInnerContainerSize({std::max(kLeastBarWidth, kSlotSpacing * static_cast<float>(shown + 1)), size.height});
  return shown;
}

// Remembers the tab first, because search, move and refresh redraw with the remembered one.
void CardGroupManagerLayer::showKind(LibraryKind kind, bool keepPosition) {
  showTopTypeID = kind;
  for (std::size_t k = 0; k < std::size(kKindTabs); ++k) {
    auto* tab = find<eng::Node>(kKindTabs[k]);
    const bool chosen = static_cast<LibraryKind>(k) == kind;
    findIn<eng::Node>(tab, "button_sel")->setVisible(chosen);
    findIn<eng::Node>(tab, "button")->setVisible(!chosen);
    findIn<eng::Node>(tab, "text_num_sel")->setVisible(chosen);
    findIn<eng::Node>(tab, "text_num")->setVisible(!chosen);
  }
  std::vector<CardViewRecord> records;
  for (const auto& line : book_.shown(kind)) records.push_back(recordOf(line, CardSource::MyCardGrpKaku));
  find("text_nothing")->setVisible(records.empty());
  library_->show(std::move(records), keepPosition);
  // Comes after the list has its new records; until then the old thumbnails still use their
  // pictures.
  eng::TextureCache::get().removeUnused();
  recount();
}

void CardGroupManagerLayer::showPart(DeckPart part, bool keepPosition) {
  showLeftTypeID = part;
  for (std::size_t k = 0; k < std::size(kPartBoxes); ++k)
    find<eng::CheckBox>(kPartBoxes[k])->setSelected(static_cast<DeckPart>(k) == part);
  std::vector<CardViewRecord> records;
  for (const auto& line : book_.part(part)) records.push_back(recordOf(line, CardSource::MyCardGrpCardGrp));
  // The expansion tile is added to the records only, never to the book, so it counts neither
  // towards the deck size nor in a save. The other part has no such tile.
  if (part == DeckPart::main) {
    auto tile = recordOf({CardViewData::kAddCapacityTile, 0}, CardSource::MyCardGrpCardGrp);
    tile->isAddVolume = true;
    records.push_back(std::move(tile));
  }
  deck_->show(std::move(records), keepPosition);
  eng::TextureCache::get().removeUnused();
  recount();
}

// Counts copies rather than lines, so a line with cnt 3 adds three. All tabs are counted, not just
// the chosen one, because a move can change the number on several of them.
void CardGroupManagerLayer::recount() {
  for (std::size_t k = 0; k < std::size(kKindTabs); ++k) {
    const auto copies = std::to_string(copiesIn(book_.shown(static_cast<LibraryKind>(k))));
    auto* tab = find<eng::Node>(kKindTabs[k]);
    findIn<eng::Text>(tab, "text_num")->setString(copies);
    findIn<eng::Text>(tab, "text_num_sel")->setString(copies);
  }
  find<eng::Text>("text_CardNum")
      ->setString(fmt::format("{}/{}", copiesIn(book_.part(showLeftTypeID)), book_.limitOf(showLeftTypeID)));
}

// Only a move that succeeded reaches the redraw. A full part and the copy limit are told to the
// player, while a missing copy is passed over silently. Both lists are redrawn, since a copy
// leaves one and enters the other, and both keep their scroll position so that several cards can
// be moved in a row.
void CardGroupManagerLayer::move(bool toLibrary, int cardId) {
  switch (toLibrary ? book_.returnToLibrary(cardId) : book_.addToDeck(cardId)) {
    case MoveResult::partFull: return showTip("超出卡组数量上限，添加失败！");
    case MoveResult::copyLimit: return showTip("超出卡牌数量限制，添加失败！");
    case MoveResult::noCopy: return;
    case MoveResult::moved: break;
  }
  showKind(showTopTypeID, true);
  showPart(showLeftTypeID, true);
}

void CardGroupManagerLayer::onCard(const CardViewEvent& event) {
  // Checked before the record, so the request to expand works even when the event carries no data.
  if (event.type == CardViewEvent::Type::AddDeckVolume) return expand();
  if (!event.data) return;
  // Tokaku sends the copy back to the library and every other action adds one to the deck. The
  // inspection goes away after any action, even one that was refused or carried no card.
  auto layer = std::make_shared<BigCardLayer>(guard([this](const CardActionEvent& action) {
                                                if (action.data && action.data->id)
                                                  move(action.type == CardActionEvent::Type::Tokaku, *action.data->id);
                                                if (bigCard_) bigCard_->removeFromParent();
                                                bigCard_ = nullptr;
                                              }),
                                              event.data);
  bigCard_ = layer.get();
  addChild(layer);
}

// The unsaved mark clears as the save leaves; a refused save leaves the deck on screen unmarked.
void CardGroupManagerLayer::save(bool askWhenShort) {
  // The slot number comes from the book, not from the user model, so the cards go to the slot they
  // were loaded from. The group is taken when the request is sent, after the player's answer if
  // one was needed.
  auto send = [this] {
    const auto group = book_.group(deckName());
    server_pb::ReqDeckSaveVerify request;
    request.set_deckid(book_.slotNumber());
    request.set_name(group.groupName);
    fillLines(group.groupData[0], *request.mutable_cards());
    fillLines(group.groupData[1], *request.mutable_fcards());
    KQUSocket::send(request);
    book_.markSaved();
  };
  // Callers that have already asked the player something pass false, which avoids a second
  // question about a short deck.
  if (!askWhenShort || !book_.shortOfFullDeck()) return send();
  showPopup("当前卡组数量不满足最低使用要求 是否仍要保存", kAsk, guard([send](int answer) {
              if (answer == kConfirmed) send();
            }));
}

void CardGroupManagerLayer::switchTo(int slot) {
  buildSlotBar();  // a tap toggles the box; the bar shows the models until the switch is answered
  if (slot == user().deckindex) return;
  if (!book_.unsaved()) return PushCenter::get().pushEvent(kSwitchDefaultDeck, DeckIdPayload{slot});
  // Confirming saves and stays on the current slot. Refusing loads the book anew, which drops the
  // unsaved moves, and only then asks for the switch. Any other answer changes nothing.
  showPopup(kUnsavedPrompt, kAskWithCross, guard([this, slot](int answer) {
              if (answer == kConfirmed) return save(false);
              if (answer != kRefused) return;
              reloadFromModels();
              PushCenter::get().pushEvent(kSwitchDefaultDeck, DeckIdPayload{slot});
            }));
}

void CardGroupManagerLayer::buySlot() {
  // The price is only for the text; the event that follows carries no amount.
  const auto text = fmt::format("您是否确认花费{}钻石购买卡组便携册？\n（系统将优先使用背包中的该道具。）",
                                user().deck_house_price.deck);
  showPopup(text, kAsk, [](int answer) {
    if (answer == kConfirmed) PushCenter::get().pushEvent(kBuyNewDeck);
  });
}

void CardGroupManagerLayer::expand() {
  const int capacity = book_.capacity();
  if (user().getDeckHouseIsLimit(capacity)) return showPopup("已达扩容上限!", kOkOnly);
  const auto& rows = user().deck_house_price.house;
  // The price table is looked up by the present capacity, which must equal a row's num exactly.
  // Without such a row nothing is shown and nothing is sent.
  const auto row = std::ranges::find(rows, capacity, &HousePrice::num);
  if (row == rows.end()) return;
  const auto text =
      fmt::format("您是否确认花费{}钻石购买卡组扩容页？\n（系统将优先使用背包中的该道具。）", row->price);
  // The slot is fixed when the question opens, so the expansion goes to the deck it was asked
  // about even if the current slot changes meanwhile.
  showPopup(text, kAsk, [slot = book_.slotNumber()](int answer) {
    if (answer == kConfirmed) PushCenter::get().pushEvent(kAddDeckCapacity, DeckIdPayload{slot});
  });
}

// The code is written from the book, so it includes moves that have not been saved.
void CardGroupManagerLayer::share() {
  showTip(CopyStringToClipBoard(writeDeckCode(book_.group(deckName()))) ? "复制成功" : "复制失败");
}

void CardGroupManagerLayer::closeAsking() {
  if (!book_.unsaved()) return close();
  // Here too confirming only saves and leaves the editor open; refusing closes it without saving.
  showPopup(kUnsavedPrompt, kAskWithCross, guard([this](int answer) {
              if (answer == kConfirmed) save(false);
              if (answer == kRefused) close();
            }));
}

}  // namespace cardduel
