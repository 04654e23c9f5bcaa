/*
 * Implements the host for a desktop, passing clipboard and link work to shared helpers. Services
 * it lacks answer through their callback before the call returns, so a caller waiting on done,
 * closed or finished gets its answer but must be ready for it to run at once. The store reports no
 * transactions; storeInit returns false instead.
 */
#include "engine/core/Log.h"
#include "engine/host/Clipboard.h"
#include "engine/host/Host.h"
#include "engine/host/Links.h"

namespace eng {

namespace {

// A desktop has a clipboard and a browser; the phone-only services answer as absent.
class DesktopHost final : public Host {
 public:
  HostKind kind() const override { return HostKind::Desktop; }
  std::string deviceModel() const override { return "desktop"; }
  void vibrate(int) override {}
  bool setClipboardText(const std::string& text) override { return copyToClipboard(text); }
  std::string clipboardText() override { return clipboardContents(); }
  void outsideLogin(std::function<void(const std::string&)> done) override {
    if (done) done("error");
  }
  void outsideLogout() override {}
  void wechatPay(const WechatPayOrder&, std::function<void(const std::string&)> done) override {
    if (done) done(kWechatNotInstalled);
  }
  bool storeInit(std::function<void(const StoreTransaction&)>) override { return false; }
  bool storeCanMakePurchases() override { return false; }
  void storeLoadProducts(const std::vector<std::string>&, std::function<void(const std::vector<StoreProduct>&)> done) override {
    if (done) done({});
  }
  void storeSetReceiptVerify(int, bool) override {}
  void storePurchase(const std::string&, const std::string&) override {}
  // Desktops show pages in the system browser.
  void openWebView(const std::string& url, std::function<void()> closed) override {
    const std::string_view scheme = linkScheme(url);
    // Payment app links, which openURL would accept, are turned away here because they are not
    // pages.
    if (scheme == "http" || scheme == "https") openURL(url);
    else log("no web view for a {} address", scheme.empty() ? "malformed" : scheme);
    // Runs even when nothing was opened, and does not wait for the browser.
    if (closed) closed();
  }
  void playVideo(const std::string&, std::function<void()> finished) override {
    if (finished) finished();
  }
  // The defaults claim both internet and wifi; nothing is probed.
  Reachability reachability() override { return {}; }
  bool openURL(const std::string& url) override {
    if (!isOpenableLink(url)) {
      log("not opening a {} address", linkScheme(url).empty() ? "malformed" : linkScheme(url));
      return false;
    }
    return openWithSystem(url);
  }
};

}  // namespace

// Host.cpp repeats this declaration by hand, so a changed signature must be changed there too.
std::unique_ptr<Host> makeDesktopHost() { return std::make_unique<DesktopHost>(); }

}  // namespace eng
