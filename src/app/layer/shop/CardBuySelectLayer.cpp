/*
 * Plays the box opening when the type asks for it, then turns the offered card ids into thumbnails
 * standing in layout slots. A tap on a thumbnail stores its index in selected_, moves the
 * selection mark and opens the big card. Confirming turns that index back into a card id and sends
 * it, and the screen stays up until the choice reply closes it.
 */
#include "app/layer/shop/CardBuySelectLayer.h"

#include "app/component/BigCardLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/domain/shop/PackYield.h"
#include "app/layer/shop/PackOpening.h"
#include "app/layer/shop/ShopEvents.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

CardBuySelectLayer::CardBuySelectLayer(std::vector<int> cards, std::optional<int> type, int openType)
    : Window(kLayout), cards_(std::move(cards)), open_type_(openType) {
  for (const char* name : {"Sprite_1", "Sprite_16", "btn_sure"}) find(name)->setVisible(false);
  if (type == E_PropType::PT_PackageCardBox) ShowAnim_PackageCardBox();
  else InitView();
}

void CardBuySelectLayer::ShowAnim_PackageCardBox() {
  playOpening(*find("act_node"), kCardBoxOpening, guard([this] { InitView(); }));
}

void CardBuySelectLayer::InitView() {
  // A second run would append the same slots again and stack another thumbnail in each, so the
  // first one bars the rest.
  if (shown_) return;
  shown_ = true;
  // The opened box has done its part: the choices take its place.
  find("act_node")->setVisible(false);
  for (const char* name : {"Sprite_1", "Sprite_16", "btn_sure"}) find(name)->setVisible(true);
  onTap("btn_sure", [this] { confirm(); });
  listen(replyById<server_pb::RspThemeBoxKChoose>(), [this](const server_pb::RspThemeBoxKChoose&) { onExit(); });

  // An empty box has nothing to choose: the player may only leave.
  if (cards_.empty()) {
    find("Sprite_16")->setVisible(false);
    find("btn_sure")->setVisible(false);
    find("text_empty")->setVisible(true);
    find("btn_close")->setVisible(true);
    onTap("btn_close", [this] { onExit(); });
    return;
  }

  auto* group = find("select_node");
  // The pointers are plain and the nodes belong to select_node, so its children must stay in place
  // while slots_ is used.
  for (const auto& child : group->getChildren()) slots_.push_back(child.get());
  // A box with more choices than the layout has slots gets copies of the first slot.
  while (slots_.size() < cards_.size()) {
    // Copies are made before thumbnails go in, so a copy starts without one. With 5 slots and 7
    // cards, slot_6 and slot_7 are added.
    auto copy = slots_.front()->clone();
    copy->setName("slot_" + std::to_string(slots_.size() + 1));
    group->addChild(copy);
    slots_.push_back(copy.get());
  }
  const auto places = slotPlaces(cards_.size());
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    eng::Node* slot = slots_[i];
    slot->setVisible(true);
    slot->setPosition({places[i].x, places[i].y});
    slot->setScale(places[i].scale);
    auto record = std::make_shared<CardViewData>();
    record->id = cards_[i];
    record->cnt = 0;
    record->hideSelect = true;
    record->isShowLimit = true;
    auto thumb = std::make_shared<SmallCardCom>(record, guard([this, i](const CardViewEvent& e) {
                                                  // Stored before the call below, which reads
                                                  // selected_ to place the mark.
                                                  selected_ = static_cast<int>(i);
                                                  clickSmallCard(e);
                                                }));
    thumb->setName("choice_" + std::to_string(i + 1));
    findIn(slot, "node")->addChild(thumb);
  }
  for (std::size_t i = cards_.size(); i < slots_.size(); ++i) slots_[i]->setVisible(false);
  // A single choice is already made; the player only confirms it.
  if (cards_.size() == 1) {
    selected_ = 0;
    findIn(slots_[0], "img_sel")->setVisible(true);
  }
}

void CardBuySelectLayer::clickSmallCard(const CardViewEvent& event) {
  for (std::size_t i = 0; i < cards_.size(); ++i)
    findIn(slots_[i], "img_sel")->setVisible(selected_ && static_cast<std::size_t>(*selected_) == i);
  // Without card data the selection still stands, but no big card opens.
  if (!event.data) return;
  auto inspect = std::make_shared<BigCardLayer>(CardActionCallback{}, event.data);
  // The callback holds a plain pointer, as a shared one kept inside the layer's own callback would
  // keep that layer alive.
  auto* shown = inspect.get();
  inspect->setOnRelease([shown] { shown->close(); });
  addChild(inspect);
}

void CardBuySelectLayer::confirm() {
  if (!selected_) return showTip("请先做出选择");
  server_pb::ReqThemeBoxKChoose request;
  // The index is in range: it comes from the loop over cards_, or is 0 for a single card.
  request.set_id(cards_[static_cast<std::size_t>(*selected_)]);
  request.set_type(open_type_);
  KQUSocket::send(request);
}

void CardBuySelectLayer::onExit() { close(); }

}  // namespace cardduel
