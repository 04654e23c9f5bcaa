#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/host/Host.h"

extern char** environ;

namespace eng {

namespace {

// A desktop has a clipboard and a browser; the phone-only services answer as absent.
class DesktopHost final : public Host {
 public:
  HostKind kind() const override { return HostKind::Desktop; }
  std::string deviceModel() const override { return "desktop"; }
  void vibrate(int) override {}
  void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
  std::string clipboardText() override {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  void outsideLogin(std::function<void(const std::string&)> done) override {
    if (done) done("error");
  }
  void outsideLogout() override {}
  void wechatPay(const std::string&, std::function<void(int)> done) override {
    if (done) done(-1);
  }
  void storeInit(std::function<void(const StoreTransaction&)>) override {}
  bool storeCanMakePurchases() override { return false; }
  void storeLoadProducts(const std::vector<std::string>&, std::function<void(const std::vector<std::string>&)> done) override {
    if (done) done({});
  }
  void storeSetReceiptVerify(int, bool) override {}
  void storePurchase(const std::string&, const std::string&) override {}
  void openWebView(const std::string& url, std::function<void()> closed) override {
    openURL(url);
    if (closed) closed();
  }
  void playVideo(const std::string&, std::function<void()> finished) override {
    if (finished) finished();
  }
  Reachability reachability() override { return {}; }
  bool openURL(const std::string& url) override {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
      log("not opening a non-web address");
      return false;
    }
    // The address is one argument of the opener, never text for a shell.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    return true;
  }
};

}  // namespace

std::unique_ptr<Host> makeDesktopHost() { return std::make_unique<DesktopHost>(); }

}  // namespace eng
