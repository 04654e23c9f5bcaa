/*
 * Shows the supply grid and the donation buttons from the server's replies, and sends purchases
 * and donations back as requests. The constructor builds the table and registers its listeners
 * before it asks for the list; fill() then stores prices and items and reloads the grid. An
 * exchange reply replaces the items the same way, while two separate events keep the contribution
 * totals current. prices_ and items_ hold what the server last sent, and the taps read from them.
 */
#include "app/layer/legion/BuJiKuLayer.h"

#include "app/component/RuleInfoLayer.h"
#include "app/component/TableView.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/RuleInfo.h"
#include "engine/action/Action.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_bujiku.csb";
constexpr const char* kItemLayout = "ui/TeamScene/layer_bujikuitem.csb";
constexpr const char* kRuleClass = "BuJiKuLayer";
constexpr eng::Size kGrid{900, 1000};
constexpr eng::Vec2 kGridAt{45, 27};
constexpr eng::Size kCell{900, 430};
// Four columns of 225 fill the cell width of 900, so this value, BuJiKuLayer::kPerRow and kCell
// have to change together.
constexpr float kColumnWidth = 225;
constexpr eng::Vec2 kGainStart{150, 55};
constexpr float kGainRise = 20;
constexpr const char* kDonateButtons[] = {"btn_juanxian10", "btn_juanxian100", "btn_juanxian1000"};

std::string itemName(int column) { return "item" + std::to_string(column); }

}  // namespace

BuJiKuLayer::BuJiKuLayer(eng::Node* content, eng::Node* opener) : TeamPage(kLayout, content, opener) {
  onTap("btn_close", [this] { back(); });
  if (const RuleEntry* rule = ruleInfo(kRuleClass))
    onTap("btn_shuoming", [rule] { showRuleInfo(*rule); });
  else
    find("btn_shuoming")->setVisible(false);
  for (std::size_t k = 0; k < std::size(kDonateButtons); ++k) onTap(kDonateButtons[k], [this, k] { donate(k); });
  // Both gain labels start transparent and stay so until playGain() fades them in.
  for (const char* label : {"text_act_num", "text_act_num_0"}) find(label)->setOpacity(0);

  grid_ = verticalTableIn(*find("pic_main_bg"), {.viewSize = kGrid,
                                                 .rowSize = kCell,
                                                 .count = [this] { return rowCount(); },
                                                 .load = [this](int index) { return loadRow(index); }});
  grid_->setPosition(kGridAt);
  grid_->reloadData();

  hearReply<server_pb::RspGetLegionSupplyList>(*this, legion_events::kSupplyList, [this](const auto& reply) { fill(reply); });
  listen(kLegionTotalContribution, [this](int total) { find<eng::Text>("text_zgx")->setString(std::to_string(total)); });
  listen(kLegionSpendableContribution, [this](int usable) { find<eng::Text>("text_kygx")->setString(std::to_string(usable)); });
  hearReply<server_pb::RspLegionSupplyExchange>(*this, legion_events::kSupplyExchanged, [this](const auto& reply) {
    showPopup("兑换成功", 0);
    // A purchase reply carries only the usable contribution, so the total in text_zgx is left as
    // it is. The whole item list is replaced, which also renews the remaining purchase counts.
    find<eng::Text>("text_kygx")->setString(std::to_string(reply.contriuse()));
    items_.assign(reply.list().begin(), reply.list().end());
    grid_->reloadDataInPos();
  });
  world().sendEmpty(pbc::MSG_ReqGetLegionSupplyList);
}

// A cell carries kPerRow item views, found again by name, so the layout is loaded only the first
// time a cell is filled.
TableViewCellPtr BuJiKuLayer::loadRow(int index) {
  auto cell = grid_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  for (int column = 0; column < kPerRow; ++column) {
    auto* view = cell->getChildByName(itemName(column));
    if (!view) {
      auto made = eng::layout::load(kItemLayout);
      made->setName(itemName(column));
      made->setPosition({kColumnWidth * static_cast<float>(column), 0});
      cell->addChild(made);
      view = made.get();
    }
    // Rows count from 1 and items from 0: row 2, column 1 gives (2 - 1) * 4 + 1 = item 5.
    const auto at = static_cast<std::size_t>((index - 1) * kPerRow + column);
    // The last row may be partly filled. With 9 items there are 3 rows, and columns 1 to 3 of the
    // third are hidden; a reused cell would otherwise show old items there.
    view->setVisible(at < items_.size());
    if (at < items_.size()) fillItem(*view, items_[at]);
  }
  return cell;
}

void BuJiKuLayer::fill(const server_pb::RspGetLegionSupplyList& reply) {
  prices_.clear();
  for (const auto& gold : reply.gold()) prices_.push_back(gold.jb());
  // Buttons take prices by position. With only two prices the third label is blank, and donate()
  // ignores its button.
  for (std::size_t k = 0; k < std::size(kDonateButtons); ++k)
    if (auto* label = dynamic_cast<eng::Text*>(findIn(find(kDonateButtons[k]), "text_num")))
      label->setString(k < prices_.size() ? std::to_string(prices_[k]) : "");
  find<eng::Text>("text_zgx")->setString(std::to_string(reply.contrihist()));
  find<eng::Text>("text_kygx")->setString(std::to_string(reply.contriuse()));
  items_.assign(reply.list().begin(), reply.list().end());
  grid_->reloadData();
}

void BuJiKuLayer::fillItem(eng::Node& view, const server_pb::LegionSupplyItem& item) {
  setTextIn(view, "text_cishu", "本周剩余购买" + std::to_string(item.total()) + "次");
  setTextIn(view, "text_buy_num", std::to_string(item.contri()) + " 贡献");
  if (auto* picture = view.findNode("card_sp")) SetPropTexture(picture, item.prop().type(), item.prop().sort());
  auto* name = dynamic_cast<eng::Text*>(view.findNode("text_name"));
  // The frame call also returns the tint for the item's name, so a view without a frame keeps its
  // present name colour.
  if (auto* frame = view.findNode("card_sp_bg")) {
    const eng::Color3B tint = SetPropBgTexture(frame, item.prop().type(), true);
    if (name) name->setTextColor({tint.r, tint.g, tint.b, 255});
  }
  if (name) name->setString(item.name());
  // The handler captures the id rather than the item, because items_ is replaced by later replies.
  // It is bound on each fill, since a reused view may now stand for another item.
  const int id = item.id();
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(view.findNode("btn_buy")), guard([this, id] {
    server_pb::ReqLegionSupplyExchange request;
    request.set_id(id);
    world().send(pbc::MSG_ReqLegionSupplyExchange, request);
  }));
}

// The price sent is the one the server listed for this button. The gain is played at once, without
// waiting for a reply; the totals change only when their events arrive.
void BuJiKuLayer::donate(std::size_t button) {
  if (button >= prices_.size()) return;
  const int price = prices_[button];
  server_pb::ReqLegionDonate request;
  request.set_price(price);
  world().send(pbc::MSG_ReqLegionDonate, request);
  playGain("text_act_num", price);
  playGain("text_act_num_0", price);
}

void BuJiKuLayer::playGain(const char* name, int price) {
  auto* label = find<eng::Text>(name);
  label->setString("+" + std::to_string(price));
  // The move is relative, so a tap during a running animation has to stop it and return the label
  // to its start, or the label would climb 20 further each time. Both fades of 0.25 s together
  // last as long as the move.
  label->stopAllActions();
  label->setPosition(kGainStart);
  label->setOpacity(0);
  label->runAction(eng::spawn(eng::moveBy(0.5f, {0, kGainRise}), eng::sequence(eng::fadeIn(0.25f), eng::fadeOut(0.25f))));
}

}  // namespace cardduel
