// The rock-paper-scissors toss that decides who moves first. It covers the board until the duel
// starts; the player picks within 5 s or gets a random hand, and the winner picks the order. It
// knows no connection: its picks go out through the callbacks it is given.
#pragma once

#include <functional>

#include "app/utils/Window.h"

namespace dlxduel_pb {
class RspSTOCHandResultPB;
}

namespace cardduel {

class GuessLayer : public Window {
 public:
  // Hand values: 1 scissors, 2 rock, 3 paper. Results: 2 draw, 1 won, 0 lost.
  static constexpr int kScissors = 1;
  static constexpr int kRock = 2;
  static constexpr int kPaper = 3;

  struct Callbacks {
    std::function<void(int guess)> onPick;
    std::function<void(bool first)> onOrder;
  };

  // A resumed duel starts with no countdown and sends no pick until a draw asks for one.
  GuessLayer(bool restored, Callbacks callbacks);

  void showGuessResult(const dlxduel_pb::RspSTOCHandResultPB& result);

 private:
  void startPick();
  void choose(int hand);
  void sendPick();
  void startPrompt(std::string text);
  void showOrderChoice();
  eng::Button* button(int hand) const;

  Callbacks callbacks_;
  bool clickEnable_ = false;
  int chosen_ = 0;
  int ticks_ = 0;
  eng::TimerHandle countdown_ = 0;
  eng::TimerHandle prompt_ = 0;
  std::string promptText_;
};

// Both hands of a toss on the toss layout: the player's pick and the rival's, fully shown.
void showGuessHands(Window& layer, int mine, int theirs);
// The bar of the three hands, laid at the foot of a toss layout.
void addGuessHandBar(Window& layer);
// The option button of a hand on the toss layout.
std::string guessButtonName(int hand);

}  // namespace cardduel
