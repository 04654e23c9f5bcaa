/*
 * Sends a payment request for Alipay or WeChat Pay and acts on the reply. A button tap raises the
 * busy flag and sends; the reply lowers it and opens the Alipay link or hands the parameters to
 * WeChat. The request and answer functions stand apart from PaymentLayer, so another panel can use
 * them with its own flag.
 */
#include "app/layer/shop/PaymentLayer.h"

#include "app/utils/Config.h"
#include "app/utils/NativeBridge.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/host/Host.h"
#include "lobby/payment.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

const Event<server_pb::RspGetQrCode> kQrCode{"GetQrCode"};
const Event<server_pb::RspGetWxPayPara> kWechatParameters{"RspGetWxPayPara"};

// Both request types have these same setters. A record without a type leaves the field unset
// rather than sending 0.
template <class Request>
Request payRequest(const PayRecord& record) {
  Request request;
  request.set_uid(record.uid);
  request.set_pid(record.pId);
  request.set_rmb(record.rmb);
  if (record.type) request.set_type(*record.type);
  return request;
}

// What the WeChat app answers: "0" paid (the credit comes by push), or why it could not pay.
void WxPayCallBack(const std::string& result) {
  if (result == eng::kWechatPaid) return;
  showPopup(result == eng::kWechatNotInstalled ? "请先安装微信!" : "支付失败!", 0);
}

}  // namespace

void sendQrCodeRequest(const PayRecord& record) { KQUSocket::send(payRequest<server_pb::ReqGetQrCode>(record)); }
void sendWechatRequest(const PayRecord& record) { KQUSocket::send(payRequest<server_pb::ReqGetWxPayPara>(record)); }

void bindPayButtons(Window& panel, bool& busy, std::function<std::optional<PayRecord>()> record) {
  auto bind = [&panel, &busy, record](const char* button, void (*send)(const PayRecord&)) {
    // The record is asked for at each tap, so a cleared one sends nothing. Both buttons share the
    // flag, so a pending Alipay request blocks WeChat too; the taps hold it by reference, so it
    // must outlive them.
    panel.onTap(button, [&busy, record, send] {
      const auto chosen = record();
      if (busy || !chosen) return;
      busy = true;
      send(*chosen);
    });
  };
  bind("btn_ali", sendQrCodeRequest);
  bind("btn_wx", sendWechatRequest);
}

bool answerQrCode(const server_pb::RspGetQrCode& reply, std::function<void()> clearGuard) {
  if (reply.result() != KQUCODE_SUC) {
    clearGuard();
    showPopup(reply.result(), 0);
    return false;
  }
  if (reply.qrcode().empty()) {
    // The flag stays up until the popup is answered, so no new request starts while it shows.
    showPopup("创建订单失败", 1, [clearGuard = std::move(clearGuard)](int) { clearGuard(); });
    return false;
  }
  eng::host().openURL(alipayScanLink(reply.qrcode()));
  clearGuard();
  return true;
}

void answerWechat(const server_pb::RspGetWxPayPara& reply, double price) {
  if (reply.result() != KQUCODE_SUC) {
    showPopup(reply.result(), 0);
    return;
  }
  // Elsewhere a successful reply has no further effect.
  if (config().platform != Platform::Android) return;
  CallWxPay({config().wechatMerchantId, reply.prepayid(), reply.noncestr(), reply.timestamp(), reply.sign(), "钻石商城",
             yuanText(price)},
            WxPayCallBack);
}

PaymentLayer::PaymentLayer(double price, PayRecord data, std::function<void()> callback)
    : Window("ui/MainScene/layer_payment.csb"), pay_price_(price), pay_data_(data), pay_callback_(std::move(callback)) {
  find<eng::Text>("select_pay_info_text")->setString("支付" + yuanText(pay_price_) + "元");
  bindPayButtons(*this, isTouchPay_, [this] { return pay_data_; });
  onTap("btn_close_paysel", [this] { close(); });
  listen(kQrCode, [this](const server_pb::RspGetQrCode& reply) {
    // Only an opened link closes the sheet; after a failure the player can try again.
    if (answerQrCode(reply, guard([this] { isTouchPay_ = false; }))) close();
  });
  listen(kWechatParameters, [this](const server_pb::RspGetWxPayPara& reply) {
    isTouchPay_ = false;
    answerWechat(reply, pay_price_);
  });
}

void PaymentLayer::close() {
  // Cleared first, so a tap during closing finds no record to send.
  pay_data_.reset();
  if (auto fn = pay_callback_) fn();
  Window::close();
}

}  // namespace cardduel
