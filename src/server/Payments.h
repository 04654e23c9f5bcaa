// Real-money orders, simulated: no money moves. An order is opened for a product id (the price
// follows from it), paid at the simulated payment service (Alipay scan, WeChat Pay) or proven by a
// store receipt, and then credited once; only the credit changes the player's state, and its
// top-up push is the only thing that tells the player. Calls run inside the caller's transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lobby/enums.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Accounts.h"
#include "server/Clock.h"
#include "server/ShopGoods.h"

namespace cardduel::server {

class Database;
class Players;

inline constexpr std::string_view kAlipay = "alipay";
inline constexpr std::string_view kWechat = "wechat";
inline constexpr std::string_view kAppleStore = "apple";

// The signed WeChat Pay order parameters.
struct WechatOrder {
  std::string prepayId;
  std::string nonce;
  std::string timestamp;
  std::string sign;
};

struct Credit {
  Uid uid = 0;
  server_pb::PushTopup push;
};

class Payments {
 public:
  Payments(Database& db, Players& players, Clock clock) : db_(db), players_(players), clock_(std::move(clock)) {}

  // A new order number for a product the player may still buy; none otherwise.
  std::optional<std::string> open(Uid uid, int pid, std::string_view channel);
  // The Alipay QR code of an order: what the Alipay app scans.
  static std::string qrCodeOf(std::string_view order);
  WechatOrder wechatOrder(std::string_view order);

  // The payment service reports a payment: false for an unknown, foreign or settled order.
  bool paidByQrCode(std::string_view qrCode);
  bool paidByWechat(const WechatOrder& order);
  // A store receipt for one of the player's orders; a result code of the wire.
  int verifyReceipt(Uid uid, std::string_view order, std::string_view receipt);

  // Credits every paid order; what to push to whom.
  std::vector<Credit> creditPaid();

  int purchases(Uid uid, int pid);
  bool mayBuy(Uid uid, int pid);

 private:
  bool markPaid(std::string_view order, std::string_view channel);
  std::string signKey();
  Credit credit(Uid uid, int pid, const std::string& order);

  Database& db_;
  Players& players_;
  Clock clock_;
};

}  // namespace cardduel::server
