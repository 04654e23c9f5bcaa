// A card on the duel board: its face or its back, turned sideways in defence, with its attack and
// defence figures, the attack-ready mark, a blink while it is a candidate and a number badge. It
// shares its record with the field model and reports its touches to the board.
#pragma once

#include <functional>
#include <memory>

#include "app/battle/CardTouch.h"
#include "app/battle/DuelCard.h"
#include "engine/ui/Controls.h"

namespace cardduel {

class BoardCard : public eng::Widget {
 public:
  static constexpr float kWidth = 138.0f;
  static constexpr float kHeight = 206.0f;

  using TouchFn = std::function<void(BoardCard&, const CardTouch&)>;

  BoardCard(CardRef record, int cardbackId, bool inHand);
  static std::shared_ptr<BoardCard> create(CardRef record, int cardbackId, bool inHand) {
    return std::make_shared<BoardCard>(std::move(record), cardbackId, inHand);
  }

  const CardRef& record() const { return record_; }
  void setRecord(CardRef record);
  void setInHand(bool inHand);
  void setOnTouch(TouchFn fn) { onTouch_ = std::move(fn); }

  // Redraws face, position, figures and blink from the record.
  void refresh();
  // Shows another card id for a while without changing the record.
  void showFace(int cardid);
  void setAttackMark(bool on);
  void setNum(int num);  // 0 hides the badge
  void setBlink(bool on);
  void setSelectMark(bool on);

  void facts(eng::NodeFacts& f) const override;

 private:
  void onTouchEvent(eng::TouchEventType type);
  bool showsBack(int cardid) const;
  void drawFace(int cardid);

  CardRef record_;
  int cardbackId_;
  bool inHand_;
  TouchFn onTouch_;
  std::shared_ptr<eng::ImageView> face_;  // the back, or the frame of the face
  std::shared_ptr<eng::ImageView> art_;
  std::shared_ptr<eng::Text> name_;
  std::shared_ptr<eng::Text> detail_;
  std::shared_ptr<eng::Text> figures_;
  std::shared_ptr<eng::ImageView> attackMark_;
  std::shared_ptr<eng::Text> num_;
  std::shared_ptr<eng::ImageView> selectMark_;
  eng::ActionHandle blink_ = 0;
  bool blinking_ = false;
};

}  // namespace cardduel
