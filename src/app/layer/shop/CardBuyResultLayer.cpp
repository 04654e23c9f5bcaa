/*
 * Shows what a purchase or an opened pack yielded, after an opening animation for the two bag
 * types. The constructor hides the title, button and slots, then either plays the animation or
 * goes straight to InitView(), which picks a layout by the number of yield lines. Small yields
 * fill slots that stand ready in the layout; large ones are grouped and shown in a scrolling list
 * whose cells are reused. Both ways draw a line as a card or as an item tile, and a tapped
 * thumbnail opens the enlarged card.
 */
#include "app/layer/shop/CardBuyResultLayer.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "app/component/BigCardCom.h"
#include "app/component/BigCardLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/component/TableView.h"
#include "app/layer/shop/PackOpening.h"
#include "app/utils/Globals.h"
#include "app/utils/Sound.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

constexpr const char* kItemTile = "ui/MainScene/layout_knapsack_item.csb";
constexpr eng::Vec2 kTileFromSlot{-120, -160};
constexpr eng::Vec2 kListConfirmPlace{540, 290};
constexpr eng::Vec2 kListCorner{122, 400};
constexpr eng::Size kListSize{836, 1250};
constexpr eng::Size kRowSize{836, 370};
constexpr int kPerRow = 3;
// Slots stand at x 107, 418 and 729; the middle one is raised from y 159 to 209.
constexpr float kRowSlotX = 107, kRowSlotStep = 311, kRowSlotY = 159, kMiddleRaise = 50;
constexpr float kBigFaceScale = 0.9f;
constexpr float kThumbScale = 1.2f;

CardViewRecord cardRecord(int id, int cnt, bool isNew) {
  auto record = std::make_shared<CardViewData>();
  record->id = id;
  record->cnt = cnt;
  record->hideSelect = true;
  record->isShowLimit = true;
  record->isNewCard = isNew;
  return record;
}

}  // namespace

// Reflection lets any reply with a repeated message field named "bonus" be shown without code for
// its type. A reply without such a field gives an empty list, and elements of another message type
// are skipped.
YieldLines yieldLinesOf(const google::protobuf::Message& reply) {
  YieldLines lines;
  const auto* field = reply.GetDescriptor()->FindFieldByName("bonus");
  if (!field || !field->is_repeated() || field->type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE) return lines;
  const auto* reflection = reply.GetReflection();
  for (int i = 0; i < reflection->FieldSize(reply, field); ++i)
    if (const auto* line = dynamic_cast<const server_pb::PropBonusItem*>(&reflection->GetRepeatedMessage(reply, field, i)))
      lines.push_back(*line);
  return lines;
}

// The name takes the colour that setting the background returned, so the background comes first.
// The layout must hold name_text and num_text as text nodes, since the cast results are used
// directly.
void fillItemTile(eng::Node& tile, int type, int sort, const std::string& name, const std::string& count) {
  const auto colour = SetPropBgTexture(tile.findNode("bg_img"), type, true);
  SetPropTexture(tile.findNode("icon_img"), type, sort);
  auto* label = dynamic_cast<eng::Text*>(tile.findNode("name_text"));
  label->setString(name);
  label->setTextColor({colour.r, colour.g, colour.b, 255});
  dynamic_cast<eng::Text*>(tile.findNode("num_text"))->setString(count);
}

void showYield(eng::Node& over, const google::protobuf::Message& reply, std::optional<int> type) {
  over.addChild(std::make_shared<CardBuyResultLayer>(yieldLinesOf(reply), type));
}

CardBuyResultLayer::CardBuyResultLayer(YieldLines bonus, std::optional<int> type)
    : Window(kLayout), bonus_(std::move(bonus)) {
  find("Sprite_1")->setVisible(false);
  find("btn_sure")->setVisible(false);
  // The signed distance from title to button; initCard() adds half of it to the title's height to
  // centre a single card.
  titleToConfirm_ = find("btn_sure")->getPositionY() - find("Sprite_1")->getPositionY();
  for (const char* group : {"result_node_1", "result_node_5"})
    for (const auto& slot : find(group)->getChildren()) slot->setVisible(false);
  // An empty type equals neither bag type, so it shows the result at once.
  if (type == E_PropType::PT_PackageCardBag) ShowAnim_PackageCardBag();
  else if (type == E_PropType::PT_PackageThemeCardBag) ShowAnim_PackageThemeCardBag();
  else InitView();
}

void CardBuyResultLayer::ShowAnim_PackageCardBag() {
  // The result is built only when the opening reports its end; until then the confirm button stays
  // hidden and has no handler.
  playOpening(*find("act_node"), kCardBagOpening, guard([this] {
                VQPlaySound(kOpeningEndSound);
                InitView();
              }));
}

// The theme bag keeps looping underneath while the card bag opens over it.
void CardBuyResultLayer::ShowAnim_PackageThemeCardBag() {
  playOpening(*find("act_node"), kThemeBagOpening, guard([this] {
                VQPlaySound(kOpeningEndSound);
                ShowAnim_PackageCardBag();
              }));
}

void CardBuyResultLayer::InitView() {
  // A second call would bind the button again and add the cards or the list twice.
  if (shown_) return;
  shown_ = true;
  find("Sprite_1")->setVisible(true);
  find("btn_sure")->setVisible(true);
  onTap("btn_sure", [this] {
    KQUSocket::send(server_pb::ReqGetUserKaku{});
    onExit();
  });
  // The count is of raw lines, before equal ones are grouped.
  switch (yieldLayout(bonus_.size())) {
    case YieldLayout::groupedList:
      // The list takes the space in the middle, so the button moves to its own place for this
      // layout.
      find("btn_sure")->setPosition(kListConfirmPlace);
      initCardData();
      break;
    case YieldLayout::five: initCard(*find("result_node_5")); break;
    case YieldLayout::singles: initCard(*find("result_node_1")); break;
  }
}

void CardBuyResultLayer::initCard(eng::Node& slotGroup) {
  const auto places = slotPlaces(bonus_.size());
  const auto& slots = slotGroup.getChildren();
  // Both limits matter: slots beyond the yield stay hidden from the constructor, and lines beyond
  // the slots have nowhere to go.
  for (std::size_t i = 0; i < bonus_.size() && i < slots.size(); ++i) {
    const auto& line = bonus_[i];
    eng::Node& slot = *slots[i];
    slot.setVisible(true);
    slot.setPosition({places[i].x, places[i].y});
    // A type above 0 marks an item, with sort choosing its picture; otherwise the line is a card
    // and sort is the card's id.
    if (line.type() > 0) {
      auto tile = eng::layout::load(kItemTile);
      fillItemTile(*tile, line.type(), line.sort(), line.name(), "");
      tile->setPosition(kTileFromSlot);
      slot.addChild(tile);
    } else if (bonus_.size() == 1) {
      // One card shows its face, half-way from the title to the button.
      auto face = std::make_shared<BigCardCom>(cardRecord(line.sort(), 0, false));
      face->setScale(kBigFaceScale);
      // The slot's position is relative to its group, so the group's height is taken off. With the
      // title at 1500, the button at 300 and the group at 800, the distance is -1200 and the slot
      // gets 1500 - 600 - 800 = 100.
      slot.setPosition({0, find("Sprite_1")->getPositionY() + titleToConfirm_ / 2 - slotGroup.getPositionY()});
      slot.addChild(face);
    } else {
      auto thumb = std::make_shared<SmallCardCom>(cardRecord(line.sort(), 0, line.have() == kNewCardMark),
                                                  guard([this](const CardViewEvent& e) { clickSmallCard(e); }));
      thumb->setScale(kThumbScale);
      slot.addChild(thumb);
    }
  }
}

void CardBuyResultLayer::initCardData() {
  // The groups must be ready before reloadData(), because the table's callbacks read them.
  groups_ = groupYield({bonus_.begin(), bonus_.end()});
  list_ = TableView::create(kListSize);
  list_->setDirection(eng::ScrollDirection::Vertical);
  list_->setPosition(kListCorner);
  list_->setName("result_list");
  layoutRoot()->addChild(list_);
  auto& table = list_->table();
  table.registerCellSize([](int) { return kRowSize; });
  // Rounds up so that a part-filled last row is counted: 7 groups give (7 + 2) / 3 = 3 rows.
  table.registerCellNum([this] { return static_cast<int>((groups_.size() + kPerRow - 1) / kPerRow); });
  table.registerCellLoad([this](int index) {
    // A reused cell still holds the slots of its former row, which updateItem() finds by name and
    // refills.
    auto cell = list_->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    updateItem(index, *cell);
    return cell;
  });
  list_->reloadData();
}

// Each slot keeps one thumbnail and one item tile and hides the one its group does not use.
void CardBuyResultLayer::updateItem(int row, eng::Node& rowNode) {
  for (int k = 0; k < kPerRow; ++k) {
    const std::string name = "slot_" + std::to_string(k + 1);
    eng::Node* slot = rowNode.getChildByName(name);
    if (!slot) {
      auto made = std::make_shared<eng::Node>();
      made->setName(name);
      made->setPosition({kRowSlotX + kRowSlotStep * static_cast<float>(k), kRowSlotY + (k == 1 ? kMiddleRaise : 0)});
      rowNode.addChild(made);
      slot = made.get();
    }
    // Rows count from 1 and slots from 0: row 2, slot 1 gives index 4, the fifth group.
    const std::size_t at = static_cast<std::size_t>((row - 1) * kPerRow + k);
    // Set both ways, since a reused cell may have been the short last row before, or may become it
    // now.
    slot->setVisible(at < groups_.size());
    if (at >= groups_.size()) continue;
    const YieldGroup& group = groups_[at];
    auto* thumb = dynamic_cast<SmallCardCom*>(slot->getChildByName("card"));
    eng::Node* tile = slot->getChildByName("item");
    // A slot that showed a card may now hold an item, or the reverse, so whichever views exist are
    // switched before filling.
    if (thumb) thumb->setVisible(group.isCard());
    if (tile) tile->setVisible(!group.isCard());
    if (group.isCard()) {
      auto record = cardRecord(group.sort, group.cnt, group.have == kNewCardMark);
      auto onCard = guard([this](const CardViewEvent& e) { clickSmallCard(e); });
      if (thumb) {
        // An existing thumbnail gets the new record and a new handler, so a tap opens the card now
        // shown and not the former row's.
        thumb->setCardId(record, onCard);
      } else {
        auto made = std::make_shared<SmallCardCom>(record, onCard);
        made->setName("card");
        slot->addChild(made);
      }
    } else {
      if (!tile) {
        auto made = eng::layout::load(kItemTile);
        made->setName("item");
        made->setPosition(kTileFromSlot);
        slot->addChild(made);
        // The new tile is owned by the slot from here on, so the plain pointer stays good for the
        // fill below.
        tile = made.get();
      }
      fillItemTile(*tile, group.type, group.sort, group.name, "x" + std::to_string(group.cnt));
    }
  }
}

void CardBuyResultLayer::clickSmallCard(const CardViewEvent& event) {
  if (!event.data) return;
  auto inspect = std::make_shared<BigCardLayer>(CardActionCallback{}, event.data);
  auto* shown = inspect.get();
  // The handler captures a plain pointer: holding the shared one in a callback kept by the same
  // layer would make it own itself and never be freed.
  inspect->setOnRelease([shown] { shown->close(); });
  addChild(inspect);
}

void CardBuyResultLayer::onExit() { close(); }

}  // namespace cardduel
