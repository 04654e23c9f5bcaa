// The screens the benchmarks measure, set up without a server: a duel board filled by scripted
// duel messages, and the card catalogue.
#pragma once

#include <functional>

namespace bench {

// Enters the duel scene on a scripted link and plays an opening that fills every zone of both
// sides, then lets the moves finish.
void showFullDuelBoard();

// One scroll step of a list, run before each frame.
using ScrollStep = std::function<void()>;
// Opens the card catalogue with its cards; empty when the game has no such screen.
ScrollStep showCatalogue();

// Back to an empty scene, with the duel link cleared.
void leaveScreens();

}  // namespace bench
