#include "app/battle/BoardCard.h"

#include <array>
#include <string_view>

#include "app/battle/DuelThumb.h"
#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"

namespace cardduel {

namespace {

constexpr float kDefenceTurn = 90.0f;
constexpr float kDefenceShrink = 0.72f;

// A card in defence lies sideways, but its attack and defence badges stay level and below it, side
// by side, rather than turning with it onto the neighbouring seat.
constexpr std::array<std::string_view, 2> kBadges{"img_gongji", "img_famgyu"};
constexpr float kBadgeSpread = 37.0f;  // each badge's centre from the card's middle, on the board
constexpr float kBadgeBelow = 18.0f;   // as far below the card's edge as on a card standing up

// Where a badge goes in the card's own frame so that, turned with the card, it lands at `offset`
// from the middle of the sideways card.
eng::Vec2 badgeSeat(eng::Vec2 offset) {
  const eng::Vec2 unscaled{offset.x / kDefenceShrink, offset.y / kDefenceShrink};
  // The card turns clockwise by a quarter: the frame's (x, y) shows at (y, -x).
  return {BoardCard::kWidth / 2 - unscaled.y, BoardCard::kHeight / 2 + unscaled.x};
}

TouchPhase phaseOf(eng::TouchPhase phase) {
  switch (phase) {
    case eng::TouchPhase::Began: return TouchPhase::began;
    case eng::TouchPhase::Moved: return TouchPhase::moved;
    case eng::TouchPhase::Ended: return TouchPhase::ended;
    case eng::TouchPhase::Cancelled: return TouchPhase::cancelled;
  }
  return TouchPhase::cancelled;
}

}  // namespace

BoardCard::BoardCard(CardRef record, int cardbackId, bool inHand)
    : record_(std::move(record)), cardbackId_(cardbackId), inHand_(inHand), view_(std::make_shared<CardViewData>()) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({kWidth, kHeight});
  view_->from = CardSource::BattleScene;
  view_->cardbackId = cardbackId_;
  view_->isShowLimit = true;
  syncView(record_->id);
  thumb_ = std::make_shared<DuelThumb>(view_, [this](const DuelThumb::Touch& t) {
    onThumbTouch(t.phase, {t.x, t.y}, {t.startX, t.startY});
  });
  auto node = thumb_->node();
  node->setPosition(kWidth / 2, kHeight / 2);
  addChild(node);
  thumbNode_ = node.get();
  refresh();
}

void BoardCard::setRecord(CardRef record) {
  if (record) record_ = std::move(record);
  refresh();
}

void BoardCard::setInHand(bool inHand) {
  inHand_ = inHand;
  refresh();
}

void BoardCard::syncView(int cardid) {
  // A card outside the catalogue shows its back rather than a missing picture.
  const bool known = cardid > 0 && cardTables().card(cardid) != nullptr;
  view_->id = known ? cardid : 0;
  view_->location = inHand_ ? LOCATION_HAND : record_->location;
  view_->position = inHand_ ? POS_FACEUP_ATTACK : record_->position;
  if (!inHand_ && !known)
    view_->position = (record_->position & POS_DEFENSE) != 0 ? POS_FACEDOWN_DEFENSE : POS_FACEDOWN_ATTACK;
  view_->playerid = record_->playerid;
  view_->seq = record_->seq;
  view_->cmdFlag = record_->cmdFlag;
  view_->attribute = record_->attribute;
  view_->race = record_->race;
  // Until the referee reports the card's values, the badges show those of the catalogue.
  const bool reported = record_->attack != 0 || record_->defense != 0;
  view_->attack = reported ? std::optional<int>(record_->attack) : std::nullopt;
  view_->defense = reported ? std::optional<int>(record_->defense) : std::nullopt;
}

void BoardCard::refresh() {
  syncView(record_->id);
  thumb_->setCardFrame(defenceFrame_);
  thumb_->updatePos(view_->position);
  thumb_->updateFigures();
  turn();
  setBlink(record_->isTwinkle);
}

// A monster on the field, or a card shown on its own (a position to choose), lies sideways in defence.
bool BoardCard::sideways() const {
  const bool upright = inHand_ || (record_->location != LOCATION_MZONE && record_->location != 0);
  return !upright && (record_->position & POS_DEFENSE) != 0;
}

void BoardCard::turn() {
  const bool defence = sideways();
  thumbNode_->setRotation(defence ? kDefenceTurn : 0.0f);
  thumbNode_->setScale(defence ? kDefenceShrink : 1.0f);
  const float below = -(kWidth / 2 + kBadgeBelow) * kDefenceShrink;
  for (std::size_t i = 0; i < kBadges.size(); ++i) {
    eng::Node* badge = thumbNode_->findNode(kBadges[i]);
    if (!badge) continue;
    if (badgeHomes_.size() < kBadges.size()) badgeHomes_.push_back(badge->getPosition());
    const float side = i == 0 ? -kBadgeSpread : kBadgeSpread;
    badge->setPosition(defence ? badgeSeat({side, below}) : badgeHomes_[i]);
    badge->setRotation(defence ? -kDefenceTurn : 0.0f);
  }
}

void BoardCard::showFace(int cardid) {
  syncView(cardid);
  view_->position = POS_FACEUP_ATTACK;
  thumb_->updatePos(view_->position);
}

void BoardCard::setDefenceFrame(bool shown) {
  defenceFrame_ = shown;
  thumb_->setCardFrame(shown);
  thumb_->updatePos(view_->position);
}

void BoardCard::setAttackMark(bool on) { thumb_->setCardAttackState(on); }

void BoardCard::setNum(int num) { thumb_->setNum(num > 0 ? std::optional<int>(num) : std::nullopt); }

void BoardCard::setBlink(bool on) {
  blinking_ = on;
  thumb_->setCardBlink(on);
  if (listRing_) thumb_->setSelectPaiDui(true, *listRing_);
  else thumb_->setSelectPaiDui(on, false);
}

void BoardCard::setSelectMark(bool on) { thumb_->setSelectState(on); }

void BoardCard::showListRing(bool selected) {
  listRing_ = selected;
  thumb_->setSelectPaiDui(true, selected);
}

void BoardCard::setListSelected(bool on) {
  if (listRing_) listRing_ = on;
  thumb_->setSelectState(on, true);
}

void BoardCard::onThumbTouch(eng::TouchPhase phase, glm::vec2 at, glm::vec2 start) {
  if (!onTouch_) return;
  CardTouch touch;
  touch.phase = phaseOf(phase);
  touch.at = at;
  touch.start = start;
  auto keep = std::static_pointer_cast<BoardCard>(shared_from_this());
  onTouch_(*this, touch);
}

void BoardCard::facts(eng::NodeFacts& f) const {
  eng::Widget::facts(f);
  f.card = record_->id;
}

}  // namespace cardduel
