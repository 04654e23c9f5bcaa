/*
 * Runs the account half of the login screen: it builds the panels, turns their callbacks into POST
 * requests to the account service, and hands each JSON reply to a member function. Phone login,
 * registration and TapTap login all end in bindTcp(), which starts the game-server session. Before
 * that call the accepted uid and token are stored, in the user database or in newUser_, and the
 * identity card text stays in userIDCard_ for character creation. Handlers are registered with
 * life_. A spinner raised for a login is left up on success, because the session steps take it
 * down.
 */
#include "app/scenes/LoginScene.h"

#include <nlohmann/json.hpp>

#include "app/data/CardTables.h"
#include "app/domain/UserDb.h"
#include "app/layer/login/AccountPanel.h"
#include "app/layer/login/InviterPanel.h"
#include "app/layer/login/LoadingLayer.h"
#include "app/layer/login/LoginPlatform.h"
#include "app/layer/login/NicknamePanel.h"
#include "app/layer/login/RealNamePanel.h"
#include "app/layer/login/RegisterPanel.h"
#include "app/layer/login/ResetPanel.h"
#include "app/utils/CardDataFiles.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "app/utils/ScreenFrame.h"
#include "app/utils/Sound.h"
#include "app/utils/SensitiveWords.h"
#include "app/utils/UIHelper.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

constexpr int kSuccess = 200;
// A second code that onLoginHttpResponse accepts beside 200. The registration and TapTap replies
// accept 200 alone.
constexpr int kLoginAlsoSuccess = 131;
// The real-name check's answer that opens the real-name form instead of showing a message.
constexpr int kNotRealNamed = 228;
// This refusal gets a popup with a callback: registration goes back to the account panel, and the
// real-name form is closed.
constexpr int kMinorRefused = 229;
constexpr const char* kPost = "POST";
constexpr const char* kTapTapFailed = "error";
// Put before the uid to name a TapTap account in the user database, so uid 42 is stored as
// "taptap42".
constexpr const char* kTapTapAccountPrefix = "taptap";

// The kinds of SMS code the account service sends.
constexpr int kCodeRegister = 2;
constexpr int kCodeLogin = 3;
constexpr int kCodeReset = 4;

// A missing code, or one of another type such as the string "200", becomes kNoAnswer. The handlers
// can then compare plain integers and fall into their failure branch.
int codeOf(const nlohmann::json& reply) {
  auto it = reply.find("code");
  return it != reply.end() && it->is_number_integer() ? it->get<int>() : HttpHelper::kNoAnswer;
}

// Returns a reference, either into the reply or to one static empty object, so nothing is copied.
// The result must not outlive the reply. An absent or non-object "data" reads as an object without
// fields, which makes uidOf fail and textOf return empty text.
const nlohmann::json& dataOf(const nlohmann::json& reply) {
  static const nlohmann::json none = nlohmann::json::object();
  auto it = reply.find("data");
  return it != reply.end() && it->is_object() ? *it : none;
}

// The parser stores non-negative integers as unsigned, so -1, 1.5 and "7" are all refused by the
// type test. The range test reads 64 bits before narrowing: 4294967295 passes, while 4294967296
// gives nullopt instead of wrapping to 0.
std::optional<std::uint32_t> uidOf(const nlohmann::json& data) {
  auto it = data.find("uid");
  if (it == data.end() || !it->is_number_unsigned() || it->get<std::uint64_t>() > UINT32_MAX) return std::nullopt;
  return it->get<std::uint32_t>();
}

// Accepts a field sent either as text or as a number: "123" and 123 both give 123 without quotes.
// Strings are read with get, since dump would wrap them in quotation marks. Null, booleans and
// nested values give an empty string.
std::string textOf(const nlohmann::json& data, const char* key) {
  auto it = data.find(key);
  if (it == data.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->is_number() ? it->dump() : std::string();
}

}  // namespace

// Creates the five lasting panels at once and shows only the account panel; later steps just
// switch visibility. The real-name panel is the exception and is made on demand.
LoginScene::LoginScene() : eng::Scene("LoginScene") {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto frame = makeScreenFrame();
  frame->setPosition(canvas.center());
  addChild(frame, tbZIndex + 1);
  VQPlayBGM("reglogin.ogg", true);

  layer_login_ = addPanel(std::make_shared<AccountPanel>(AccountActions{
                              [this](const std::string& phone) { sendLoginCode(phone); },
                              [this](const PhoneLogin& form) { login(form); }, [this] { switchRegist(); },
                              [this] { switchForget(); }, [this] { TapTapLogin(); }}),
                          true);
  // Stays hidden until the game server's login reply says that the nickname is still to be chosen.
  layer_nickimg_ = addPanel(
      std::make_shared<NicknamePanel>(NicknameActions{
          [](std::string_view name) { return isHaveSensitiveWord(name); },
          [this](const std::string& name, int avatarId) { createCharacter(name, avatarId); }}),
      false);
  layer_regist_ = addPanel(std::make_shared<RegisterPanel>(RegisterActions{
                               [this](const std::string& phone) { sendRegistrationCode(phone); },
                               [this](const login_forms::Registration& form) { submitRegistration(form); },
                               [this] { showAccountPanel(); }}),
                           false);
  layer_forget_ = addPanel(std::make_shared<ResetPanel>(ResetActions{
                               [this](const std::string& phone) { sendResetCode(phone); },
                               [this](const login_forms::PasswordReset& form) { submitReset(form); },
                               [this] { showAccountPanel(); }}),
                           false);
  layer_registinvite_ = addPanel(std::make_shared<InviterPanel>([this](std::uint32_t uid) { bindInviter(uid); }), false);
  // Registered with this as its tag, which is what onExit and the destructor use to remove it.
  PushCenter::get().addListener(kInitWebViewEvent, [this](const std::string& url) { initWebView(url); }, this, life_);
}

// Repeats the removal in onExit because the listener is added in the constructor: a scene that is
// destroyed without ever being entered would otherwise leave it registered.
LoginScene::~LoginScene() { PushCenter::get().removeListenersByTag(this); }

// Hands the same pointer back with its concrete type, so a field can call the panel's own methods
// while the scene holds it as a child.
template <class P>
std::shared_ptr<P> LoginScene::addPanel(std::shared_ptr<P> panel, bool shown) {
  panel->setVisible(shown);
  addChild(panel);
  return panel;
}

void LoginScene::onEnter() {
  eng::Scene::onEnter();
  // The card and text tables are read from the resources once a run, on the first entry.
  std::vector<std::string> problems;
  loadCardSourcesOnce([](std::string_view file) { return eng::FileUtils::get().readText("data/" + std::string(file)); },
                      problems);
  // Problems are only logged; the entry goes on with whatever could be read.
  for (const auto& problem : problems) eng::log("card data: {}", problem);
  // Every entry starts from clean card tables; the preload writes the player's marks again.
  loadCardDataFiles();
  initCardsAndDescData();
}

void LoginScene::onExit() {
  PushCenter::get().removeListenersByTag(this);
  eng::Scene::onExit();
}

// Installs the handler before sending, so a reply cannot arrive while the previous request's
// handler is still in place. The member pointer is bound to this scene here, and life_ goes along
// with it.
void LoginScene::request(const std::string& path, const std::vector<HttpParam>& params, ReplyHandler handler) {
  HttpHelper::setHandler([this, handler](const Reply& reply) { (this->*handler)(reply); }, life_);
  HttpHelper::send(path, params, kPost);
}

void LoginScene::showAccountPanel() {
  layer_regist_->setVisible(false);
  layer_forget_->setVisible(false);
  layer_login_->setVisible(true);
}

void LoginScene::sendLoginCode(const std::string& phone) {
  showLoading(true);
  request("getCode", {{"type", kCodeLogin}, {"phone", phone}, {"version", CLIENT_VERSION}},
          &LoginScene::onGetCodeHttpResponseReg);
}

// Reports the result of every code request: login and reset codes come here directly, registration
// codes through onRegistrationCodeReply. Any code other than 200 is itself passed as the popup's
// text number.
void LoginScene::onGetCodeHttpResponseReg(const Reply& reply) {
  showLoading(false);
  const int code = codeOf(reply);
  showPopup(code == kSuccess ? PopupText("验证码已发送,请查收") : PopupText(code));
}

void LoginScene::login(const PhoneLogin& form) {
  CURRENT_PLATFORM_TYPE = ePlatformType::Official;
  // Remembered here because onLoginHttpResponse takes the account name from this field, not from
  // the reply.
  guseraccount_ = form.phone;
  // One input field serves both modes. Its content is sent as "pwd" in password mode and as
  // "vcode" otherwise.
  const bool password = form.mode == login_forms::LoginMode::Password;
  // The enum's numeric value goes over the wire, so renumbering LoginMode would change the
  // request.
  std::vector<HttpParam> params{{"loginType", static_cast<int>(form.mode)},
                                {"pType", 0},
                                {"platformId", form.phone},
                                {password ? "pwd" : "vcode", form.secret},
                                {"version", CLIENT_VERSION}};
  request("login", params, &LoginScene::onLoginHttpResponse);
  showLoading(true);
}

// Needs both an accepted code and a usable uid. Only the failure path hides the spinner.
void LoginScene::onLoginHttpResponse(const Reply& reply) {
  const int code = codeOf(reply);
  const auto& data = dataOf(reply);
  const auto uid = uidOf(data);
  if ((code != kSuccess && code != kLoginAlsoSuccess) || !uid) {
    showLoading(false);
    // An accepted code without a uid is shown as kNoAnswer; passing the code through would present
    // a success number as the error.
    return showPopup(code == kSuccess || code == kLoginAlsoSuccess ? PopupText(HttpHelper::kNoAnswer) : PopupText(code));
  }
  // Kept for createCharacter, which sends it if this account still has to make its character.
  userIDCard_ = textOf(data, "card");
  UserDbSingleton().setLastUser(guseraccount_, *uid, textOf(data, "token"));
  AccountPanel::rememberLogin(guseraccount_, *uid);
  // The spinner stays up until the game server's login reply.
  bindTcp();
}

void LoginScene::initWebView(const std::string& url) { eng::host().openWebView(url, {}); }

void LoginScene::switchRegist() {
  layer_regist_->setVisible(true);
  layer_login_->setVisible(true);
}

void LoginScene::switchForget() {
  layer_forget_->setVisible(true);
  layer_login_->setVisible(true);
}

void LoginScene::sendRegistrationCode(const std::string& phone) {
  registrationCodePending_ = true;
  request("getCode", {{"type", kCodeRegister}, {"phone", phone}, {"version", CLIENT_VERSION}},
          &LoginScene::onRegistrationCodeReply);
}

// The flag is cleared first, so a submission made from now on is sent directly. A waiting
// submission goes out whatever the code request's result was.
void LoginScene::onRegistrationCodeReply(const Reply& reply) {
  registrationCodePending_ = false;
  onGetCodeHttpResponseReg(reply);
  // The exchange empties the slot before the call, so a stored submission runs once. It runs after
  // the shared handler has hidden the spinner; the submission's own showLoading(true) then puts it
  // back up.
  if (auto waiting = std::exchange(afterRegistrationCode_, nullptr)) waiting();
}

void LoginScene::submitRegistration(const login_forms::Registration& form) {
  // Stored on submission, because the registration reply is read only for uid and token while
  // createCharacter needs the card later.
  userIDCard_ = form.idCard;
  // Captures the form by value: the function may run after this call has returned, when the
  // panel's reference may no longer be valid.
  auto send = [this, form] {
    showLoading(true);
    request("register",
            {{"pwd", form.again},
             {"version", CLIENT_VERSION},
             {"phone", form.phone},
             {"uname", utf8_to_unicode(form.legalName)},
             {"ucard", form.idCard},
             {"vcode", form.code}},
            &LoginScene::onGetCodeHttpResponseRealReg);
  };
  // While a code request is open, the submission is parked and the spinner covers the wait.
  // Sending at once would replace the handler that the code reply still needs.
  if (registrationCodePending_) {
    showLoading(true);
    afterRegistrationCode_ = send;
    return;
  }
  send();
}

void LoginScene::onGetCodeHttpResponseRealReg(const Reply& reply) {
  showLoading(false);
  const int code = codeOf(reply);
  const auto& data = dataOf(reply);
  const auto uid = uidOf(data);
  if (code == kSuccess && uid) {
    showPopup("注册成功");
    hideAccountPanels();
    // Must be set before bindTcp(), since onConnected checks newUser_ to decide whether the new
    // account goes along with the first message.
    newUser_ = NewAccount{*uid, textOf(data, "token")};
    return bindTcp();
  }
  // The account panel comes back only when the popup is answered. Other failures leave the
  // registration form open with its input.
  if (code == kMinorRefused) return showPopup(code, 0, [this](int) { showAccountPanel(); });
  showPopup(code == kSuccess ? PopupText(HttpHelper::kNoAnswer) : PopupText(code));
}

void LoginScene::sendResetCode(const std::string& phone) {
  showLoading(true);
  request("getCode", {{"type", kCodeReset}, {"phone", phone}, {"version", CLIENT_VERSION}},
          &LoginScene::onGetCodeHttpResponseReg);
}

void LoginScene::submitReset(const login_forms::PasswordReset& form) {
  showLoading(true);
  request("resetPwd", {{"phone", form.phone}, {"version", CLIENT_VERSION}, {"vcode", form.code}, {"newPwd", form.again}},
          &LoginScene::onGetCodeHttpResponseForgetPasswd);
}

// A failure keeps the reset form on screen for another try; only success returns to the account
// panel.
void LoginScene::onGetCodeHttpResponseForgetPasswd(const Reply& reply) {
  showLoading(false);
  const int code = codeOf(reply);
  if (code != kSuccess) return showPopup(code);
  showPopup("修改密码成功");
  showAccountPanel();
}

// Does nothing on platforms other than Android.
void LoginScene::TapTapLogin() {
  if (config().platform != Platform::Android) return;
  CURRENT_PLATFORM_TYPE = ePlatformType::TapTap;
  // The platform may answer after this scene is gone. The weak pointer to life_ does not prolong
  // the scene's life, and this is used only if the lock succeeds.
  eng::host().outsideLogin([weak = std::weak_ptr<const void>(life_), this](const std::string& answer) {
    if (weak.lock()) LoginCallBack(answer);
  });
}

// The answer is either the bare word "error" or a JSON object with two string fields. Anything
// else ends in the same failure popup.
void LoginScene::LoginCallBack(const std::string& tokenJson) {
  if (tokenJson == kTapTapFailed) return showPopup("登录失败!");
  // With exceptions turned off, malformed text yields a discarded value. That is not an object, so
  // the test below rejects it.
  const auto answer = nlohmann::json::parse(tokenJson, nullptr, false);
  // The order matters: contains must come before the index, because reading a missing key of a
  // const object is undefined, and the type test must come before get, which would throw.
  const bool usable = answer.is_object() && answer.contains("access_token") && answer["access_token"].is_string() &&
                      answer.contains("mac_key") && answer["mac_key"].is_string();
  if (!usable) return showPopup("登录失败!");
  showLoading(true);
  request("tapTapAuthLogin",
          {{"access_token", answer["access_token"].get<std::string>()}, {"mac_key", answer["mac_key"].get<std::string>()}},
          &LoginScene::onGetTapTapLoginResponse);
}

void LoginScene::onGetTapTapLoginResponse(const Reply& reply) {
  const int code = codeOf(reply);
  const auto& data = dataOf(reply);
  const auto uid = uidOf(data);
  if (code != kSuccess || !uid) {
    showLoading(false);
    return showPopup(code == kSuccess ? PopupText(HttpHelper::kNoAnswer) : PopupText(code));
  }
  userIDCard_ = textOf(data, "card");
  // Has to precede the real-name check, because sessionToken() reads the token back from this
  // last-user record.
  UserDbSingleton().setLastUser(kTapTapAccountPrefix + std::to_string(*uid), *uid, textOf(data, "token"));
  PostCheckTapTapRealNameAuth(*uid);
}

std::string LoginScene::sessionToken() { return UserDbSingleton().userInfoLast().token.value_or(""); }

void LoginScene::PostCheckTapTapRealNameAuth(std::uint32_t uid) {
  // Kept because the real-name form is submitted later, from a callback that no longer has the uid
  // at hand.
  userRealNameUID_ = uid;
  showLoading(true);
  // The account service checks the token of the account it is asked about.
  request("checkTapTapUserAuth", {{"uid", static_cast<long long>(uid)}, {"token", sessionToken()}},
          &LoginScene::onGetCheckTapTapRealNameAuthResponse);
}

// Three outcomes: 200 goes on to the session with the spinner still up, 228 opens the real-name
// form, and any other code is shown as a message.
void LoginScene::onGetCheckTapTapRealNameAuthResponse(const Reply& reply) {
  const int code = codeOf(reply);
  if (code == kSuccess) return bindTcp();
  showLoading(false);
  if (code == kNotRealNamed) return PostTapTapRealNameAuth();
  showPopup(code);
}

void LoginScene::PostTapTapRealNameAuth() {
  // Drops a panel left from an earlier attempt, so at most one real-name form is held at a time.
  closeRealNamePanel();
  layer_real_name_ = std::make_shared<RealNamePanel>(RealNameActions{
      [this](const std::string& name, const std::string& idCard) {
        userRealName_ = name;
        userIDCard_ = idCard;
        showLoading(true);
        request("tapTapUserAuthentication",
                {{"uid", static_cast<long long>(userRealNameUID_)}, {"token", sessionToken()}, {"uname", name}, {"ucard", idCard}},
                &LoginScene::onGetPostTapTapUserRealNameAuthResponse);
      },
      [this] { closeRealNamePanel(); }});
  addChild(layer_real_name_);
}

// Can be called with no panel open. The reset releases this scene's share, and the next check
// creates a new form.
void LoginScene::closeRealNamePanel() {
  if (layer_real_name_) layer_real_name_->close();
  layer_real_name_.reset();
}

void LoginScene::onGetPostTapTapUserRealNameAuthResponse(const Reply& reply) {
  const int code = codeOf(reply);
  if (code == kSuccess) {
    closeRealNamePanel();
    return bindTcp();
  }
  // From here on the attempt has failed. A refused minor loses the form once the popup is
  // answered; after other codes it stays open for correction.
  showLoading(false);
  if (code == kMinorRefused) return showPopup(code, 0, [this](int) { closeRealNamePanel(); });
  showPopup(code);
}

}  // namespace cardduel
