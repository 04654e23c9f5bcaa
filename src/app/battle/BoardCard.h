// A card on the duel board, drawn by the shared card thumbnail in its duel look: its face or its
// back, turned sideways in defence, with its attack and defence badges, the attack-ready mark, a
// blink while it is a candidate and a number badge. It shares its record with the field model,
// hands the thumbnail a view of it, and reports the thumbnail's touches to the board.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/battle/CardTouch.h"
#include "app/battle/DuelCard.h"
#include "app/component/CardViewData.h"
#include "engine/ui/Controls.h"

namespace cardduel {

class DuelThumb;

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
  // In a card list: the selection ring stays on, with its selected mark as given.
  void showListRing(bool selected);
  // In a card list: the chosen mark and the ring's selected mark together.
  void setListSelected(bool on);
  // The thumbnail's defence frame, which it shows in a defence position; hidden while the card
  // flies to its zone in defence.
  void setDefenceFrame(bool shown);
  // A monster in defence lies sideways; every other card stands up.
  bool sideways() const;

  void facts(eng::NodeFacts& f) const override;

 private:
  void onThumbTouch(eng::TouchPhase phase, glm::vec2 at, glm::vec2 start);
  // Copies what the thumbnail shows from the record; `cardid` may differ for a reveal.
  void syncView(int cardid);
  void turn();

  CardRef record_;
  int cardbackId_;
  bool inHand_;
  TouchFn onTouch_;
  CardViewRecord view_;
  std::shared_ptr<DuelThumb> thumb_;
  eng::Node* thumbNode_ = nullptr;
  bool blinking_ = false;
  std::optional<bool> listRing_;  // the ring of a card list, and whether it shows selected
  bool defenceFrame_ = true;
  std::vector<eng::Vec2> badgeHomes_;  // where the badges sit on a card standing up
};

}  // namespace cardduel
