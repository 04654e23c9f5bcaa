// The send-code button's countdown: the button stays disabled and its label counts the seconds
// down, whatever the request's outcome. The countdown lives on the label, so each button has its
// own and a new screen starts with none.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Widget;
class Text;
}  // namespace eng

namespace cardduel {

inline constexpr int kSmsCooldownSeconds = 60;

// The label's text for a count: the seconds followed by "秒".
std::string cooldownText(int seconds);

void StartCoolDownTime(eng::Widget* button, eng::Node* textImg, eng::Text* txtCooldown,
                       int seconds = kSmsCooldownSeconds);

class Window;

// Binds a panel's send-code button: a phone number that fails the check shows its box and sends
// nothing; otherwise the countdown starts and `send` gets the number.
void bindSendCodeButton(Window& panel, const char* button, const char* phoneBox,
                        std::function<void(const std::string&)> send);

}  // namespace cardduel
