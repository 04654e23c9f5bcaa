/*
 * Shows one of three panels for the pool given by the tag. The rules are filled in once at
 * construction, while the cards are requested on each press of their button. History starts over
 * at page 1 on each press, and replies append to records_, from which the rows are drawn. Drawing
 * the last row asks for the next page, so row drawing and onHistory drive each other through
 * page_, replied_ and waiting_.
 */
#include "app/layer/shop/CardBuyShuoMingLayer.h"

#include "app/component/RuleInfoLayer.h"
#include "app/layer/shop/ShopParts.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

// The values index the three arrays below, so their order has to match.
enum Tab : int { rules = 0, cards = 1, history = 2 };
constexpr std::array<const char*, 3> kButtons{"btn_guize", "btn_kpzs", "btn_ckjl"};
constexpr std::array<const char*, 3> kHighlights{"img_guize", "img_kpzs", "img_ckjl"};
constexpr std::array<const char*, 3> kPanels{"Panel_guize", "Panel_kpzs", "Panel_ckjl"};
constexpr eng::Size kHistoryRow{800, 250};
constexpr float kCardSlotScale = 0.5f;
constexpr int kLeadKey = 1;
constexpr int kTrailKey = 2;

const Event<server_pb::RspGetPoolBoxList> kPoolCards{pbc::MSG_RspGetPoolBoxList};
const Event<server_pb::RspDrawRecordList> kHistoryPage{pbc::MSG_RspDrawRecordList};

}  // namespace

// Two passes keep the reply's order within each group. A key-2 card, an item and a key-1 card come
// out as item, key-1 card, key-2 card, with 2 leading. Cards with any other key are left out.
CardBuyShuoMingLayer::OrderedLines CardBuyShuoMingLayer::initCardData(
    const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& bonus) {
  OrderedLines out;
  for (const auto& line : bonus)
    if (line.type() > 0 || line.key() == kLeadKey) out.lines.push_back(line);
  out.leading = static_cast<int>(out.lines.size());
  for (const auto& line : bonus)
    if (line.type() == 0 && line.key() == kTrailKey) out.lines.push_back(line);
  return out;
}

// The wide gap follows slot number leading: 4 shown with 2 leading stand at 0, 140, 350 and 490.
// With none leading, or all of them, no wide gap appears between slots.
std::vector<float> CardBuyShuoMingLayer::slotPlaces(int shown, int leading) {
  std::vector<float> places;
  float x = 0;
  for (int slot = 1; slot <= shown; ++slot) {
    places.push_back(x);
    x += slot == leading ? kLeadGap : kSlotStep;
  }
  return places;
}

CardBuyShuoMingLayer::CardBuyShuoMingLayer(int tag, const RuleEntry* rule)
    : Window("ui/MainScene/CardBuySmLayer.csb"), tag_(tag), rule_(rule) {
  showTab(rules);
  onTap("btn_guize", [this] { showTab(rules); });
  onTap("btn_kpzs", [this] {
    showTab(cards);
    server_pb::ReqGetPoolBoxList request;
    request.set_buytag(tag_);
    KQUSocket::send(request);
  });
  onTap("btn_ckjl", [this] {
    showTab(history);
    page_ = 1;
    // Keeps a row from asking for a further page until the first page has arrived.
    replied_ = false;
    records_.clear();
    // The count goes to 0 along with records_, so the reload does not draw rows whose records are
    // gone.
    history_->setCount(0);
    history_->reload(false);
    askHistory(page_);
  });
  onTap("btn_close", [this] { close(); });

  cards_ = std::make_unique<CardGrid>(find("kpzs_holder"), guard([this](const CardViewEvent& event) {
    inspectCard(*this, event.data);
  }), CardGrid::Decorate{}, CardGrid::kNarrowRows);
  history_ = std::make_unique<LayoutRows>(find("ckjl_holder"), "ui/MainScene/item_chouka_jilu.csb", kHistoryRow,
                                          [this](eng::Node& row, int index) { updateItemJilu(row, index); });

  listen(kPoolCards, [this](const server_pb::RspGetPoolBoxList& reply) {
    std::vector<CardViewRecord> records;
    for (const auto& card : reply.cards()) records.push_back(listCard(card.id()));
    cards_->show(std::move(records));
  });
  listen(kHistoryPage, [this](const server_pb::RspDrawRecordList& reply) { onHistory(reply); });
  InitGuiZeListView();
}

void CardBuyShuoMingLayer::showTab(int tab) {
  for (int i = 0; i < 3; ++i) {
    find(kHighlights[static_cast<std::size_t>(i)])->setVisible(i == tab);
    find(kPanels[static_cast<std::size_t>(i)])->setVisible(i == tab);
    // The chosen tab's button is dimmed. A layout without one of these buttons is tolerated,
    // unlike a missing highlight or panel.
    if (auto* button = tryFind<eng::Button>(kButtons[static_cast<std::size_t>(i)])) button->setBright(i != tab);
  }
}

void CardBuyShuoMingLayer::InitGuiZeListView() { fillRuleList(*find<eng::ListView>("guize_list_view"), rule_); }

void CardBuyShuoMingLayer::askHistory(int page) {
  server_pb::ReqDrawRecordList request;
  request.set_type(tag_);
  request.set_page(page);
  KQUSocket::send(request);
}

// The relay hands over refusals too, so that a wait for a further page ends with them.
void CardBuyShuoMingLayer::onHistory(const server_pb::RspDrawRecordList& reply) {
  if (reply.result() != KQUCODE_SUC) {
    // Steps back so the refused page can be asked for again: after page 3 is refused page_ is 2,
    // and the last row drawn again asks for 3.
    if (waiting_ && page_ > 1) --page_;
    waiting_ = false;
    showLoading(false);
    return;
  }
  replied_ = true;
  pageTotal_ = reply.pagetotal();
  records_.insert(records_.end(), reply.items().begin(), reply.items().end());
  history_->setCount(static_cast<int>(records_.size()));
  // Cleared before the reload, because drawing the last row may set it again for the next page and
  // a later reset would lose that.
  waiting_ = false;
  history_->reload(page_ != 1);  // may ask for the next page already
  showLoading(false);
}

void CardBuyShuoMingLayer::updateItemJilu(eng::Node& row, int index) {
  // Rows count from 1, records from 0.
  const auto& record = records_[static_cast<std::size_t>(index - 1)];
  setText(row, "text_num", std::to_string(index));
  setText(row, "text_name", "（" + record.title() + "）");
  setText(row, "text_time", record.ts());

  const OrderedLines ordered = initCardData(record.bonus());
  // Only the first five lines fit. Leading lines come first, so trailing ones are dropped before
  // them.
  const int shown = std::min(kSlots, static_cast<int>(ordered.lines.size()));
  const std::vector<float> places = slotPlaces(shown, ordered.leading);
  eng::Node& list = part(row, "card_list");
  for (int slot = 1; slot <= kSlots; ++slot) {
    eng::Node& holder = part(list, "card_" + std::to_string(slot));
    const bool visible = slot <= shown;
    holder.setVisible(visible);
    // places holds just the shown slots, so a hidden slot must leave before it is indexed.
    if (!visible) continue;
    const auto& line = ordered.lines[static_cast<std::size_t>(slot - 1)];
    holder.setPosition({places[static_cast<std::size_t>(slot - 1)], 0});
    eng::Node& prop = part(holder, "prop");
    // A holder filled earlier may already carry a thumbnail. It is found by name and given the new
    // card, so that thumbnails don't pile up.
    auto* thumb = dynamic_cast<SmallCardCom*>(holder.getChildByName("thumb"));
    const bool isCard = line.type() == 0;
    // Set on every fill, since the same holder can show a card for one record and an item for the
    // next.
    holder.setScale(isCard ? kCardSlotScale : 1);
    prop.setVisible(!isCard);
    if (thumb) thumb->setVisible(isCard);
    if (!isCard) {
      SetPropTexture(&prop, line.type(), line.sort());
      continue;
    }
    // For a card line, sort is the card id; for an item it is the kind that picks the texture.
    auto record = listCard(line.sort());
    auto onCard = guard([this](const CardViewEvent& event) { inspectCard(*this, event.data); });
    if (thumb) {
      thumb->setCardId(record, onCard);
    } else {
      auto made = std::make_shared<SmallCardCom>(record, onCard);
      made->setName("thumb");
      holder.addChild(made);
    }
  }

  // With 20 records on page 1 of 3, drawing row 20 asks for page 2. page_ moves on as the request
  // goes out, not when the reply comes.
  if (replied_ && index == rowCount() && page_ < pageTotal_) {
    ++page_;
    waiting_ = true;
    showLoading(true);
    askHistory(page_);
  }
}

void CardBuyShuoMingLayer::close() {
  // The reply that would end the spinner may come after this window has closed, so it is ended
  // here.
  if (waiting_) showLoading(false);
  Window::close();
}

}  // namespace cardduel
