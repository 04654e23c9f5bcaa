// Course 2, the chain course: set a trap and chain it against an attack, attack directly, use a
// monster's graveyard effect to fetch a card from the deck, and win with the fetched monster.
#pragma once

#include <functional>
#include <string>

#include "app/localbattle/Course.h"

namespace cardduel {

inline constexpr int kCourseTwo = 2;

// The player wins the toss and is guided to go first.
GuessScript courseTwoGuess();
// The beats after the opening hands are dealt, the player going first. Some texts name a card.
course::Script courseTwoScript(const std::function<std::string(int cardid)>& cardName);

}  // namespace cardduel
