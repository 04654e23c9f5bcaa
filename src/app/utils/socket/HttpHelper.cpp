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

// Every request ends here once: the running scene's overlay goes, then the handler hears the
// outcome. `what` names the request in the log and never holds its address.
void start(eng::HttpRequest request, std::string what) {
  eng::HttpClient::Callbacks callbacks;
  callbacks.onDone = [what = std::move(what)](const eng::HttpResponse& response) {
    if (eng::Scene* scene = eng::Director::get().runningScene()) LoadProcess::removeFrom(*scene);
    if (!response.completed) eng::log("{}: no answer", what);
    const nlohmann::json reply = replyOf(response);
    eng::guarded("account service reply", [&] { deliver(reply); });
  };
  eng::HttpClient::get().send(std::move(request), std::move(callbacks));
}

void showOverlay() {
  if (eng::Scene* scene = eng::Director::get().runningScene()) LoadProcess::showOn(*scene);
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
  showOverlay();
  eng::HttpRequest request;
  request.method = method;
  request.url = config().httpBase() + "/" + path;
  request.query = queryOf(params);
  request.timeoutSeconds = kTimeoutSeconds;
  start(std::move(request), "account service " + path);
}

void HttpHelper::sendPost(const std::string& url, const std::vector<HttpParam>& fields) {
  eng::HttpRequest request;
  request.method = "POST";
  request.url = url;
  for (const HttpParam& f : fields) {
    if (!request.body.empty()) request.body += '&';
    request.body += eng::HttpClient::percentEncode(f.key) + "=" + eng::HttpClient::percentEncode(f.value);
  }
  request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
  request.timeoutSeconds = kTimeoutSeconds;
  start(std::move(request), "form post");
}

void HttpHelper::sendUrl(const std::string& url, const std::string& method) {
  showOverlay();
  eng::HttpRequest request;
  request.method = method;
  request.url = url;
  request.timeoutSeconds = kDefaultTimeoutSeconds;
  start(std::move(request), "web request");
}

}  // namespace cardduel
