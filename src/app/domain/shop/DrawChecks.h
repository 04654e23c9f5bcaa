// The draw shop's own checks before it asks the server: which balance pays a draw and whether it
// suffices, a theme that has ended, and the gold draw's free draws.
#pragma once

#include <optional>
#include <string>

namespace cardduel {

// The pools' figures of the last draw-argument reply; the times are seconds and count down.
struct DrawArguments {
  int goldPrice = 0;
  int freeLeft = 0;
  int freeTotal = 0;
  int goldCooldown = 0;
  int packPrice = 0;
  int themePackPrice = 0;
  int themePackLeft = 0;
  int boxPrice = 0;
  int boxLeft = 0;
};

// A free gold draw needs the cooldown to have run out and a free draw left; otherwise it is paid.
bool goldDrawIsFree(const DrawArguments& args);

// The refusal text, or none when the request may go. A balance equal to the price is enough.
std::optional<std::string> goldDrawRefusal(const DrawArguments& args, int gold);
std::optional<std::string> permanentPackRefusal(const DrawArguments& args, int diamonds, bool openAtOnce);
// The theme pack and the theme box: an ended theme refuses before the price is looked at.
std::optional<std::string> themeRefusal(int secondsLeft, int price, int diamonds);

}  // namespace cardduel
