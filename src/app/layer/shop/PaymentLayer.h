// The payment sheet of every platform but iOS: the price, and Alipay (a QR code the Alipay app
// pays) or WeChat Pay (server-signed parameters handed to the WeChat app on Android). It only
// obtains the payment; the server credits it with the top-up push.
#pragma once

#include <functional>
#include <optional>

#include "app/layer/shop/PayFlow.h"
#include "app/utils/Window.h"

namespace server_pb {
class RspGetQrCode;
class RspGetWxPayPara;
}  // namespace server_pb

namespace cardduel {

// Answers to a QR-code request and to a WeChat parameters request, shared with the top-up screen's
// own payment panel: `done` clears its double-tap guard.
void sendQrCodeRequest(const PayRecord& record);
void sendWechatRequest(const PayRecord& record);
// Binds a payment panel's "btn_ali" and "btn_wx": a tap sends its request for the record that
// `record` gives, unless `busy` is set, and sets it; the answer clears it.
void bindPayButtons(Window& panel, bool& busy, std::function<std::optional<PayRecord>()> record);
// Opens the Alipay link of a successful reply with a code; shows the failures. True when the link
// was opened.
bool answerQrCode(const server_pb::RspGetQrCode& reply, std::function<void()> clearGuard);
// Starts the WeChat app on Android for a successful reply; shows a refusal.
void answerWechat(const server_pb::RspGetWxPayPara& reply, double price);

class PaymentLayer : public Window {
 public:
  // `price` is shown, `data` sent; `callback` tells the opener the sheet is gone.
  PaymentLayer(double price, PayRecord data, std::function<void()> callback);

  void close() override;

 private:
  double pay_price_;
  std::optional<PayRecord> pay_data_;
  bool isTouchPay_ = false;
  std::function<void()> pay_callback_;
};

}  // namespace cardduel
