// The password-reset panel: phone number, SMS code and the new password twice. It checks its
// form; the screen sends. Its boxes keep what was typed while the screen lives.
#pragma once

#include <functional>

#include "app/layer/login/LoginForms.h"
#include "app/utils/Window.h"

namespace cardduel {

struct ResetActions {
  std::function<void(const std::string& phone)> sendCode;
  std::function<void(const login_forms::PasswordReset&)> submit;
  std::function<void()> back;
};

class ResetPanel : public Window {
 public:
  static constexpr const char* kLayout = "ui/LoginScene/layer_forget.csb";
  explicit ResetPanel(ResetActions actions);
  login_forms::PasswordReset form() const;

 private:
  std::string textOf(const char* box) const;
  ResetActions actions_;
};

}  // namespace cardduel
