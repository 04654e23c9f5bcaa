/*
 * Carries a purchase from the buy tap to the point of payment. On iOS buy asks the server for an
 * order, the reply listener passes a successful one to buyIos, and that confirms with the player
 * and starts the store purchase. On other platforms buy opens the payment sheet instead. The
 * listener captures this object, which must therefore last as long as the owner listens.
 */
#include "app/layer/shop/PayFlow.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/layer/hub/RelayEvents.h"
#include "app/layer/shop/PaymentLayer.h"
#include "app/utils/Config.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/Window.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/host/Host.h"
#include "engine/net/HttpClient.h"
#include "lobby/payment.pb.h"

namespace cardduel {

namespace {

const Event<server_pb::RspApplePayCreateNumber> kStoreOrder{"RspApplePayCreateNumber"};
constexpr int kVerifyNone = 0;
constexpr int kSheetZ = 10;

}  // namespace

std::string yuanText(double rmb) {
  // Whole amounts leave here, because stripping the zeros of 6.00 would leave a bare point.
  if (std::floor(rmb) == rmb) return fmt::format("{}", static_cast<long long>(rmb));
  std::string text = fmt::format("{:.2f}", rmb);
  while (text.back() == '0') text.pop_back();
  return text;
}

std::string alipayScanLink(std::string_view qrCode) {
  return config().alipayScanLink + eng::HttpClient::percentEncode(qrCode);
}

PayFlow::PayFlow(Window& owner) : owner_(owner) {
  owner_.listen(kStoreOrder, [this](const server_pb::RspApplePayCreateNumber& reply) {
    // Only the screen that asked for an order answers it, when the mall and the book are both open.
    if (ordersAsked_ == 0) return;
    // Lowered before the result is checked, so a refused order also counts as answered.
    --ordersAsked_;
    if (reply.result() != KQUCODE_SUC) {
      showPopup(reply.result(), 0);
      return;
    }
    buyIos(reply);
  });
}

void PayFlow::buy(const PayRecord& orderRecord, const PayRecord& sheetRecord, double price) {
  pay_data_ = orderRecord;
  if (config().platform == Platform::Ios) {
    server_pb::ReqApplePayCreateNumber request;
    request.set_pid(orderRecord.pId);
    request.set_rmb(orderRecord.rmb);
    if (orderRecord.type) request.set_type(*orderRecord.type);
    ++ordersAsked_;
    KQUSocket::send(request);
    return;
  }
  if (sheetOpen()) return;
  // The scene owns the sheet and this class only watches it; the callback frees the slot as soon
  // as the sheet closes.
  auto sheet = std::make_shared<PaymentLayer>(price, sheetRecord, owner_.guard([this] { payment_view_.reset(); }));
  owner_.addChild(sheet, kSheetZ);
  payment_view_ = sheet;
}

void PayFlow::buyIos(const server_pb::RspApplePayCreateNumber& reply) {
  eng::Host& host = eng::host();
  if (!host.storeCanMakePurchases()) {
    showPopup("设备不允许支付!", 0);
    return;
  }
  if (!pay_data_) return;
  // Copied for the popup, since another buy can replace pay_data_ before the player answers.
  const PayRecord record = *pay_data_;
  const std::string order = reply.order();
  const bool sandbox = reply.box();
  showPopup(fmt::format("确定支付{}元？", yuanText(record.rmb)), 1, owner_.guard([record, order, sandbox](int button) {
    if (button != 1) return;
    // A record whose pId has no store product ends here with no purchase.
    const auto product = GetIosPayIdent(record.pId);
    if (!product) return;
    const std::string userInfo = nlohmann::json{{"data", {{"order_id", order}}}}.dump();
    showLoading(true);
    eng::host().storeSetReceiptVerify(kVerifyNone, sandbox);
    eng::host().storePurchase(*product, userInfo);
  }));
}

}  // namespace cardduel
