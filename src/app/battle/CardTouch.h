// One touch on a duel card as the card views report it.
#pragma once

#include <glm/vec2.hpp>

namespace cardduel {

enum class TouchPhase { began, moved, ended, cancelled };

struct CardTouch {
  TouchPhase phase = TouchPhase::ended;
  glm::vec2 at{0.0f};
  glm::vec2 start{0.0f};
};

}  // namespace cardduel
