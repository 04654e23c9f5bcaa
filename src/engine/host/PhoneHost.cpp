#include "engine/host/PhoneHost.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>

#include "engine/action/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/host/Clipboard.h"
#include "engine/host/HostSheet.h"
#include "engine/host/Links.h"
#include "engine/host/PageOverlay.h"
#include "engine/host/VideoOverlay.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

namespace eng {

namespace {

constexpr int kTokenBytes = 16;
constexpr float kShakeStepSeconds = 0.04f;
constexpr float kShakeAmplitude = 12;
constexpr const char* kLoginFailed = "error";
constexpr const char* kSimulatedNote = "模拟环境：不会产生真实扣款";

std::string randomHex(int bytes) {
  std::vector<unsigned char> raw(static_cast<size_t>(bytes));
  if (RAND_bytes(raw.data(), bytes) != 1) {
    for (auto& b : raw) b = static_cast<unsigned char>(Clock::random()());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::string base64(const std::string& data) {
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Store product identifiers are reverse-domain names.
bool isProductId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

constexpr double kPaymentTimeout = 10;

// The value of one query parameter of a link, percent-decoded; empty when it is absent.
std::string queryValue(std::string_view url, std::string_view name) {
  const size_t query = url.find('?');
  if (query == std::string_view::npos) return {};
  std::string_view rest = url.substr(query + 1);
  while (!rest.empty()) {
    const size_t end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    const size_t equals = pair.find('=');
    if (pair.substr(0, equals) == name && equals != std::string_view::npos) {
      std::string out;
      const std::string_view value = pair.substr(equals + 1);
      for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
          out += static_cast<char>(std::stoi(std::string(value.substr(i + 1, 2)), nullptr, 16));
          i += 2;
        } else {
          out += value[i] == '+' ? ' ' : value[i];
        }
      }
      return out;
    }
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return {};
}

bool isAlipayLink(std::string_view url) {
  const std::string_view scheme = linkScheme(url);
  return scheme == "alipays" || scheme == "alipay";
}

constexpr const char* kNoticeLayout = "ui/host/host_notice.csb";
constexpr float kNoticeSeconds = 1.5f;

// The phone handing a link over: a brief word naming the app's scheme and host, not the rest.
void showLinkNotice(std::string_view url) {
  auto notice = std::make_shared<Overlay>(kNoticeLayout, 0);
  const size_t hostStart = url.find("://") + 3;
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (auto* address = notice->part<Text>("address"))
    address->setString(std::string(url.substr(0, hostEnd == std::string_view::npos ? url.size() : hostEnd)));
  if (!Overlay::present(notice)) return;
  notice->scheduleOnce([raw = notice.get()] { raw->dismiss(); }, kNoticeSeconds);
}

}  // namespace

PhoneHost::PhoneHost(HostKind kind) : kind_(kind == HostKind::Desktop ? HostKind::Android : kind) {}

std::string PhoneHost::deviceModel() const { return kind_ == HostKind::Ios ? "simulated iPhone" : "simulated Android phone"; }

void PhoneHost::vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  const int ms = std::min(milliseconds, kMaxVibrationMs);
  ++record_.vibrations;
  record_.lastVibrationMs = ms;
  log("phone vibrates for {} ms", ms);
  shakeScreen(ms);
}

// A vibration shows as a brief shake of the whole screen, which ends where it began.
void PhoneHost::shakeScreen(int milliseconds) {
  Scene* scene = Director::get().runningScene();
  if (!scene) return;
  if (auto previous = shaken_.lock()) {
    previous->stopAction(shake_);
    previous->setPosition(shakeOrigin_);
  }
  shaken_ = scene->shared_from_this();
  shakeOrigin_ = scene->getPosition();
  const int steps = std::max(2, static_cast<int>(milliseconds / 1000.f / kShakeStepSeconds));
  std::vector<FinitePtr> moves;
  for (int i = 0; i < steps; ++i) {
    const float side = i % 2 == 0 ? 1.f : -1.f;
    moves.push_back(place(shakeOrigin_ + Vec2{side * kShakeAmplitude, 0}));
    moves.push_back(delay(kShakeStepSeconds));
  }
  moves.push_back(place(shakeOrigin_));
  shake_ = scene->runAction(sequence(std::move(moves)));
}

bool PhoneHost::setClipboardText(const std::string& text) { return copyToClipboard(text); }

std::string PhoneHost::clipboardText() { return clipboardContents(); }

void PhoneHost::outsideLogin(std::function<void(const std::string&)> done) {
  ++record_.outsideLogins;
  SheetText text{"TapTap 登录", "cardduel 申请使用你的 TapTap 账号登录", "", "模拟环境：授权后返回测试用的登录凭据", "授权登录",
                 "拒绝"};
  HostSheet::show(text, [done = std::move(done)](bool approved) {
    // The tokens go to the caller only; the log says no more than the outcome.
    log("outside login {}", approved ? "approved" : "refused");
    if (!done) return;
    if (!approved) {
      done(kLoginFailed);
      return;
    }
    done(nlohmann::json{{"access_token", randomHex(kTokenBytes)}, {"mac_key", randomHex(kTokenBytes)}}.dump());
  });
}

void PhoneHost::outsideLogout() {
  ++record_.outsideLogouts;
  log("outside account signed out");
}

void PhoneHost::wechatPay(const WechatPayOrder& order, std::function<void(const std::string&)> done) {
  if (order.prepayId.empty() || order.sign.empty()) {
    log("wechat pay refused an unsigned order");
    if (done) done("-1");
    return;
  }
  SheetText text{"微信支付", order.product, order.price.empty() ? "" : "¥" + order.price, kSimulatedNote, "确认支付", "取消"};
  HostSheet::show(text, [alive = std::weak_ptr<bool>(alive_), this, order, done = std::move(done)](bool approved) {
    log("wechat pay {}", approved ? "approved" : "cancelled");
    if (!approved || !alive.lock()) {
      if (done) done(kWechatCancelled);
      return;
    }
    const std::string body = nlohmann::json{{"prepayid", order.prepayId},
                                            {"noncestr", order.nonceStr},
                                            {"timestamp", order.timestamp},
                                            {"sign", order.sign}}
                                 .dump();
    reportPayment("/pay/wechat", body, [done](bool accepted) {
      if (done) done(accepted ? kWechatPaid : kWechatFailed);
    });
  });
}

bool PhoneHost::storeInit(std::function<void(const StoreTransaction&)> onTransaction) {
  if (storeReady_) return false;
  storeReady_ = true;
  onTransaction_ = std::move(onTransaction);
  return true;
}

StoreProduct PhoneHost::product(const std::string& id) const {
  auto it = std::find_if(catalogue_.begin(), catalogue_.end(), [&](const StoreProduct& p) { return p.id == id; });
  return it != catalogue_.end() ? *it : StoreProduct{id, id, ""};
}

void PhoneHost::storeLoadProducts(const std::vector<std::string>& ids,
                                  std::function<void(const std::vector<StoreProduct>&)> done) {
  std::vector<StoreProduct> valid;
  for (const auto& id : ids)
    if (isProductId(id)) valid.push_back(product(id));
  if (done) done(valid);
}

void PhoneHost::storeSetReceiptVerify(int mode, bool sandbox) {
  receiptSandbox_ = sandbox;
  record_.receiptVerifyMode = std::string(mode == 0 ? "none" : "server") + (sandbox ? "-sandbox" : "");
}

void PhoneHost::storePurchase(const std::string& productId, const std::string& userInfo) {
  if (!storeReady_) {
    log("store purchase before the store was set up");
    return;
  }
  const StoreProduct item = product(productId);
  if (!purchasesAllowed_ || !isProductId(productId)) {
    finishPurchase(item, userInfo, false);
    return;
  }
  SheetText text{"App Store", item.title, item.price, kSimulatedNote, "购买", "取消"};
  HostSheet::show(text, [alive = std::weak_ptr<bool>(alive_), this, item, userInfo](bool approved) {
    if (alive.lock()) finishPurchase(item, userInfo, approved);
  });
}

void PhoneHost::finishPurchase(const StoreProduct& item, const std::string& userInfo, bool approved) {
  StoreTransaction t;
  t.state = approved ? "purchased" : (purchasesAllowed_ ? "cancelled" : "failed");
  t.productId = item.id;
  t.userInfo = userInfo;
  if (approved) {
    t.orderId = "SIM" + std::to_string(++transactions_) + randomHex(4);
    t.receipt = base64(nlohmann::json{{"product_id", item.id},
                                      {"transaction_id", t.orderId},
                                      {"sandbox", receiptSandbox_},
                                      {"simulated", true}}
                           .dump());
  }
  log("store transaction {} {}", item.id, t.state);
  if (onTransaction_) {
    auto fn = onTransaction_;
    fn(t);
  }
}

void PhoneHost::openWebView(const std::string& url, std::function<void()> closed) {
  const std::string_view scheme = linkScheme(url);
  if (!isOpenableLink(url) || (scheme != "http" && scheme != "https")) {
    log("web view refused a {} address", scheme.empty() ? "malformed" : scheme);
    if (closed) closed();
    return;
  }
  PageOverlay::show(url, fetch_, std::move(closed));
}

void PhoneHost::playVideo(const std::string& file, std::function<void()> finished) {
  VideoOverlay::show(file, std::move(finished));
}

bool PhoneHost::openURL(const std::string& url) {
  if (!isOpenableLink(url)) {
    log("not opening a {} address", linkScheme(url).empty() ? "malformed" : linkScheme(url));
    return false;
  }
  // Payment links carry order codes: the log names the scheme only.
  log("phone opens a {} link in another app", linkScheme(url));
  record_.openedLinks.push_back(url);
  if (isAlipayLink(url)) scanToPay(url);
  else showLinkNotice(url);
  return true;
}

void PhoneHost::scanToPay(const std::string& url) {
  const std::string code = queryValue(url, "qrcode");
  if (code.empty()) {
    showLinkNotice(url);
    return;
  }
  SheetText text{"支付宝", "扫码付款", "", kSimulatedNote, "确认付款", "取消"};
  HostSheet::show(text, [alive = std::weak_ptr<bool>(alive_), this, code](bool approved) {
    log("alipay scan {}", approved ? "approved" : "cancelled");
    if (approved && alive.lock()) reportPayment("/pay/alipay", nlohmann::json{{"qrcode", code}}.dump(), {});
  });
}

void PhoneHost::reportPayment(const std::string& path, const std::string& body, std::function<void(bool)> done) {
  record_.reportedPayments.push_back(path);
  if (paymentService_.empty()) {
    log("no payment service to report to");
    if (done) done(false);
    return;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = paymentService_ + path;
  request.body = body;
  request.headers = {"Content-Type: application/json"};
  request.timeoutSeconds = kPaymentTimeout;
  HttpClient::get().send(std::move(request), {{}, [done = std::move(done)](const HttpResponse& response) {
    const auto answer = nlohmann::json::parse(response.body, nullptr, false);
    const bool accepted = response.completed && answer.is_object() && answer.value("code", 0) == 200;
    log("payment service {}", accepted ? "accepted the payment" : "refused the payment");
    if (done) done(accepted);
  }});
}

}  // namespace eng
