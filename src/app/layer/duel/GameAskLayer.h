// The duel's yes/no question, with a countdown when the referee gives one. It answers through its
// callback and then closes; a time-out only reports, and the opener closes the box.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/battle/PromptCountdown.h"
#include "app/utils/Window.h"

namespace cardduel {

class GameAskLayer : public Window {
 public:
  GameAskLayer(std::string title, std::function<void(bool yes)> callback, std::optional<int> time,
               std::function<void()> callbackTime);

  // The guided box of the tutorials: the time stands still and "no" leaves the box open; with a
  // text, a guide over the box lets only a copy of the confirm button through.
  void guide(std::optional<std::string> text);

 private:
  void answer(bool yes);
  void tick();

  std::function<void(bool)> callback_;
  std::function<void()> callbackTime_;
  std::optional<PromptCountdown> countdown_;
  eng::Text* timeLabel_ = nullptr;
  eng::TimerHandle ticker_ = 0;
  bool guided_ = false;
};

// The pulse of a countdown label on every tick.
void pulseCountdown(eng::Node& label);

// A list prompt's countdown of `ms` on `label`, ticking on `owner`: the seconds shown at once, then
// once a second with a pulse, until the tick that ends it stops the timer and calls `onEnd`.
// Gives the timer's handle.
eng::TimerHandle runListCountdown(eng::Node& owner, eng::Text& label, int ms, std::function<void()> onEnd);

}  // namespace cardduel
