#include "app/layer/login/SmsCooldown.h"

#include "app/layer/login/LoginForms.h"
#include "app/utils/Popups.h"
#include "app/utils/Window.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace cardduel {

namespace {
constexpr float kTick = 1;
}  // namespace

std::string cooldownText(int seconds) { return std::to_string(seconds) + "秒"; }

void StartCoolDownTime(eng::Widget* button, eng::Node* textImg, eng::Text* txtCooldown, int seconds) {
  // The label holds the countdown and has no other timer: a restart replaces the running one.
  txtCooldown->unscheduleAll();
  txtCooldown->setVisible(true);
  txtCooldown->setString(cooldownText(seconds));
  textImg->setVisible(false);
  button->setEnabled(false);
  auto left = std::make_shared<int>(seconds);
  // The label is the button's child and owns the timer, so both nodes outlive every tick.
  txtCooldown->schedule(
      [left, button, textImg, txtCooldown](float) {
        if (--*left > 0) return txtCooldown->setString(cooldownText(*left));
        txtCooldown->setString("");
        txtCooldown->setVisible(false);
        textImg->setVisible(true);
        button->setEnabled(true);
        txtCooldown->unscheduleAll();
      },
      kTick);
}

void bindSendCodeButton(Window& panel, const char* button, const char* phoneBox,
                        std::function<void(const std::string&)> send) {
  panel.onTap(button, [&panel, button, phoneBox, send = std::move(send)] {
    const std::string phone = panel.find<eng::EditBox>(phoneBox)->getText();
    if (auto refusal = login_forms::checkSendCode(phone)) return showPopup(*refusal);
    auto* widget = panel.find<eng::Widget>(button);
    StartCoolDownTime(widget, panel.findIn(widget, "text_img"), panel.findIn<eng::Text>(widget, "txt_cooldown"));
    if (send) send(phone);
  });
}

}  // namespace cardduel
