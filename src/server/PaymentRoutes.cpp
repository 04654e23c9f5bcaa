/*
 * Accepts payment reports as JSON posts and passes them to Payments, which decides whether they
 * match an open order. Both routes share one handler that parses the body, runs the route's
 * function in a transaction and answers with a code in the JSON.
 */
#include "server/PaymentRoutes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "lobby/enums.pb.h"
#include "server/Log.h"
#include "server/Payments.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json; charset=utf-8";

// A missing or non-string value becomes an empty string, which both payment checks refuse.
std::string field(const json& body, const char* name) {
  return body.is_object() && body.contains(name) && body[name].is_string() ? body[name].get<std::string>() : std::string();
}

bool alipay(Payments& payments, const json& body) { return payments.paidByQrCode(field(body, "qrcode")); }

bool wechat(Payments& payments, const json& body) {
  return payments.paidByWechat(
      {field(body, "prepayid"), field(body, "noncestr"), field(body, "timestamp"), field(body, "sign")});
}

}  // namespace

void addPaymentRoutes(httplib::Server& http, Services& services) {
  const std::pair<const char*, bool (*)(Payments&, const json&)> routes[] = {{"/pay/alipay", alipay},
                                                                             {"/pay/wechat", wechat}};
  for (const auto& [path, route] : routes) {
    // The route pointer is copied because the table is local to this function, while services is
    // held by reference and must outlive the server.
    http.Post(path, [&services, route](const httplib::Request& request, httplib::Response& response) {
      // With exceptions off, bad JSON gives a discarded value. That is no object, so every field
      // reads as empty and the report is refused.
      const json body = json::parse(request.body, nullptr, false);
      int code = server_pb::ERROR_ERRORPARA;
      try {
        const bool paid = services.db.transaction([&] {
          Payments payments(services.db, services.players, services.clock);
          return route(payments, body);
        });
        if (paid) code = server_pb::ERROR_SUCCESS;
      } catch (const std::exception& error) {
        logLine("payment call {} failed: {}", request.path, error.what());
        code = server_pb::ERROR_DATABASE;
      }
      response.set_content(json{{"code", code}}.dump(), kJson);
    });
  }
}

}  // namespace cardduel::server
