#include "app/layer/login/SmsCooldown.h"

#include "engine/ui/Controls.h"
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

}  // namespace cardduel
