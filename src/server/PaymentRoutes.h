// The simulated payment service over HTTP: what the Alipay and WeChat apps of a simulated phone
// call once the player approves a payment. It only marks the order paid; the game server credits
// it with the top-up push.
#pragma once

namespace httplib {
class Server;
}

namespace cardduel::server {

struct Services;

// POST /pay/alipay {"qrcode"}; POST /pay/wechat {"prepayid", "noncestr", "timestamp", "sign"};
// both answer {"code"}: 200 paid, 204 an unknown, wrongly signed or settled order.
void addPaymentRoutes(httplib::Server& http, Services& services);

}  // namespace cardduel::server
