/*
 * Presents the phone login form and passes validated input to callbacks supplied by its creator;
 * it performs no login itself. One mode switch decides whether the password or the SMS code field
 * is visible, and login reads its secret from the field of that mode. Checks come from
 * login_forms, and a refusal is shown as a popup that ends the action. Remembered phone and box
 * state are read from the preferences when the panel is built.
 */
#include "app/layer/login/AccountPanel.h"

#include "app/component/LabelTTFEx.h"
#include "app/layer/login/SmsCooldown.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "app/utils/PreferenceValues.h"
#include "app/utils/Updater.h"
#include "engine/host/Host.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

namespace {

constexpr const char* kConsentMessage = "请点击同意 《用户协议》《隐私协议》";
constexpr const char* kLinkFont = "fonts/msyh.ttc";
constexpr float kLinkSize = 30;
constexpr const char* kCodeModeTitle = "验证码登录";
constexpr const char* kPasswordModeTitle = "密码登录";

struct AgreementLink {
  const char* name;
  const char* text;
  const char* page;
};
constexpr AgreementLink kLinks[] = {{"link_xieyi", "《用户协议》", "/xieyi.html"},
                                    {"link_yinsi", "《隐私协议》", "/yinsi.html"}};

// std::get throws if the variant holds another type, so the kind asked for and the type taken out
// have to match.
std::string preference(const char* key) { return std::get<std::string>(ggetValeForKey(key, PrefKind::String)); }

void openAgreement(const std::string& address) {
  // Outside a phone the page opens through the host; on a phone an event asks for the in-app web
  // view.
  if (!config().isPhone()) {
    eng::host().openURL(address);
    return;
  }
  PushCenter::get().pushEvent(kInitWebViewEvent, address);
}

// A link answers a touch that begins and ends on it.
void onLinkTap(eng::Node* link, std::function<void()> open) {
  auto listener = std::make_shared<eng::TouchListener>();
  // A hidden link refuses the touch. The end point is tested again below, so sliding off the link
  // before lifting the finger cancels the tap.
  listener->onBegan = [link](const eng::Touch& touch) { return link->isVisible() && link->hitTest(touch.location); };
  listener->onEnded = [link, open = std::move(open)](const eng::Touch& touch) {
    if (link->hitTest(touch.location)) open();
  };
  link->addTouchListener(std::move(listener));
}

}  // namespace

// The Window base loads the layout before the members are initialised, which is why the
// initialisers can already look up controls in it.
AccountPanel::AccountPanel(AccountActions actions)
    : Window(kLayout, Options{true, 0}),
      actions_(std::move(actions)),
      txtUserName_(find<eng::EditBox>("txtusername")),
      txtPass_(find<eng::EditBox>("txtpasswd")),
      txtcode_(find<eng::EditBox>("txtcode")),
      privatecheck_(find<eng::CheckBox>("CheckBox_3")),
      rempasscheck_(find<eng::CheckBox>("CheckBox_2")),
      btncode_(find<eng::Widget>("btnsendcode")),
      imgDikuang_(find("img_dikuang")) {
  const auto manifest = update_files::localManifest();
  // Without a local manifest the label shows just "v." and the panel still opens.
  find<eng::Text>("text_version")->setString("v." + (manifest ? manifest->gameVersion : std::string()));
  txtcode_->setVisible(false);
  btncode_->setVisible(false);
  privatecheck_->setSelected(false);
  rempasscheck_->setSelected(false);
  initui();
  addAgreementLinks();
  wireButtons();
  find("grade_panel")->setVisible(false);
  // The TapTap login exists on Android only.
  if (config().platform != Platform::Android) find("btn_taptap")->setVisible(false);
}

std::string AccountPanel::phone() const { return txtUserName_->getText(); }

void AccountPanel::rememberLogin(const std::string& phone, long long uid) {
  gsaveValeForKey(std::to_string(uid), kUidKey);
  gsaveValeForKey(phone, kRememberedPhoneKey);
  gsaveValeForKey(std::string(), kRememberedPasswordKey);
}

void AccountPanel::initui() {
  txtUserName_->setText(preference(kRememberedPhoneKey));
  txtPass_->setText("");
  // The box is restored before its listener is attached, so the restoring does not write the
  // preference back. "1" means ticked; any other stored value leaves it clear.
  rempasscheck_->setSelected(preference(kRememberBoxKey) == "1");
  privatecheck_->setSelected(true);
  rempasscheck_->addEventListener([](eng::CheckBox*, eng::CheckBoxEvent e) {
    gsaveValeForKey(std::string(e == eng::CheckBoxEvent::Selected ? "1" : "0"), kRememberBoxKey);
  });
  onTap("btn_switch_model", [this] { switchMode(); });
}

void AccountPanel::addAgreementLinks() {
  auto* anchor = find("text_consent");
  // x is the left edge of the next link and starts where the consent text ends. A label is placed
  // by its middle: with x at 300 and a width of 150 it sits at 375, and the next link starts at
  // 450.
  float x = anchor->getPosition().x + find<eng::Text>("text_consent")->getTextSize().width;
  for (const AgreementLink& link : kLinks) {
    auto label = LabelTTFEx::create(link.text, kLinkFont, kLinkSize);
    label->enableUnderLine();
    label->setName(link.name);
    const float width = label->getContentSize().width;
    label->setPosition({x + width / 2, anchor->getPosition().y});
    x += width;
    // The page path is copied into the handler, while the base address is read at the tap, so a
    // later change of configuration is followed.
    onLinkTap(label.get(), guard([page = std::string(link.page)] { openAgreement(config().httpBase() + page); }));
    imgDikuang_->addChild(label);
  }
}

void AccountPanel::wireButtons() {
  onTap("btnsendcode", [this] { sendCode(); });
  onTap("btnlogin", [this] { login(); });
  onTap("Button_2", [this] {
    // Actions are optional: an empty std::function would throw when called, so it is tested first.
    if (actions_.openRegistration) actions_.openRegistration();
  });
  onTap("Button_3", [this] {
    if (actions_.openReset) actions_.openReset();
  });
  onTap("btn_grade", [this] { find("grade_panel")->setVisible(true); });
  onTap("btn_grade_close", [this] { find("grade_panel")->setVisible(false); });
  onTap("btn_taptap", [this] {
    // This route skips login_forms::checkLogin, so the consent box has to be checked here.
    if (!privatecheck_->isSelected()) return showPopup(kConsentMessage);
    if (actions_.tapTap) actions_.tapTap();
  });
}

void AccountPanel::switchMode() {
  // The flag names the mode being entered, and the visibility calls below follow from it. The
  // switch button shows the mode it leads to next, so in code mode it carries the password title.
  const bool toCode = mode_ == login_forms::LoginMode::Password;
  mode_ = toCode ? login_forms::LoginMode::Code : login_forms::LoginMode::Password;
  txtPass_->setVisible(!toCode);
  find("Button_3")->setVisible(!toCode);
  txtcode_->setVisible(toCode);
  btncode_->setVisible(toCode);
  find<eng::Button>("btn_switch_model")->setTitleText(toCode ? kPasswordModeTitle : kCodeModeTitle);
}

void AccountPanel::sendCode() {
  const std::string number = phone();
  // The number is checked before the cool-down starts, so a refused number does not lock the
  // button and can be corrected at once.
  if (auto refusal = login_forms::checkSendCode(number)) return showPopup(*refusal);
  StartCoolDownTime(btncode_, findIn(btncode_, "text_img"), findIn<eng::Text>(btncode_, "txt_cooldown"));
  if (actions_.sendCode) actions_.sendCode(number);
}

void AccountPanel::login() {
  const bool codeMode = mode_ == login_forms::LoginMode::Code;
  // The secret is taken from the field of the current mode; text left in the hidden field is
  // ignored.
  PhoneLogin request{mode_, phone(), codeMode ? txtcode_->getText() : txtPass_->getText()};
  // checkLogin takes password and code separately, so the secret is split again and the one that
  // does not apply is passed empty.
  const std::string password = codeMode ? std::string() : request.secret;
  const std::string code = codeMode ? request.secret : std::string();
  if (auto refusal = login_forms::checkLogin(privatecheck_->isSelected(), request.phone, mode_, password, code))
    return showPopup(*refusal);
  if (actions_.login) actions_.login(request);
}

}  // namespace cardduel
