// The account-service client: one request at a time per caller, parameters in the query, a wait
// overlay on the running scene until it ends, and every outcome handed to the one handler as a
// JSON object whose `code` the callers read first. Addresses, queries, bodies and tokens are
// never logged.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace cardduel {

// One query parameter; numbers are written in decimal.
struct HttpParam {
  std::string key;
  std::string value;
  HttpParam(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  HttpParam(std::string k, const char* v) : key(std::move(k)), value(v) {}
  HttpParam(std::string k, long long v) : key(std::move(k)), value(std::to_string(v)) {}
  HttpParam(std::string k, int v) : key(std::move(k)), value(std::to_string(v)) {}
};

class HttpHelper {
 public:
  static constexpr double kTimeoutSeconds = 6;
  // The wait of a request that names no time-out of its own.
  static constexpr double kDefaultTimeoutSeconds = 60;
  static constexpr int kStatusOk = 200;
  // What the handler's `code` is when the service gave no usable answer: no connection, a
  // time-out, a transfer cut short, or a body that is not an object with a numeric code. The
  // player reads it as the network failure it is.
  static constexpr int kNoAnswer = 402;

  using Handler = std::function<void(const nlohmann::json& reply)>;

  // The one handler; calls are skipped once `owner` is gone.
  static void setHandler(Handler handler, std::weak_ptr<const void> owner = {});

  // A request to the account service at "/" + path; `method` "GET" or "POST". The outcome
  // reaches the handler installed when it arrives, exactly once.
  static void send(const std::string& path, const std::vector<HttpParam>& params, const std::string& method = "GET");

  // A POST to a whole address with `fields` form-encoded in the body, within 6 s, without the
  // overlay. The outcome reaches the handler as `send`'s does.
  static void sendPost(const std::string& url, const std::vector<HttpParam>& fields);
  // A request to a whole address, with the overlay, within the default wait. The outcome reaches
  // the handler as `send`'s does. Only http and https addresses are fetched; others fail.
  static void sendUrl(const std::string& url, const std::string& method = "GET");

  // The address a request goes to, query included.
  static std::string addressOf(const std::string& path, const std::vector<HttpParam>& params);
};

}  // namespace cardduel
