// The simulated phone behind `--platform android|ios`: the platform's own screens (account
// login, pay sheets, the store, the web view, video) are in-game overlays that the player
// answers, vibration is a brief shake of the screen, and no money moves. What it was asked to
// do is recorded, so that tests and the driver can see it.
#pragma once

#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/scene/Node.h"

namespace eng {

class PhoneHost final : public Host {
 public:
  static constexpr int kMaxVibrationMs = 3000;

  // What the phone has been asked to do so far.
  struct Record {
    int vibrations = 0;
    int lastVibrationMs = 0;
    int outsideLogins = 0;
    int outsideLogouts = 0;
    std::vector<std::string> openedLinks;
    std::vector<std::string> reportedPayments;  // the payment service's paths, one per approved payment
    std::string receiptVerifyMode;  // "none" or "server", with "-sandbox" when asked
  };

  explicit PhoneHost(HostKind kind);

  HostKind kind() const override { return kind_; }
  std::string deviceModel() const override;

  void vibrate(int milliseconds) override;
  bool setClipboardText(const std::string& text) override;
  std::string clipboardText() override;

  void outsideLogin(std::function<void(const std::string&)> done) override;
  void outsideLogout() override;
  void wechatPay(const WechatPayOrder& order, std::function<void(const std::string&)> done) override;

  bool storeInit(std::function<void(const StoreTransaction&)> onTransaction) override;
  bool storeCanMakePurchases() override { return purchasesAllowed_; }
  void storeLoadProducts(const std::vector<std::string>& ids,
                         std::function<void(const std::vector<StoreProduct>&)> done) override;
  void storeSetReceiptVerify(int mode, bool sandbox) override;
  void storePurchase(const std::string& productId, const std::string& userInfo) override;

  void openWebView(const std::string& url, std::function<void()> closed) override;
  void setPageFetcher(PageFetcher fetch) override { fetch_ = std::move(fetch); }
  void setPaymentService(const std::string& baseUrl) override { paymentService_ = baseUrl; }
  void playVideo(const std::string& file, std::function<void()> finished) override;
  Reachability reachability() override { return reach_; }
  bool openURL(const std::string& url) override;

  // The simulation's settings: the network it reports, whether the store sells, what it sells.
  void setReachability(Reachability r) { reach_ = r; }
  void setPurchasesAllowed(bool on) { purchasesAllowed_ = on; }
  void setStoreCatalogue(std::vector<StoreProduct> products) { catalogue_ = std::move(products); }
  const Record& record() const { return record_; }

 private:
  void shakeScreen(int milliseconds);
  StoreProduct product(const std::string& id) const;
  void finishPurchase(const StoreProduct& product, const std::string& userInfo, bool approved);
  // The Alipay app scanning a payment's QR code from its scan link.
  void scanToPay(const std::string& url);
  // Tells the payment service about an approved payment; `done` gets whether it was accepted.
  void reportPayment(const std::string& path, const std::string& body, std::function<void(bool)> done);

  HostKind kind_;
  Record record_;
  Reachability reach_;
  bool purchasesAllowed_ = true;
  bool receiptSandbox_ = false;
  std::vector<StoreProduct> catalogue_;
  std::function<void(const StoreTransaction&)> onTransaction_;
  bool storeReady_ = false;
  PageFetcher fetch_;
  std::string paymentService_;
  std::weak_ptr<Node> shaken_;
  ActionHandle shake_ = 0;
  Vec2 shakeOrigin_{};
  uint64_t transactions_ = 0;
  // Sheets still open when this host is replaced answer nobody.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
