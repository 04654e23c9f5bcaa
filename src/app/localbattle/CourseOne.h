// Course 1, the basic course: summon, attack a monster, equip a spell and win by a direct attack.
#pragma once

#include "app/localbattle/Course.h"

namespace cardduel {

inline constexpr int kCourseOne = 1;

// The player loses the toss and goes second.
GuessScript courseOneGuess();
// The beats after the opening hands are dealt, the rival going first.
course::Script courseOneScript();

}  // namespace cardduel
