// The registration panel: phone number, SMS code, the password twice, the legal name and the
// ID-card number. It checks its form; the screen sends. Its boxes keep what was typed while the
// screen lives.
#pragma once

#include <functional>

#include "app/layer/login/LoginForms.h"
#include "app/utils/Window.h"

namespace cardduel {

struct RegisterActions {
  std::function<void(const std::string& phone)> sendCode;
  std::function<void(const login_forms::Registration&)> submit;
  std::function<void()> back;
};

class RegisterPanel : public Window {
 public:
  static constexpr const char* kLayout = "ui/LoginScene/layer_regist.csb";
  explicit RegisterPanel(RegisterActions actions);
  login_forms::Registration form() const;

 private:
  std::string textOf(const char* box) const;
  RegisterActions actions_;
};

}  // namespace cardduel
