/*
 * Turns the server's package list into rows of numbered entries and lets the player pick one to
 * pay for. Choosing a package stores a PayRecord in pay_data_ and raises the payment panel, whose
 * buttons read that record when they need it. Closing the panel drops the record again. Both
 * payment replies clear isTouchPay_, the flag shared with the pay buttons.
 */
#include "app/layer/shop/DiamondShopLayer.h"

#include <algorithm>

#include "app/component/TableView.h"
#include "app/domain/User.h"
#include "app/layer/shop/PaymentLayer.h"
#include "app/layer/shop/ShopParts.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "lobby/payment.pb.h"

namespace cardduel {

namespace {

constexpr int kLastPicture = 7;
constexpr int kPayTopup = 0;
const Event<void> kClosed{"CLOSED_DIAMONDSHOP"};
const Event<server_pb::RspGetTopupList> kTopupList{"GetTopupList"};
const Event<server_pb::RspGetQrCode> kQrCode{"GetQrCode"};
const Event<server_pb::RspGetWxPayPara> kWechatParameters{"RspGetWxPayPara"};

}  // namespace

// Packages are paired by their place in the reply before empty ones are skipped, so later packages
// do not move up. With three packages and the second empty, the rows are {1} and {3}, and the last
// entry still has index 3.
std::vector<std::vector<DiamondShopLayer::Entry>> DiamondShopLayer::rowsOf(const std::vector<server_pb::TopupItem>& packages) {
  std::vector<std::vector<Entry>> rows;
  for (std::size_t at = 0; at < packages.size(); at += pay_list_view_item_count) {
    std::vector<Entry> row;
    for (std::size_t k = at; k < std::min(packages.size(), at + pay_list_view_item_count); ++k)
      if (packages[k].ByteSizeLong() > 0) row.push_back({static_cast<int>(k) + 1, packages[k]});
    // A row with no entries is left out, which is why the fill callback may read entries[0]
    // without a check.
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

// Place 3 gives picture 2, place 7 gives 6, and place 12 is first cut to 7 and also gives 6.
// Places start at 1; a 0 would give -1.
int DiamondShopLayer::pictureOf(int index) { return std::min(index, kLastPicture) - 1; }

DiamondShopLayer::DiamondShopLayer() : Window("ui/MainScene/layer_diamond_recharge.csb") {
  list_ = std::make_unique<LayoutRows>(find("pay_list_panel"), "ui/MainScene/layer_diamond_recharge_item.csb",
                                       eng::Size{1008, 360}, [this](eng::Node& row, int index) {
                                         const auto& entries = rows_[static_cast<std::size_t>(index - 1)];
                                         fillPackage(part(row, "left_item"), entries[0]);
                                         // A lone entry goes into the left half, even when it was
                                         // the second of its pair.
                                         part(row, "right_item").setVisible(entries.size() > 1);
                                         if (entries.size() > 1) fillPackage(part(row, "right_item"), entries[1]);
                                       });
  find("panel_paysel")->setVisible(false);
  onTap("btn_close", [this] { close(); });
  // The payment sheet's two flows, for the chosen package (WeChat Pay too).
  bindPayButtons(*this, isTouchPay_, [this] { return pay_data_; });
  onTap("btn_close_paysel", [this] {
    pay_data_.reset();
    showPaymentPanel(false);
  });
  listen(kTopupList, [this](const server_pb::RspGetTopupList& reply) {
    if (reply.result() != KQUCODE_SUC) {
      showPopup(reply.result(), 0);
      return;
    }
    rows_ = rowsOf({reply.items().begin(), reply.items().end()});
    list_->setCount(static_cast<int>(rows_.size()));
    list_->reload(false);
  });
  listen(kQrCode, [this](const server_pb::RspGetQrCode& reply) { answerQrCode(reply, guard([this] { isTouchPay_ = false; })); });
  listen(kWechatParameters, [this](const server_pb::RspGetWxPayPara& reply) {
    isTouchPay_ = false;
    // The record may be gone by the time the reply arrives, if the player has closed the panel;
    // the amount is then 0.
    answerWechat(reply, pay_data_ ? pay_data_->rmb : 0.0);
  });
  KQUSocket::send(server_pb::ReqGetTopupList{});
}

void DiamondShopLayer::fillPackage(eng::Node& half, const Entry& entry) {
  const auto& package = entry.data;
  setText(half, "diamond_num", std::to_string(package.lb()) + " 钻");
  // The mark needs both conditions: the package offers it and has not been bought yet.
  part(half, "left_double").setVisible(package.fdouble() && !package.bought());
  dynamic_cast<eng::ImageView&>(part(half, "diamond_icon_img"))
      .loadTexture("ui/MainScene/img/diamondshop/new/diamond_" + std::to_string(pictureOf(entry.index)) + ".png");
  part(half, "diamond_double_img").setVisible(false);
  part(half, "activity_task_bg").setVisible(false);
  setText(half, "give_num", "(内赠" + std::to_string(package.bonus()) + "钻)");
  part(half, "give_num").setVisible(package.bonus() > 0);
  setText(half, "buy_text", yuanText(package.rmb()) + " 元");
  // The handler keeps its own copy of the package, so it does not depend on rows_ staying
  // unchanged.
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(&part(half, "buy_btn")), guard([this, package] { choose(package); }));
}

void DiamondShopLayer::choose(const server_pb::TopupItem& package) {
  pay_data_ = PayRecord{user().uid, package.id(), package.rmb(), kPayTopup};
  find<eng::Text>("select_pay_info_text")->setString("支付" + yuanText(package.rmb()) + "元");
  showPaymentPanel(true);
}

void DiamondShopLayer::showPaymentPanel(bool shown) {
  auto* panel = find("panel_paysel");
  panel->setVisible(shown);
  // While the panel is up the list ends above it, so every package stays in reach of a tap.
  auto* holder = find("pay_list_panel");
  const eng::Size whole = holder->getContentSize();
  // The panel's top edge is taken through world space into the holder's coordinates, since the two
  // nodes need not share a parent.
  const float panelTop = holder->convertToNodeSpace(panel->convertToWorldSpace({0, panel->getContentSize().height})).y;
  // The clamp keeps the list's height between 0 and the holder's full height, wherever the panel
  // stands.
  const float bottom = shown ? std::clamp(panelTop, 0.f, whole.height) : 0.f;
  // The view's top edge stays put, and so do the rows in sight under it.
  auto& view = list_->view();
  const float height = whole.height - bottom;
  const eng::Vec2 inner = view.getInnerContainerPosition();
  const float lowest = height - view.getInnerContainerSize().height;
  // Must be read before the view is resized below. Take a view 1000 high with 1500 of content,
  // scrolled to the top at y = -500. With the panel's top at 300 the height becomes 700, y becomes
  // -500 + 700 - 1000 = -800, and lowest is 700 - 1500 = -800, so the list is still at its top.
  const float y = inner.y + height - view.getContentSize().height;
  view.setPosition({0, bottom});
  view.setContentSize({whole.width, height});
  // When the content is shorter than the view, lowest is positive and both limits are equal, which
  // pins the content to the top edge.
  view.setInnerContainerPosition({inner.x, std::clamp(y, lowest, std::max(lowest, 0.f))});
  list_->reload(true);
}

void DiamondShopLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

}  // namespace cardduel
