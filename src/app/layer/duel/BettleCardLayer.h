// The duel's card pop-up: the card's full face with one button per command the referee offers for
// it, spread across the screen. It reports the chosen command and closes; a tap beside its
// buttons closes it too.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "app/battle/DuelCard.h"
#include "app/utils/Window.h"

namespace cardduel {

class BettleCardLayer : public Window {
 public:
  static constexpr float kButtonWidth = 260.0f;

  BettleCardLayer(CardRef card, bool isHideBtn, std::function<void(int command)> onCommand,
                  std::function<void()> onOutside);

  struct Placed {
    int command = 0;
    std::string_view button;
    float x = 0;
  };
  // The places of a card's commands, in command order, with their centres across a layout of
  // `width`; two commands of one button both take a place.
  static std::vector<Placed> placeButtons(int cmdFlag, int position, float width);
  // The guided pop-up of the tutorials: only the commands `answers` accepts report and close; the
  // other buttons only press, and a tap beside the buttons does nothing.
  void guide(std::function<bool(int command)> answers);

 private:
  void showButtons(int cmdFlag);

  CardRef card_;
  std::function<void(int)> onCommand_;
  std::function<void()> onOutside_;
  std::function<bool(int)> answers_;
};

}  // namespace cardduel
