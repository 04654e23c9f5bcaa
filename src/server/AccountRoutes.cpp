/*
 * Turns HTTP form calls into calls on the account records and their outcomes into JSON bodies.
 * addAccountRoutes binds a table of paths to functions of one signature and runs the chosen one
 * inside a database transaction. Calls on an existing account go through withAccount, which checks
 * uid and token before the work starts; the login calls share issuedAnswer for their reply.
 * Failures travel in the body's code field, as no HTTP status is set here.
 */
#include "server/AccountRoutes.h"

#include <httplib.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "lobby/enums.pb.h"
#include "server/Log.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json; charset=utf-8";

// The default is an empty object rather than null, so replies without a value still carry a data
// object.
json answer(int code, json data = json::object()) { return {{"code", code}, {"data", std::move(data)}}; }

std::string param(const httplib::Request& request, const char* key) { return request.get_param_value(key); }

// The whole text must be a non-zero number that fits Uid. "12a" stops at the letter and is
// refused, as are empty text, "0" and 4294967296, which overflows 32 bits.
std::optional<Uid> uidParam(const httplib::Request& request) {
  const std::string text = param(request, "uid");
  Uid uid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
  if (error != std::errc{} || end != text.data() + text.size() || uid == 0) return std::nullopt;
  return uid;
}

// The registration form writes the legal name as \uXXXX escapes; anything else stands as it is.
std::string decodeEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned code = 0;
    if (text.substr(i, 2) == "\\u" && i + 6 <= text.size() &&
        std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr == text.data() + i + 6) {
      if (code < 0x80) {
        out.push_back(static_cast<char>(code));
      } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      }
      i += 6;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

// subid, secret and serverList are fixed values here; uid, token and card come from the accepted
// login.
json loginData(const Issued& issued) {
  return {{"uid", issued.uid}, {"token", issued.token}, {"subid", 0},
          {"secret", ""},      {"card", issued.idCard}, {"serverList", json::array()}};
}

json issuedAnswer(const Outcome<Issued>& outcome) {
  return outcome.value ? answer(outcome.code, loginData(*outcome.value)) : answer(outcome.code);
}

// Runs a call that acts on an existing account once its uid and token agree.
json withAccount(Services& services, const httplib::Request& request, const std::function<json(Uid)>& work) {
  // The uid is parsed before the token is looked up, so a malformed uid answers ERROR_ERRORPARA
  // and a token that doesn't belong to it ERROR_AUTHFAIL. In both cases work is not called.
  const auto uid = uidParam(request);
  if (!uid) return answer(server_pb::ERROR_ERRORPARA);
  if (!services.accounts.tokenValid(*uid, param(request, "token"))) return answer(server_pb::ERROR_AUTHFAIL);
  return work(*uid);
}

json getCode(Services& services, const httplib::Request& request) {
  const std::string phone = param(request, "phone");
  int purpose = 0;
  const std::string type = param(request, "type");
  // Text that isn't a number, or overflows, leaves purpose at 0, which issueCode refuses because
  // purposes start at 2.
  std::from_chars(type.data(), type.data() + type.size(), purpose);
  const auto outcome = services.accounts.issueCode(phone, purpose);
  // The code itself goes to sendCode and not into the reply, which carries just the result code.
  if (outcome.value) services.sendCode(phone, purpose, *outcome.value);
  return answer(outcome.code);
}

json login(Services& services, const httplib::Request& request) {
  const std::string phone = param(request, "platformId");
  const std::string kind = param(request, "loginType");
  if (kind == "1") return issuedAnswer(services.accounts.loginWithPassword(phone, param(request, "pwd")));
  if (kind == "2") return issuedAnswer(services.accounts.loginWithCode(phone, param(request, "vcode")));
  return answer(server_pb::ERROR_NULLLOGINTYPE);
}

json registerAccount(Services& services, const httplib::Request& request) {
  // This is the one call that decodes escapes in the name; recordPlatformRealName passes uname on
  // as received.
  const auto outcome = services.accounts.registerPhone(param(request, "phone"), param(request, "pwd"),
                                                       decodeEscapes(param(request, "uname")), param(request, "ucard"),
                                                       param(request, "vcode"));
  if (!outcome.value) return answer(outcome.code);
  return answer(outcome.code, {{"uid", outcome.value->uid}, {"token", outcome.value->token}});
}

json resetPassword(Services& services, const httplib::Request& request) {
  return answer(
      services.accounts.resetPassword(param(request, "phone"), param(request, "vcode"), param(request, "newPwd")));
}

json checkOldPhone(Services& services, const httplib::Request& request) {
  // Capturing by reference is fine in these callbacks, because withAccount runs them before it
  // returns.
  return withAccount(services, request, [&](Uid uid) {
    return answer(services.accounts.checkCurrentPhone(uid, param(request, "vcode")));
  });
}

json changePhone(Services& services, const httplib::Request& request) {
  return withAccount(services, request, [&](Uid uid) {
    const auto outcome =
        services.accounts.changePhone(uid, param(request, "newPhone"), param(request, "vcode"), param(request, "pwd"));
    return outcome.value ? answer(outcome.code, {{"phone", *outcome.value}}) : answer(outcome.code);
  });
}

json deleteAccount(Services& services, const httplib::Request& request) {
  return withAccount(services, request, [&](Uid uid) {
    // The player's data and the account go within the same transaction, opened in
    // addAccountRoutes, so the two deletions belong together.
    services.players.erase(uid);
    return answer(services.accounts.deleteAccount(uid));
  });
}

json platformLogin(Services& services, const httplib::Request& request) {
  return issuedAnswer(services.accounts.platformLogin(param(request, "access_token")));
}

json checkPlatformRealName(Services& services, const httplib::Request& request) {
  return withAccount(services, request, [&](Uid uid) { return answer(services.accounts.checkRealName(uid)); });
}

json recordPlatformRealName(Services& services, const httplib::Request& request) {
  return withAccount(services, request, [&](Uid uid) {
    return answer(services.accounts.recordRealName(uid, param(request, "uname"), param(request, "ucard")));
  });
}

}  // namespace

void addAccountRoutes(httplib::Server& http, Services& services) {
  const std::pair<const char*, json (*)(Services&, const httplib::Request&)> routes[] = {
      {"/getCode", getCode},
      {"/login", login},
      {"/register", registerAccount},
      {"/resetPwd", resetPassword},
      {"/checkOldPhone", checkOldPhone},
      {"/changePhone", changePhone},
      {"/deleteAccount", deleteAccount},
      {"/tapTapAuthLogin", platformLogin},
      {"/checkTapTapUserAuth", checkPlatformRealName},
      {"/tapTapUserAuthentication", recordPlatformRealName},
  };
  for (const auto& [path, route] : routes) {
    // route is captured by value because the table is a local that is gone once this function
    // returns, while the handlers run later. services is captured by reference and must outlive
    // the server.
    http.Post(path, [&services, route](const httplib::Request& request, httplib::Response& response) {
      json body;
      try {
        // A route that returns an error code ends the transaction normally, so the lowered try
        // count of a wrong SMS code goes through the same ending as a success. Exceptions are what
        // take the other path: they are logged and answered as ERROR_DATABASE.
        body = services.db.transaction([&] { return route(services, request); });
      } catch (const std::exception& error) {
        logLine("account call {} failed: {}", request.path, error.what());
        body = answer(server_pb::ERROR_DATABASE);
      }
      response.set_content(body.dump(), kJson);
    });
  }
}

}  // namespace cardduel::server
