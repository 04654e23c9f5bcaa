// The send-code button's countdown: the button stays disabled and its label counts the seconds
// down, whatever the request's outcome. The countdown lives on the label, so each button has its
// own and a new screen starts with none.
#pragma once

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

}  // namespace cardduel
