/*
 * Puts the updater behind a screen: the constructor builds the window, looks up the nodes it will
 * change and hands the updater a callback. Reports then arrive in onReport, which leaves for the
 * login, moves the bar, opens the question panel or shows an error popup whose answer enters this
 * scene afresh. A report's start function is passed on as the panel's action, so it runs only when
 * the player confirms.
 */
#include "app/scenes/HotUpdateScene.h"

#include <cmath>

#include "app/utils/App.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "app/utils/ScreenFrame.h"
#include "app/utils/Window.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/host/Host.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoadingBar.h"

namespace cardduel {

namespace {

constexpr const char* kSceneName = "HotUpdateScene";
constexpr const char* kLayout = "HotUpdateScene.csb";
constexpr const char* kLoopAnimation = "DHDC/DH_rg.json";
constexpr const char* kLoopAtlas = "DHDC/DH_rg.atlas";
constexpr const char* kUpdatePath = "/res";
constexpr const char* kAndroidPackagePath = "/download/cardduel.apk";
constexpr const char* kIosStorePage = "https://apps.apple.com/app/cardduel";
constexpr double kBytesPerMegabyte = 1000000;
constexpr int kOnlyConfirm = 1;

std::string newPackageAddress() {
  return config().platform == Platform::Ios ? kIosStorePage : config().httpBase() + kAndroidPackagePath;
}

}  // namespace

HotUpdateScene::HotUpdateScene() : eng::Scene(kSceneName) {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto frame = makeScreenFrame();
  frame->setPosition(canvas.center());
  addChild(frame, tbZIndex + 1);
  // Modal without a dimmer: every touch on the screen stops here.
  view_ = std::make_shared<Window>(kLayout, Window::Options{true, 0});
  addChild(view_);
  ani_ = view_->find("node_ani");
  bar_ = view_->find<eng::LoadingBar>("LoadingBar");
  label_ = view_->find<eng::Text>("text_hotupdate");
  tip_ = view_->find("img_hotupdate_tip_bg");
  ani_->setVisible(false);
  auto loop = eng::anim::SkeletonNode::create(kLoopAnimation, kLoopAtlas);
  loop->setAnimation("animation", true);
  ani_->addChild(loop);
  // Comes last because a report may use the node pointers, which are not set until the lookups
  // above have run.
  Updater::init(kSceneName, config().httpBase() + kUpdatePath,
                view_->guard([this](const UpdateReport& report) { onReport(report); }));
}

void HotUpdateScene::upDateTip(const std::string& text, int kind, std::function<void()> action) {
  tip_->setVisible(true);
  view_->find<eng::Text>("text_neirong")->setString(text);
  view_->find("btn_x")->setVisible(kind != kOnlyConfirm);
  view_->onTap("btn_ok", [this, action = std::move(action)] {
    // Hidden before the action runs, so an action that opens the panel again leaves it visible.
    tip_->setVisible(false);
    if (action) action();
  });
  view_->onTap("btn_x", [this] { tip_->setVisible(false); });
}

std::string HotUpdateScene::offerText(int code, std::int64_t bytes) {
  // Rounds to the nearest million bytes: 1,500,000 becomes 1.5 + 0.5 and reads 2, while 400,000
  // reads 0.
  const auto megabytes = static_cast<std::int64_t>(std::floor(static_cast<double>(bytes) / kBytesPerMegabyte + 0.5));
  const char* question =
      code == UpdateReport::kOfferCellular ? " MB文件，当前处于非WiFi模式，是否确定下载？" : " MB文件，是否确定下载？";
  return "本次更新需要下载 " + std::to_string(megabytes) + question;
}

std::string HotUpdateScene::errorText(const UpdateReport& report) {
  std::string text = "热更新出现错误，请重新尝试！\n code:" + std::to_string(report.code);
  if (report.param1) text += " param1:" + std::to_string(*report.param1);
  if (report.param2) text += " param2:" + std::to_string(*report.param2);
  return text;
}

void HotUpdateScene::onReport(const UpdateReport& report) {
  switch (report.code) {
    case UpdateReport::kDone:
      return App::get().enterScene("LoginScene");
    case UpdateReport::kProgress:
      // Progress needs both numbers, total and received; a report lacking either leaves the bar as
      // it stands.
      if (report.param1 && report.param2) showProgress(*report.param1, *report.param2);
      return;
    case UpdateReport::kNewPackage:
      return offerNewPackage();
    case UpdateReport::kOfferCellular:
    case UpdateReport::kOfferWifi:
      label_->setString("0%");
      bar_->setPercent(0);
      // An offer without a size is worded as 0 MB rather than dropped, since the panel is the way
      // to start the download.
      return upDateTip(offerText(report.code, report.param1.value_or(0)), kOnlyConfirm, report.start);
    default:
      // Any code not listed above counts as an error.
      showPopup(errorText(report), 0, [](int) { App::get().enterScene(kSceneName); });
  }
}

void HotUpdateScene::showProgress(std::int64_t total, std::int64_t received) {
  // Keeps the division below from a zero total; the bar and the animation stay untouched.
  if (total <= 0) return;
  ani_->setVisible(true);
  const double percent = static_cast<double>(received) / static_cast<double>(total) * 100;
  bar_->setPercent(static_cast<float>(percent));
  // The label rounds while the bar keeps the fraction: 2 of 3 bytes gives 66.67 on the bar and 67%
  // in the text.
  label_->setString(std::to_string(static_cast<int>(std::lround(percent))) + "%");
}

void HotUpdateScene::offerNewPackage() {
  upDateTip("版本升级，您需要下载新的安装包...", kOnlyConfirm, [] { eng::host().openURL(newPackageAddress()); });
}

}  // namespace cardduel
