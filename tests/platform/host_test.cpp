/*
 * Drives a simulated phone through a live scene. Calls for login, payment, the store, web pages,
 * video and links put overlay nodes into that scene; the tests find them by path, tap them and
 * check what the callbacks were given. Scene time moves only when a test updates the Director, so
 * sheets settle and timed overlays end in simulated seconds. The Director, the file utilities and
 * the installed host are shared by the whole process, so the fixture sets them up afresh before
 * each of its tests. A few plain tests cover host choice, link filtering and page text without a
 * scene.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/utils/NativeBridge.h"
#include "engine/host/Links.h"
#include "engine/host/PageOverlay.h"
#include "engine/host/PageText.h"
#include "engine/host/PhoneHost.h"
#include "engine/host/VideoOverlay.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

using namespace eng;

namespace {

// One step at 60 updates a second, so half a simulated second takes about 30 updates.
constexpr float kFrame = 1.f / 60;

// A running scene with the built resources, and the simulated phone as the host.
class PhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* res = std::getenv("CARDDUEL_RES");
    FileUtils::get().setResourceRoot(res ? res : "res");
    FileUtils::get().setSearchPaths({"ui/", "ui/GlobalRes/", "fonts/"});
    Director::get().reset();
    scene = std::make_shared<Scene>("test");
    Director::get().runScene(scene);
    auto owned = std::make_unique<PhoneHost>(HostKind::Ios);
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
    // Ownership goes to installHost, so the fixture must not delete the phone.
    phone = owned.get();
    installHost(std::move(owned));
  }
  // The Director is reset while the phone is still installed, since an overlay torn down with its
  // scene can still answer its callback.
  void TearDown() override {
    Director::get().reset();
    installHost(makeHost(HostKind::Desktop));
  }
  // Any positive time gives at least one update, and zero gives none. The total is rounded up to
  // whole frames, so seconds(kFrame) is exactly one update.
  void seconds(float s) {
    for (float t = 0; t < s; t += kFrame) Director::get().update(kFrame);
  }
  // A touch at the centre of the shown node on that path, once the sheet has settled.
  void tap(std::string_view path) {
    seconds(0.5f);
    Node* n = scene->findPath(path);
    // A fatal assertion leaves only this helper: the calling test goes on with the failure
    // recorded and no touch sent.
    ASSERT_NE(n, nullptr) << path;
    // The centre is taken in the node's own space and then converted, so the positions of its
    // parents count. A 200 by 80 button is touched at its local (100, 40).
    const Vec2 at = n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
    Director::get().touch(TouchPhase::Began, 0, at);
    Director::get().touch(TouchPhase::Ended, 0, at);
    seconds(kFrame);
  }
  // Looks only in the fixture's own scene, and only for the node's presence. After a replaceScene
  // it still searches the old scene.
  bool showing(std::string_view layout) const { return scene->findPath(layout) != nullptr; }
  ScenePtr scene;
  PhoneHost* phone = nullptr;
};

TEST(HostChoice, ThePlatformFlagChoosesTheHost) {
  EXPECT_EQ(makeHost(HostKind::Android)->platformName(), "android");
  EXPECT_EQ(makeHost(HostKind::Ios)->platformName(), "ios");
  EXPECT_FALSE(makeHost(HostKind::Desktop)->isPhone());
  EXPECT_TRUE(makeHost(HostKind::Android)->isPhone());
}

// The scheme is matched in any letter case, needs something after it, and must be web or payment;
// a space or line break inside an otherwise good link refuses it.
TEST(Links, OnlyWebAndPaymentLinksWithoutBlanksAreOpened) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://127.0.0.1:7015/xieyi.html", true},
      {"https://example.org/a?b=c", true},
      {"alipays://platformapi/startapp?saId=10000007&qrcode=https%3A%2F%2Fqr.example%2Fx", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://a b", false},
      {"http://a\nb", false},
      {"https://", false},
      {"; rm -rf ~", false},
      {"", false}};
  for (const auto& [url, ok] : cases) EXPECT_EQ(isOpenableLink(url), ok) << url;
}

// The title, style and script contents stay out of the text, even the tag quoted inside the
// script. Runs of spaces shrink to one, a heading or paragraph is set off by a blank line, and
// list items by a single line break.
TEST(PageText, APageReadsAsItsText) {
  const std::string html =
      "<html><head><title>用户协议</title><style>p{color:red}</style></head><body>"
      "<h1>第一条</h1><p>欢迎&nbsp;使用   本游戏&amp;服务。</p><script>var x = '<p>';</script>"
      "<ul><li>一</li><li>二</li></ul></body></html>";
  EXPECT_EQ(pageTitle(html), "用户协议");
  EXPECT_EQ(pageText(html), "第一条\n\n欢迎 使用 本游戏&服务。\n\n一\n二");
}

TEST_F(PhoneTest, ASheetTakesEveryTouchFromTheGameBelow) {
  auto under = std::make_shared<Button>();
  const Canvas& canvas = Director::get().canvas();
  under->setAnchorPoint({0, 0});
  under->setContentSize({canvas.width, canvas.height});
  int taps = 0;
  under->addClickEventListener([&](Widget*) { ++taps; });
  scene->addChild(under);
  // The button below fills the canvas, so this touch reaches it unless something above takes it
  // first. The point lies away from the sheet's own buttons.
  auto tapDimmedArea = [&] {
    const Vec2 at{canvas.width / 2, canvas.height - 100};
    Director::get().touch(TouchPhase::Began, 0, at);
    Director::get().touch(TouchPhase::Ended, 0, at);
    seconds(kFrame);
  };
  std::string answer;
  phone->outsideLogin([&](const std::string& a) { answer = a; });
  seconds(0.5f);
  tapDimmedArea();
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(answer.empty()) << "only the sheet's buttons answer";
  tap("host_sheet/btn_refuse");
  EXPECT_EQ(answer, "error");
  EXPECT_EQ(taps, 0) << "the button that answered took its touch";
  tapDimmedArea();
  EXPECT_EQ(taps, 1) << "with the sheet gone the game has its touches back";
}

TEST_F(PhoneTest, TheOutsideLoginAnswersTokensOnApprovalAndErrorOtherwise) {
  std::vector<std::string> answers;
  auto keep = [&](const std::string& a) { answers.push_back(a); };

  // Capturing starts before the request and ends after the approval, so whatever is logged in
  // between is searched for the tokens.
  testing::internal::CaptureStderr();
  phone->outsideLogin(keep);
  EXPECT_TRUE(showing("host_sheet"));
  tap("host_sheet/btn_approve");
  const std::string logged = testing::internal::GetCapturedStderr();
  // Fatal, because answers[0] is read next and an empty list has no such element.
  ASSERT_EQ(answers.size(), 1u);
  const auto tokens = nlohmann::json::parse(answers[0]);
  const std::string access = tokens.at("access_token"), mac = tokens.at("mac_key");
  EXPECT_FALSE(access.empty());
  EXPECT_EQ(logged.find(access), std::string::npos) << "tokens never reach the log";
  EXPECT_EQ(logged.find(mac), std::string::npos);
  EXPECT_FALSE(showing("host_sheet"));

  phone->outsideLogin(keep);
  tap("host_sheet/btn_refuse");
  phone->outsideLogin(keep);
  // Nobody taps this third sheet. Replacing the scene destroys it, and its callback must still be
  // answered or the caller would wait for ever.
  Director::get().replaceScene(std::make_shared<Scene>("next"));
  seconds(kFrame);
  // The first entry is compared with itself, so this checks the number of answers and the last
  // two.
  EXPECT_EQ(answers, (std::vector<std::string>{answers[0], "error", "error"})) << "a sheet torn down refuses";
}

// Approved payments are reported to the payment service, which alone says whether they are paid;
// here nothing answers at its address, so an approved payment fails.
TEST_F(PhoneTest, WechatPayShowsTheOrderAndAnswersWhatThePaymentServiceSays) {
  phone->setPaymentService("http://127.0.0.1:1");
  std::vector<std::string> answers;
  auto keep = [&](const std::string& a) { answers.push_back(a); };
  const WechatPayOrder order{"1900000109", "wx2017", "nonce", "1500000000", "C380BEC2", "60 钻石", "6"};
  phone->wechatPay(order, keep);
  auto* price = scene->findPath("host_sheet/price");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(dynamic_cast<Text*>(price)->getString(), "¥6");
  tap("host_sheet/btn_approve");
  // The reply arrives through the HTTP client's poll, not through scene updates, so this waits in
  // real time: at most 200 rounds of 10 ms, about 2 seconds.
  for (int i = 0; i < 200 && answers.empty(); ++i) {
    HttpClient::get().poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  phone->wechatPay(order, keep);
  tap("host_sheet/btn_refuse");
  // An order with an empty sign is answered "-1" straight away, without a sheet to tap.
  WechatPayOrder unsigned_ = order;
  unsigned_.sign.clear();
  phone->wechatPay(unsigned_, keep);
  EXPECT_FALSE(showing("host_sheet"));
  EXPECT_EQ(answers, (std::vector<std::string>{kWechatFailed, kWechatCancelled, "-1"}));
  // Three calls leave one report: only the approved order is sent, and it is recorded even though
  // the payment fails.
  EXPECT_EQ(phone->record().reportedPayments, (std::vector<std::string>{"/pay/wechat"}));
}

TEST_F(PhoneTest, TheStoreSellsWithOrderAndReceiptAndReportsRefusals) {
  std::vector<StoreTransaction> seen;
  phone->storePurchase("com.cardduel.gems6", "{}");
  EXPECT_FALSE(showing("host_sheet")) << "no purchase before the store is set up";
  // storePurchase takes no callback of its own; its results go to the listener given here, which
  // is why a second set-up must not replace it.
  ASSERT_TRUE(phone->storeInit([&](const StoreTransaction& t) { seen.push_back(t); }));
  EXPECT_FALSE(phone->storeInit([](const StoreTransaction&) {})) << "the first set-up stays";

  phone->setStoreCatalogue({{"com.cardduel.gems6", "60 钻石", "¥6.00"}});
  std::vector<StoreProduct> loaded;
  // Two ids are asked for and one product comes back: an id the catalogue does not hold is left
  // out and does not fail the whole request.
  phone->storeLoadProducts({"com.cardduel.gems6", "bad id!"}, [&](const std::vector<StoreProduct>& p) { loaded = p; });
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].price, "¥6.00");

  phone->storeSetReceiptVerify(0, true);
  const std::string info = R"({"data":{"order_id":"A1"}})";
  phone->storePurchase("com.cardduel.gems6", info);
  tap("host_sheet/btn_approve");
  phone->storePurchase("com.cardduel.gems6", info);
  tap("host_sheet/btn_refuse");
  // With purchases switched off no tap is needed; the third result arrives as "failed" by itself.
  phone->setPurchasesAllowed(false);
  phone->storePurchase("com.cardduel.gems6", info);

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].state, "purchased");
  EXPECT_EQ(seen[0].userInfo, info);
  EXPECT_FALSE(seen[0].orderId.empty());
  // Base64 turns every 4 characters into at most 3 bytes, so a buffer as long as the text is large
  // enough.
  std::string receipt(seen[0].receipt.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(receipt.data()),
                                reinterpret_cast<const unsigned char*>(seen[0].receipt.data()),
                                static_cast<int>(seen[0].receipt.size()));
  receipt.resize(static_cast<size_t>(n));
  // EVP_DecodeBlock counts padding as zero bytes: 8 characters ending in "==" give 6 bytes, of
  // which 4 are real. Cutting after the last brace leaves only the JSON object for the parser.
  receipt.erase(receipt.find_last_of('}') + 1);
  const auto decoded = nlohmann::json::parse(receipt);
  EXPECT_EQ(decoded.at("product_id"), "com.cardduel.gems6");
  EXPECT_EQ(decoded.at("sandbox"), true);
  EXPECT_EQ(seen[1].state, "cancelled");
  EXPECT_TRUE(seen[1].receipt.empty());
  EXPECT_EQ(seen[2].state, "failed");
}

TEST_F(PhoneTest, TheWebViewShowsTheFetchedPageUntilClosed) {
  int closed = 0;
  std::function<void(std::optional<std::string>)> reply;
  // The fetcher keeps the callback instead of calling it, so the test can look at the loading text
  // before it delivers the page.
  phone->setPageFetcher([&](const std::string& url, std::function<void(std::optional<std::string>)> done) {
    EXPECT_EQ(url, "http://127.0.0.1/yinsi.html");
    reply = std::move(done);
  });
  phone->openWebView("http://127.0.0.1/yinsi.html", [&] { ++closed; });
  // Looks the node up on each call, so it reads whichever page is open at that moment.
  auto body = [&] { return dynamic_cast<Text*>(scene->findPath("host_page/body"))->getString(); };
  EXPECT_EQ(body(), PageOverlay::kLoadingText);
  reply("<title>隐私协议</title><p>我们只保存你的账号名。</p>");
  EXPECT_EQ(body(), "我们只保存你的账号名。");
  tap("host_page/btn_close");
  EXPECT_FALSE(showing("host_page"));
  EXPECT_EQ(closed, 1);

  // An empty fetcher makes the page show its failure text at once, and it still has to be closed
  // by hand.
  phone->setPageFetcher({});
  phone->openWebView("http://127.0.0.1/xieyi.html", [&] { ++closed; });
  EXPECT_EQ(body(), PageOverlay::kFailedText);
  tap("host_page/btn_close");
  phone->openWebView("file:///etc/passwd", [&] { ++closed; });
  EXPECT_FALSE(showing("host_page"));
  // Two taps on the close button and one refused link: a page that never opens still calls its
  // closing callback.
  EXPECT_EQ(closed, 3);
}

TEST_F(PhoneTest, TheVideoEndsByItselfOnce) {
  int finished = 0;
  phone->playVideo("video/logo01_h01.mp4", [&] { ++finished; });
  seconds(VideoOverlay::kSeconds - 0.5f);
  EXPECT_TRUE(showing("host_video"));
  EXPECT_EQ(finished, 0);
  // Passes the end by half a second, after the check half a second before it.
  seconds(1);
  EXPECT_FALSE(showing("host_video"));
  EXPECT_EQ(finished, 1);
  phone->playVideo("video/logo01_h01.mp4", [&] { ++finished; });
  Director::get().replaceScene(std::make_shared<Scene>("next"));
  // The scene change already finished the second video. Running past its full length shows that
  // the callback does not come again, which would make 3.
  seconds(VideoOverlay::kSeconds + 1);
  EXPECT_EQ(finished, 2);
}

TEST_F(PhoneTest, AVibrationIsRecordedAndShakesTheScreenBackIntoPlace) {
  cardduel::mobilesharke(500);
  cardduel::mobilesharke(500);
  // A vibration of 0 ms is ignored: the count stays at 2 and the last length at 500.
  phone->vibrate(0);
  EXPECT_EQ(phone->record().vibrations, 2);
  EXPECT_EQ(phone->record().lastVibrationMs, 500);
  // At 0.1 s the 500 ms shake is still moving the scene; by 1.1 s it is over. Two requests without
  // a frame between them must still end at the starting place.
  seconds(0.1f);
  EXPECT_NE(scene->getPosition(), Vec2(0, 0));
  seconds(1);
  EXPECT_EQ(scene->getPosition(), Vec2(0, 0));
}

// The deck-code copy goes through the phone's bridge; a desktop has none and reports a failure.
TEST_F(PhoneTest, OnlyAPhoneCopiesTextToItsClipboard) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the clipboard lives there
  EXPECT_TRUE(cardduel::CopyStringToClipBoard("deck code"));
  EXPECT_EQ(phone->clipboardText(), "deck code");
  // From here the checks go through host(), because the desktop has taken the phone's place.
  installHost(makeHost(HostKind::Desktop));
  host().setClipboardText("kept");
  EXPECT_FALSE(cardduel::CopyStringToClipBoard("another code"));
  EXPECT_EQ(host().clipboardText(), "kept");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(PhoneTest, LinksOpenInAnotherAppAndOthersAreRefused) {
  EXPECT_TRUE(phone->openURL("https://example.org/help"));
  EXPECT_TRUE(showing("host_notice"));
  EXPECT_FALSE(phone->openURL("intent://evil"));
  // The refused link leaves no record, so the list holds only the first one.
  EXPECT_EQ(phone->record().openedLinks.size(), 1u);
  seconds(2);
  EXPECT_FALSE(showing("host_notice"));
}

// The Alipay app scans the code the link carries and, once approved, reports it paid.
TEST_F(PhoneTest, AnAlipayScanLinkAsksToPayItsDecodedCode) {
  // The code decodes to a?b=c&d. Its & has to be escaped in the link, or d would read as a
  // separate parameter.
  EXPECT_TRUE(phone->openURL("alipays://platformapi/startapp?saId=10000007&qrcode=a%3Fb%3Dc%26d"));
  ASSERT_TRUE(showing("host_sheet"));
  tap("host_sheet/btn_refuse");
  EXPECT_TRUE(phone->record().reportedPayments.empty());
  EXPECT_TRUE(phone->openURL("alipays://platformapi/startapp?saId=10000007&qrcode=a%3Fb%3Dc%26d"));
  tap("host_sheet/btn_approve");
  EXPECT_EQ(phone->record().reportedPayments, (std::vector<std::string>{"/pay/alipay"}));
  EXPECT_TRUE(phone->openURL("alipays://platformapi/startapp?saId=10000007"));
  EXPECT_TRUE(showing("host_notice")) << "a link without a code only opens the app";
}

}  // namespace
