#include "app/utils/socket/HttpHelper.h"

#include <nlohmann/json.hpp>

#include "app/utils/Config.h"
#include "app/utils/socket/LoadProcess.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

struct Slot {
  HttpHelper::Handler handler;
  std::weak_ptr<const void> owner;
  bool watchesOwner = false;
};

Slot& slot() {
  static Slot s;
  return s;
}

std::vector<std::pair<std::string, std::string>> queryOf(const std::vector<HttpParam>& params) {
  std::vector<std::pair<std::string, std::string>> query;
  query.reserve(params.size());
  for (const HttpParam& p : params) query.emplace_back(p.key, p.value);
  return query;
}

nlohmann::json failure(int code) { return nlohmann::json{{"code", code}}; }

// The service's answer: the decoded object on status 200 with a numeric code, the status when it
// is another, and no answer for everything else.
nlohmann::json replyOf(const eng::HttpResponse& response) {
  if (!response.completed) return failure(HttpHelper::kNoAnswer);
  if (response.status != HttpHelper::kStatusOk) return failure(static_cast<int>(response.status));
  nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  if (!body.is_object() || !body.contains("code") || !body["code"].is_number_integer())
    return failure(HttpHelper::kNoAnswer);
  return body;
}

void deliver(const nlohmann::json& reply) {
  Slot& s = slot();
  if (s.watchesOwner && s.owner.expired()) return;
  if (auto fn = s.handler) fn(reply);
}

}  // namespace

void HttpHelper::setHandler(Handler handler, std::weak_ptr<const void> owner) {
  Slot& s = slot();
  s.handler = std::move(handler);
  s.watchesOwner = !owner.expired();
  s.owner = std::move(owner);
}

std::string HttpHelper::addressOf(const std::string& path, const std::vector<HttpParam>& params) {
  return eng::HttpClient::withQuery(config().httpBase() + "/" + path, queryOf(params));
}

void HttpHelper::send(const std::string& path, const std::vector<HttpParam>& params, const std::string& method) {
  if (eng::Scene* scene = eng::Director::get().runningScene()) LoadProcess::showOn(*scene);
  eng::HttpRequest request;
  request.method = method;
  request.url = config().httpBase() + "/" + path;
  request.query = queryOf(params);
  request.timeoutSeconds = kTimeoutSeconds;
  eng::HttpClient::Callbacks callbacks;
  callbacks.onDone = [path](const eng::HttpResponse& response) {
    if (eng::Scene* scene = eng::Director::get().runningScene()) LoadProcess::removeFrom(*scene);
    // Only the endpoint and the outcome: queries and bodies carry passwords and tokens.
    if (!response.completed) eng::log("account service {}: no answer", path);
    const nlohmann::json reply = replyOf(response);
    eng::guarded("account service reply", [&] { deliver(reply); });
  };
  eng::HttpClient::get().send(std::move(request), std::move(callbacks));
}

}  // namespace cardduel
