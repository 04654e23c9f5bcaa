// The login screen: phone login, registration, password reset and the TapTap login over the
// account service, then the game-server session: set-process, user login, the first-time setup
// and the preload of twelve requests, after which the hub opens. Every way back to the start of
// play enters a fresh one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/layer/login/LoginForms.h"
#include "app/layer/login/PreloadQueue.h"
#include "app/utils/socket/HttpHelper.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/scene/Scene.h"

namespace cardduel {

class AccountPanel;
class InviterPanel;
class LoadingLayer;
class NicknamePanel;
class RealNamePanel;
class RegisterPanel;
class ResetPanel;
class Window;
struct PhoneLogin;

class LoginScene : public eng::Scene {
 public:
  LoginScene();
  ~LoginScene() override;

  void onEnter() override;
  void onExit() override;

  // Binds the game-server session for the account the service just accepted.
  void bindTcp();

 private:
  using Reply = nlohmann::json;
  using ReplyHandler = void (LoginScene::*)(const Reply&);

  template <class P>
  std::shared_ptr<P> addPanel(std::shared_ptr<P> panel, bool shown);
  void request(const std::string& path, const std::vector<HttpParam>& params, ReplyHandler handler);

  // Account panel and phone login.
  void sendLoginCode(const std::string& phone);
  void onGetCodeHttpResponseReg(const Reply& reply);
  void login(const PhoneLogin& form);
  void onLoginHttpResponse(const Reply& reply);
  void initWebView(const std::string& url);
  void showAccountPanel();

  // Registration and reset.
  void switchRegist();
  void switchForget();
  void sendRegistrationCode(const std::string& phone);
  void onRegistrationCodeReply(const Reply& reply);
  void submitRegistration(const login_forms::Registration& form);
  void onGetCodeHttpResponseRealReg(const Reply& reply);
  void sendResetCode(const std::string& phone);
  void submitReset(const login_forms::PasswordReset& form);
  void onGetCodeHttpResponseForgetPasswd(const Reply& reply);

  // TapTap.
  void TapTapLogin();
  void LoginCallBack(const std::string& tokenJson);
  void onGetTapTapLoginResponse(const Reply& reply);
  void PostCheckTapTapRealNameAuth(std::uint32_t uid);
  void onGetCheckTapTapRealNameAuthResponse(const Reply& reply);
  void PostTapTapRealNameAuth();
  // The token of the account this screen has just logged in, which the account service asks for.
  static std::string sessionToken();
  void onGetPostTapTapUserRealNameAuthResponse(const Reply& reply);
  void closeRealNamePanel();

  // Session binding, first-time setup and preload.
  void onConnected();
  void onContent(const cardduel::Reply& content);
  void onSetProcess(int result);
  void onUserLogin(int result, int fillInfo, int battleStatus);
  void onUserCreate(int result);
  void onInviteBind(int result);
  void createCharacter(const std::string& name, int avatarId);
  void bindInviter(std::uint32_t uid);
  void hideAccountPanels();
  void startPreload();
  void preloadStep();
  void SyncLoadingBar(pbc::MessageId cmdid);
  void enterHub();

  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
  std::shared_ptr<AccountPanel> layer_login_;
  std::shared_ptr<NicknamePanel> layer_nickimg_;
  std::shared_ptr<RegisterPanel> layer_regist_;
  std::shared_ptr<ResetPanel> layer_forget_;
  std::shared_ptr<InviterPanel> layer_registinvite_;
  std::shared_ptr<RealNamePanel> layer_real_name_;
  std::shared_ptr<LoadingLayer> loadingLayer_;

  std::string userIDCard_ = "0";
  std::string guseraccount_;
  std::optional<NewAccount> newUser_;
  std::uint32_t userRealNameUID_ = 0;
  std::string userRealName_;
  PreloadQueue queue_;
  bool connectionLost_ = false;
  // The registration's code request shows no spinner; a registration sent meanwhile waits for
  // its reply, so that each reply reaches the handler of its own request.
  bool registrationCodePending_ = false;
  std::function<void()> afterRegistrationCode_;
};

}  // namespace cardduel
