// The duel's card pop-up: the card large, with one button per command the referee offers for it.
// It reports the chosen command and closes; a tap beside its buttons closes it too.
#pragma once

#include <functional>

#include "app/battle/DuelCard.h"
#include "app/utils/Window.h"

namespace cardduel {

class BettleCardLayer : public Window {
 public:
  BettleCardLayer(CardRef card, bool hideButtons, std::function<void(int command)> onCommand,
                  std::function<void()> onOutside);

  // The guided pop-up of the tutorials: only the commands `answers` accepts report and close; the
  // other buttons only press, and a tap beside the buttons does nothing.
  void guide(std::function<bool(int command)> answers);

 private:
  void addButtons(int cmdFlag);

  CardRef card_;
  std::function<void(int)> onCommand_;
  std::function<void()> onOutside_;
  std::function<bool(int)> answers_;
};

}  // namespace cardduel
