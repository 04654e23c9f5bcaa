// The real-money purchase of a screen: on iOS an order from the server and the store's purchase,
// elsewhere the payment sheet over the screen, at most one at a time. Nothing is credited here:
// the server's top-up push does that.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace server_pb {
class RspApplePayCreateNumber;
}

namespace cardduel {

class Window;

// The pay record of one purchase; `type` 0 diamond top-up, 1 and 2 the book's tiers, 3 a gift pack.
struct PayRecord {
  std::uint32_t uid = 0;
  int pId = 0;
  double rmb = 0;
  std::optional<int> type;
};

// A price in yuan as the screens write it: 6, not 6.0; 0.5 as 0.5.
std::string yuanText(double rmb);
// The Alipay app's scan link carrying the payment's QR code, percent-encoded.
std::string alipayScanLink(std::string_view qrCode);

class PayFlow {
 public:
  // Hears the store's orders under `owner`; the sheet opens above it.
  explicit PayFlow(Window& owner);

  // The buy tap: `orderRecord` goes to the store order on iOS; the sheet shows `price` and sends
  // `sheetRecord` elsewhere.
  void buy(const PayRecord& orderRecord, const PayRecord& sheetRecord, double price);
  // The store purchase for a successful order reply.
  void buyIos(const server_pb::RspApplePayCreateNumber& reply);
  bool sheetOpen() const { return !payment_view_.expired(); }
  const std::optional<PayRecord>& payData() const { return pay_data_; }

 private:
  Window& owner_;
  std::optional<PayRecord> pay_data_;
  std::weak_ptr<eng::Node> payment_view_;
  int ordersAsked_ = 0;  // store orders sent and not yet answered
};

}  // namespace cardduel
