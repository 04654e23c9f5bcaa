#include "app/battle/BoardCard.h"

#include <fmt/format.h>

#include "app/data/CardArtFiles.h"
#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"
#include "engine/action/Action.h"

namespace cardduel {

namespace {

constexpr float kDefenceTurn = 90.0f;
constexpr float kBlinkHalf = 0.45f;
constexpr uint8_t kBlinkLow = 110;
constexpr float kFigureFont = 26.0f;
constexpr eng::Color4B kFigureInk{255, 236, 180, 255};
constexpr eng::Color4B kFigureEdge{20, 14, 6, 255};

std::string backImage(int cardbackId) {
  return fmt::format("cardback_{}.png", cardbackId >= 1 && cardbackId <= 4 ? cardbackId : 1);
}

}  // namespace

BoardCard::BoardCard(CardRef record, int cardbackId, bool inHand)
    : record_(std::move(record)), cardbackId_(cardbackId), inHand_(inHand) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({kWidth, kHeight});
  setTouchEnabled(true);
  setSwallowTouches(true);

  selectMark_ = eng::ImageView::create("seat_field_self.png");
  selectMark_->setAnchorPoint({0.5f, 0.5f});
  selectMark_->setPosition(kWidth / 2, kHeight / 2);
  selectMark_->setScale(1.08f);
  selectMark_->setVisible(false);
  addChild(selectMark_, 0);

  face_ = eng::ImageView::create(backImage(cardbackId_));
  face_->setAnchorPoint({0.5f, 0.5f});
  face_->setPosition(kWidth / 2, kHeight / 2);
  addChild(face_, 1);

  figures_ = eng::Text::create("", "Alibaba-PuHuiTi-Bold.ttf", kFigureFont);
  figures_->setAnchorPoint({0.5f, 1.0f});
  figures_->setPosition(kWidth / 2, -4);
  figures_->setTextColor(kFigureInk);
  figures_->enableOutline(kFigureEdge, 3);
  addChild(figures_, 2);

  attackMark_ = eng::ImageView::create("img_flow_sel.png");
  attackMark_->setAnchorPoint({0.5f, 0.5f});
  attackMark_->setPosition(kWidth / 2, kHeight + 16);
  attackMark_->setVisible(false);
  addChild(attackMark_, 3);

  num_ = eng::Text::create("", "Alibaba-PuHuiTi-Bold.ttf", 40);
  num_->setPosition(kWidth / 2, kHeight / 2);
  num_->enableOutline(kFigureEdge, 4);
  num_->setVisible(false);
  addChild(num_, 4);

  addTouchEventListener([this](eng::Widget*, eng::TouchEventType type) { onTouchEvent(type); });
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

bool BoardCard::showsBack(int cardid) const {
  if (cardid == 0) return true;
  return !inHand_ && (record_->position & POS_FACEDOWN) != 0;
}

void BoardCard::drawFace(int cardid) {
  const CardEntry* entry = cardid > 0 ? cardTables().card(cardid) : nullptr;
  // A card outside the catalogue shows its back rather than a missing picture.
  const bool back = showsBack(cardid) || !entry;
  face_->loadTexture(back ? backImage(cardbackId_) : cardFaceImage(entry->originalid));
  const eng::Size size = face_->getContentSize();
  if (size.width > 0 && size.height > 0) face_->setScale(std::min(kWidth / size.width, kHeight / size.height));
  const bool monster = entry && entry->is(TYPE_MONSTER);
  const bool onField = record_->location == LOCATION_MZONE;
  if (!back && monster && onField) {
    figures_->setString(fmt::format("{}/{}", record_->attack, record_->defense));
  } else {
    figures_->setString("");
  }
}

void BoardCard::refresh() {
  drawFace(record_->id);
  const bool defence = !inHand_ && record_->location == LOCATION_MZONE && (record_->position & POS_DEFENSE) != 0;
  face_->setRotation(defence ? kDefenceTurn : 0.0f);
  setBlink(record_->isTwinkle);
}

void BoardCard::showFace(int cardid) { drawFace(cardid); }

void BoardCard::setAttackMark(bool on) {
  attackMark_->stopAllActions();
  attackMark_->setVisible(on);
  if (on)
    attackMark_->runAction(eng::repeatForever(
        eng::sequence({eng::moveBy(0.4f, {0, 10}), eng::moveBy(0.4f, {0, -10})})));
  else
    attackMark_->setPosition(kWidth / 2, kHeight + 16);
}

void BoardCard::setNum(int num) {
  num_->setVisible(num > 0);
  num_->setString(num > 0 ? std::to_string(num) : "");
}

void BoardCard::setBlink(bool on) {
  if (on == blinking_) return;
  blinking_ = on;
  if (blink_) face_->stopAction(blink_);
  blink_ = 0;
  face_->setOpacity(255);
  selectMark_->setVisible(on);
  if (on)
    blink_ = face_->runAction(eng::repeatForever(
        eng::sequence({eng::fadeTo(kBlinkHalf, kBlinkLow), eng::fadeTo(kBlinkHalf, 255)})));
}

void BoardCard::setSelectMark(bool on) { selectMark_->setVisible(on || blinking_); }

void BoardCard::onTouchEvent(eng::TouchEventType type) {
  if (!onTouch_) return;
  CardTouch touch;
  switch (type) {
    case eng::TouchEventType::Began: touch.phase = TouchPhase::began; break;
    case eng::TouchEventType::Moved: touch.phase = TouchPhase::moved; break;
    case eng::TouchEventType::Ended: touch.phase = TouchPhase::ended; break;
    case eng::TouchEventType::Canceled: touch.phase = TouchPhase::cancelled; break;
  }
  touch.at = getTouchMovePosition();
  touch.start = getTouchBeganPosition();
  auto keep = std::static_pointer_cast<BoardCard>(shared_from_this());
  onTouch_(*this, touch);
}

void BoardCard::facts(eng::NodeFacts& f) const {
  eng::Widget::facts(f);
  f.card = record_->id;
}

}  // namespace cardduel
