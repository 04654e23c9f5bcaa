// What the phone or desktop around the game offers: vibration, clipboard, an outside account
// login, payment, the in-app store, a web view, video, reachability and opening links.
// Desktops offer the clipboard and links; the simulated phones offer everything, so that every
// phone-only road of the game can run on a desktop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class HostKind { Desktop, Android, Ios };

struct Reachability {
  bool internet = true;
  bool wifi = true;
};

// A store purchase reported back by the platform.
struct StoreTransaction {
  std::string state;  // "purchased", "failed", "restored", "cancelled"
  std::string productId;
  std::string userInfo;
  std::string orderId;  // the store's own transaction number
  std::string receipt;
};

// A product the store sells, as it describes it.
struct StoreProduct {
  std::string id;
  std::string title;
  std::string price;  // as the store shows it; empty when it gives none
};

// The server-signed WeChat Pay order, and what the pay sheet shows of it.
struct WechatPayOrder {
  std::string partnerId;  // the merchant
  std::string prepayId;
  std::string nonceStr;
  std::string timestamp;
  std::string sign;
  std::string product;
  std::string price;  // in yuan, as shown
};

// The answers of a WeChat payment: "0" paid, "error_install" without WeChat, anything else failed.
inline constexpr const char* kWechatPaid = "0";
inline constexpr const char* kWechatNotInstalled = "error_install";
inline constexpr const char* kWechatCancelled = "-2";
inline constexpr const char* kWechatFailed = "-1";

// Fetches a page for the web view: the body, or nothing when it cannot be had.
using PageFetcher = std::function<void(const std::string& url, std::function<void(std::optional<std::string> body)> done)>;

class Host {
 public:
  virtual ~Host() = default;
  virtual HostKind kind() const = 0;
  bool isPhone() const { return kind() != HostKind::Desktop; }
  // "android", "ios" or "linux".
  std::string platformName() const;
  virtual std::string deviceModel() const = 0;
  virtual std::string language() const { return "zh-CN"; }
  // The processor-architecture name of this process, such as "x86_64" or "arm64".
  virtual std::string architecture() const;

  virtual void vibrate(int milliseconds) = 0;
  // False when the text could not be copied.
  virtual bool setClipboardText(const std::string& text) = 0;
  virtual std::string clipboardText() = 0;

  // The outside account platform: `done` gets "error" or a JSON object with the tokens.
  virtual void outsideLogin(std::function<void(const std::string& result)> done) = 0;
  virtual void outsideLogout() = 0;

  // WeChat Pay; `done` gets one of the answers above.
  virtual void wechatPay(const WechatPayOrder& order, std::function<void(const std::string& result)> done) = 0;

  // The in-app store (iOS). Only the first initialisation of a run is accepted.
  virtual bool storeInit(std::function<void(const StoreTransaction&)> onTransaction) = 0;
  virtual bool storeCanMakePurchases() = 0;
  virtual void storeLoadProducts(const std::vector<std::string>& ids,
                                 std::function<void(const std::vector<StoreProduct>& valid)> done) = 0;
  // Receipt verification: 0 none, otherwise by the server, against the sandbox when asked.
  virtual void storeSetReceiptVerify(int mode, bool sandbox) = 0;
  virtual void storePurchase(const std::string& productId, const std::string& userInfo) = 0;

  // A page in a web view over the game (phones); `closed` runs when the player leaves it.
  virtual void openWebView(const std::string& url, std::function<void()> closed) = 0;
  // How the web view gets its pages (the game's HTTP client).
  virtual void setPageFetcher(PageFetcher fetch) { (void)fetch; }
  // Where the simulated payment apps report a payment the player approved (a phone's own
  // payment service stands behind it); real hosts ignore it.
  virtual void setPaymentService(const std::string& baseUrl) { (void)baseUrl; }
  // A full-screen video; `finished` runs at its end or when it cannot play.
  virtual void playVideo(const std::string& file, std::function<void()> finished) = 0;
  virtual Reachability reachability() = 0;
  // Opens an address in the system browser or the app that handles it; never through a shell.
  // Only web addresses and the payment apps' links are opened.
  virtual bool openURL(const std::string& url) = 0;
};

Host& host();
void installHost(std::unique_ptr<Host> h);
// The host for this kind: the desktop's, or a simulated phone.
std::unique_ptr<Host> makeHost(HostKind kind);

}  // namespace eng
