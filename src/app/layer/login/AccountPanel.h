// The login screen's account panel: phone number with password or SMS code, the remembered phone
// number, the remember and consent boxes, the agreement links, the age notice and the ways on to
// registration, password reset and the TapTap login. It checks its form; the screen sends.
#pragma once

#include <functional>
#include <string>

#include "app/layer/login/LoginForms.h"
#include "app/utils/Window.h"

namespace eng {
class CheckBox;
class EditBox;
class Widget;
}  // namespace eng

namespace cardduel {

// Hears the address of an agreement page to open over the screen (phones only).
inline const Event<std::string> kInitWebViewEvent{"initwebview"};

struct PhoneLogin {
  login_forms::LoginMode mode = login_forms::LoginMode::Password;
  std::string phone;
  std::string secret;  // the password or the SMS code, by mode
};

struct AccountActions {
  std::function<void(const std::string& phone)> sendCode;
  std::function<void(const PhoneLogin&)> login;
  std::function<void()> openRegistration;
  std::function<void()> openReset;
  std::function<void()> tapTap;
};

class AccountPanel : public Window {
 public:
  static constexpr const char* kLayout = "ui/LoginScene/layer_login.csb";
  static constexpr const char* kRememberedPhoneKey = "rememberuserGuser";
  static constexpr const char* kRememberedPasswordKey = "rememberuserGpass";
  static constexpr const char* kRememberBoxKey = "rememberusercheck";
  static constexpr const char* kUidKey = "GUUID";

  explicit AccountPanel(AccountActions actions);

  login_forms::LoginMode mode() const { return mode_; }
  std::string phone() const;

  // What a successful phone login leaves on the device: the phone number and never a password.
  static void rememberLogin(const std::string& phone, long long uid);

 private:
  void initui();
  void addAgreementLinks();
  void wireButtons();
  void switchMode();
  void sendCode();
  void login();

  AccountActions actions_;
  eng::EditBox* txtUserName_;
  eng::EditBox* txtPass_;
  eng::EditBox* txtcode_;
  eng::CheckBox* privatecheck_;
  eng::CheckBox* rempasscheck_;
  eng::Widget* btncode_;
  eng::Node* imgDikuang_;
  login_forms::LoginMode mode_ = login_forms::LoginMode::Password;
};

}  // namespace cardduel
