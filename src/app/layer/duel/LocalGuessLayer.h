// The tutorial's toss, on the duel's toss layout: a guide points at one option, the course decides
// the result, a notice explains it and, after a win, a guide picks the order. It sends nothing and
// ends by pushing the start record; the scene closes it.
#pragma once

#include <memory>

#include "app/localbattle/Course.h"
#include "app/utils/Window.h"

namespace cardduel {

class GuideLayer;

class LocalGuessLayer : public Window {
 public:
  explicit LocalGuessLayer(GuessScript data);

  const GuessScript& data() const { return data_; }

 private:
  void clickGuess();
  void showGuessResult();
  void GuessCallBackLoss();
  void GuessCallBackWin();
  void fristOrBackHand();
  void showNotice(const std::string& text, std::function<void()> onTap);
  void removeGuide();
  void pushStart(bool isfirst);

  GuessScript data_;
  std::weak_ptr<GuideLayer> guide_;
};

}  // namespace cardduel
