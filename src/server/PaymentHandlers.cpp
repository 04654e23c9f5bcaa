// The three ways to pay real money, simulated: an Alipay QR code, signed WeChat Pay parameters
// and an App Store order whose receipt comes back for checking. Paid orders are credited here,
// on the network thread, each with its top-up push.
#include "lobby/enums.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/PaymentTicker.h"
#include "server/Payments.h"
#include "server/Services.h"
#include "server/Session.h"

namespace cardduel::server {

namespace {

// Built anew for each call. Orders live in the database, so an order opened by one request is
// found again by a later one.
Payments paymentsOf(Context& context) {
  auto& services = context.services();
  return Payments(services.db, services.players, services.clock);
}

// A player without a session is skipped: the goods are already booked by then, and only the push
// is dropped.
void sendCredits(const std::vector<Credit>& credits, SessionDirectory& players) {
  for (const Credit& credit : credits)
    if (Session* session = players.findPlayer(credit.uid)) session->send(pbc::messageIdOf<server_pb::PushTopup>, credit.push);
}

void qrCode(Context& context, const server_pb::ReqGetQrCode& request) {
  server_pb::RspGetQrCode reply;
  // An empty result covers every refusal, an unknown product id as much as a used-up limit, and
  // all of them answer with the same code.
  if (const auto order = paymentsOf(context).open(context.player(), request.pid(), kAlipay)) {
    reply.set_result(server_pb::ERROR_SUCCESS);
    reply.set_qrcode(Payments::qrCodeOf(*order));
  } else {
    reply.set_result(server_pb::ERROR_NOTREPEATBUY);
  }
  context.reply(reply);
}

void wechatParameters(Context& context, const server_pb::ReqGetWxPayPara& request) {
  server_pb::RspGetWxPayPara reply;
  auto payments = paymentsOf(context);
  if (const auto order = payments.open(context.player(), request.pid(), kWechat)) {
    // The signature covers the order number, nonce and timestamp, so the payment call must bring
    // all four values back unchanged to be accepted.
    const WechatOrder signed_ = payments.wechatOrder(*order);
    reply.set_result(server_pb::ERROR_SUCCESS);
    reply.set_prepayid(signed_.prepayId);
    reply.set_noncestr(signed_.nonce);
    reply.set_timestamp(signed_.timestamp);
    reply.set_sign(signed_.sign);
  } else {
    reply.set_result(server_pb::ERROR_NOTREPEATBUY);
  }
  context.reply(reply);
}

void storeOrder(Context& context, const server_pb::ReqApplePayCreateNumber& request) {
  server_pb::RspApplePayCreateNumber reply;
  if (const auto order = paymentsOf(context).open(context.player(), request.pid(), kAppleStore)) {
    reply.set_result(server_pb::ERROR_SUCCESS);
    // The client has to send this number back with its receipt, since the receipt is checked
    // against the product of that order.
    reply.set_order(*order);
    reply.set_box(true);  // the simulated store sells in its sandbox
  } else {
    reply.set_result(server_pb::ERROR_NOTREPEATBUY);
  }
  context.reply(reply);
}

void storeReceipt(Context& context, const server_pb::ReqApplePayVerifyCert& request) {
  auto payments = paymentsOf(context);
  server_pb::RspApplePayVerifyCert reply;
  // An accepted receipt only marks the order paid; the goods follow from creditPaid below.
  reply.set_result(payments.verifyReceipt(context.player(), request.order(), request.cert()));
  context.reply(reply);
  // Credits whatever is paid at this moment, not just this order, so a push can go to another
  // player, and this happens even when the receipt was refused. The result is replied first, ahead
  // of the pushes.
  for (const Credit& credit : payments.creditPaid()) context.push(credit.uid, credit.push);
}

}  // namespace

void creditPayments(Services& services, SessionDirectory& players) {
  // The transaction ends before anything is sent. If crediting throws, the exception leaves this
  // function and no player is told of goods that were rolled back.
  const auto credits = services.db.transaction([&] { return Payments(services.db, services.players, services.clock).creditPaid(); });
  sendCredits(credits, players);
}

void registerPaymentHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetQrCode>(qrCode);
  dispatcher.on<server_pb::ReqGetWxPayPara>(wechatParameters);
  dispatcher.on<server_pb::ReqApplePayCreateNumber>(storeOrder);
  dispatcher.on<server_pb::ReqApplePayVerifyCert>(storeReceipt);
}

}  // namespace cardduel::server
