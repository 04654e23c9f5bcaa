// The board's handle on the shared card thumbnail in its duel look: the few calls the board makes,
// with the thumbnail's touches passed on as plain values, so that the board's headers need not
// include the thumbnail's.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/component/CardViewData.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace cardduel {

class SmallCardCom;

class DuelThumb {
 public:
  struct Touch {
    eng::TouchPhase phase = eng::TouchPhase::Began;
    float x = 0, y = 0;
    float startX = 0, startY = 0;
  };

  DuelThumb(CardViewRecord view, std::function<void(const Touch&)> onTouch);

  eng::Node::Ptr node() const;
  void setCardFrame(bool isShow);
  void updatePos(std::optional<int> position);
  void updateFigures();
  void setCardAttackState(bool isShow);
  void setNum(std::optional<int> number);
  void setCardBlink(bool on);
  void setSelectPaiDui(bool isShow, bool isSelect);
  void setSelectState(bool isSelect, bool inList = false);

 private:
  std::shared_ptr<SmallCardCom> thumb_;
};

}  // namespace cardduel
