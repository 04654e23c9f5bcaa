// The three simulated ways to pay: each credits once, by the top-up push, at the price its product
// id sets, and only what the payment service or a store receipt proved.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Nobles.h"

namespace cardduel::server::testing {
namespace {

// EVP_EncodeBlock writes 4 characters for each started group of 3 bytes, plus a closing NUL that
// its return value leaves out. For 4 bytes the buffer is 4 * 2 + 1 = 9, n is 8, and the resize
// cuts off the NUL.
std::string base64(const std::string& text) {
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

class Payments : public SignedInPlayer {
 protected:
  Payments() {
    startServer();
    logIn("13911113333");
  }

  int diamonds() {
    client->send(server_pb::ReqGetUserInfo{});
    return client->expect<server_pb::RspGetUserInfo>().info().zs();
  }
  // What the payment service answers a simulated payment app.
  int report(const std::string& path, const nlohmann::json& body) {
    httplib::Client http("127.0.0.1", server->httpPort());
    const auto answer = http.Post(path, body.dump(), "application/json");
    // -1 stands for no HTTP answer or a body without a code, so it cannot pass for a reported
    // result in the checks.
    if (!answer) return -1;
    return nlohmann::json::parse(answer->body).value("code", -1);
  }
  // Opens an order for the product and returns the code that report later hands in as paid. A
  // failed order is only noted with EXPECT, since gtest's ASSERT macros need a function returning
  // void.
  std::string qrCode(int pid) {
    server_pb::ReqGetQrCode request;
    request.set_pid(pid);
    request.set_rmb(0.01);  // the price follows the product, whatever the client says
    request.set_type(0);
    client->send(request);
    const auto reply = client->expect<server_pb::RspGetQrCode>();
    EXPECT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
    return reply.qrcode();
  }
};

TEST_F(Payments, AnAlipayScanIsCreditedOnceByTheTopUpPush) {
  const int before = diamonds();
  const std::string code = qrCode(111);
  ASSERT_FALSE(code.empty());
  // An unknown code is refused and credits nothing, or the exact sum in the push below would be
  // off.
  EXPECT_EQ(report("/pay/alipay", {{"qrcode", code + "x"}}), server_pb::ERROR_ERRORPARA);
  EXPECT_EQ(report("/pay/alipay", {{"qrcode", code}}), server_pb::ERROR_SUCCESS);
  const auto push = client->expect<server_pb::PushTopup>();
  EXPECT_EQ(push.type(), 1);
  EXPECT_EQ(push.kz(), before + 2 * 60);  // the first purchase of a package counts double
  EXPECT_EQ(diamonds(), push.kz());

  // The code is spent by its first payment. A new order for the same product is then credited at
  // the plain 60: from 1000 diamonds the pushes would read 1120 and 1180.
  EXPECT_EQ(report("/pay/alipay", {{"qrcode", code}}), server_pb::ERROR_ERRORPARA);
  report("/pay/alipay", {{"qrcode", qrCode(111)}});
  EXPECT_EQ(client->expect<server_pb::PushTopup>().kz(), push.kz() + 60);

  client->send(server_pb::ReqGetTopupList{});
  const auto list = client->expect<server_pb::RspGetTopupList>();
  // Two purchases of 111 set its bought flag and leave the other packages unmarked.
  for (const auto& item : list.items()) EXPECT_EQ(item.bought(), item.id() == 111) << item.id();

  // The two credited top-ups count towards the noble levels.
  client->send(server_pb::ReqGetNobleList{});
  const auto noble = client->expect<server_pb::RspGetNobleList>();
  // Twelve yuan: level 1 and 6 of the 44 towards level 2, a fraction the reply carries whole.
  EXPECT_EQ(noble.vip(), 1);
  EXPECT_DOUBLE_EQ(noble.process(), nobleStanding(12).percent);
  // 6 / 44 is about 13.64 percent. The bounds lie inside one whole number, so a reply rounded to
  // 13 or 14 would fail.
  EXPECT_GT(noble.process(), 13.6);
  EXPECT_LT(noble.process(), 13.7);
}

TEST_F(Payments, AWechatPaymentNeedsTheServersSignatureAndAGiftPackItsLimit) {
  server_pb::ReqGetWxPayPara request;
  request.set_pid(108);
  request.set_type(3);
  client->send(request);
  const auto order = client->expect<server_pb::RspGetWxPayPara>();
  ASSERT_EQ(order.result(), server_pb::ERROR_SUCCESS);
  // Repeats the order's own fields as the payment app would, with one character added to the
  // signature.
  nlohmann::json paid{{"prepayid", order.prepayid()}, {"noncestr", order.noncestr()},
                      {"timestamp", order.timestamp()}, {"sign", order.sign() + "0"}};
  EXPECT_EQ(report("/pay/wechat", paid), server_pb::ERROR_ERRORPARA);
  paid["sign"] = order.sign();
  // The same order is paid after the bad report, so a wrong signature must not use it up.
  EXPECT_EQ(report("/pay/wechat", paid), server_pb::ERROR_SUCCESS);
  const auto push = client->expect<server_pb::PushTopup>();
  EXPECT_EQ(push.type(), 3);
  EXPECT_GT(push.props_size(), 0);

  client->send(server_pb::ReqRechargePackList{});
  const auto packs = client->expect<server_pb::RspRechargePackList>();
  // The purchase counts against pack 108 alone.
  for (const auto& pack : packs.record()) EXPECT_EQ(pack.buy(), pack.id() == 108 ? 1 : 0) << pack.id();
  // The limit is applied when an order is asked for, before anything could be paid a second time.
  client->send(request);
  EXPECT_EQ(client->expect<server_pb::RspGetWxPayPara>().result(), server_pb::ERROR_NOTREPEATBUY);
}

TEST_F(Payments, AStoreReceiptBuysTheBookTierItNamesAndOnlyOnce) {
  server_pb::ReqApplePayCreateNumber request;
  request.set_pid(1);
  request.set_rmb(30);
  request.set_type(1);
  client->send(request);
  const auto order = client->expect<server_pb::RspApplePayCreateNumber>();
  ASSERT_EQ(order.result(), server_pb::ERROR_SUCCESS);

  // Every call hands in the same order, with a receipt of base64-encoded JSON, so only the product
  // and the transaction vary.
  auto verify = [&](const std::string& product, const std::string& transaction) {
    server_pb::ReqApplePayVerifyCert cert;
    cert.set_order(order.order());
    cert.set_cert(base64(nlohmann::json{{"product_id", product}, {"transaction_id", transaction}, {"simulated", true}}.dump()));
    client->send(cert);
    return client->expect<server_pb::RspApplePayVerifyCert>().result();
  };
  // The receipt must name the product that was ordered. T1 is accepted on the next line, so a
  // failed check does not mark the transaction as used.
  EXPECT_EQ(verify("com.duzere.98yuan", "T1"), server_pb::ERROR_APPLEPAYVERIFYFAIL);
  EXPECT_EQ(verify("com.duzere.30yuan", "T1"), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(client->expect<server_pb::PushTopup>().type(), 2);
  // Handing in the credited receipt again is reported as a repeat purchase, not as a failed
  // verification.
  EXPECT_EQ(verify("com.duzere.30yuan", "T1"), server_pb::ERROR_NOTREPEATBUY);

  client->send(server_pb::ReqGetSecretBasicsList{});
  const auto basics = client->expect<server_pb::RspGetSecretBasicsList>();
  EXPECT_EQ(basics.level(), 1);
  ASSERT_EQ(basics.items_size(), 2);
  EXPECT_EQ(basics.items(1).pid(), 3);  // the second tier is now the upgrade
  // With the tier owned, a new order for it is already refused at creation.
  client->send(request);
  EXPECT_EQ(client->expect<server_pb::RspApplePayCreateNumber>().result(), server_pb::ERROR_NOTREPEATBUY);
}

TEST_F(Payments, AnUnknownProductOpensNoOrder) {
  server_pb::ReqGetQrCode request;
  request.set_pid(999);
  client->send(request);
  const auto reply = client->expect<server_pb::RspGetQrCode>();
  EXPECT_NE(reply.result(), server_pb::ERROR_SUCCESS);
  // A refused order must carry no code that could be paid.
  EXPECT_TRUE(reply.qrcode().empty());
}

}  // namespace
}  // namespace cardduel::server::testing
