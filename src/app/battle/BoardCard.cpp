#include "app/battle/BoardCard.h"

#include <fmt/format.h>

#include "app/data/CardArtFiles.h"
#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"
#include "engine/action/Action.h"

namespace cardduel {

namespace {

constexpr float kDefenceTurn = 90.0f;
constexpr float kDefenceShrink = 0.72f;
constexpr float kBlinkHalf = 0.45f;
constexpr uint8_t kBlinkLow = 110;
constexpr float kFigureFont = 26.0f;
constexpr eng::Color4B kFigureInk{255, 236, 180, 255};
constexpr eng::Color4B kFigureEdge{20, 14, 6, 255};

// Where the frame puts its parts, on a card of kWidth x kHeight.
constexpr float kArtSide = 121.0f;
constexpr eng::Vec2 kArtCentre{69.0f, 121.0f};
constexpr eng::Vec2 kNameCentre{69.0f, 192.0f};
constexpr eng::Vec2 kDetailCentre{69.0f, 32.0f};

std::string frameImage(const CardEntry& card) {
  if (card.is(TYPE_MONSTER)) return card.is(TYPE_FUSION) ? "frame_fuse.png" : "frame_monster.png";
  return card.is(TYPE_TRAP) ? "frame_trap.png" : "frame_magic.png";
}

void fitInto(eng::ImageView& image, float width, float height) {
  const eng::Size size = image.getContentSize();
  if (size.width > 0 && size.height > 0) image.setScale(std::min(width / size.width, height / size.height));
}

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

  art_ = eng::ImageView::create();
  art_->setAnchorPoint({0.5f, 0.5f});
  art_->setPosition(kArtCentre);
  face_->addChild(art_, 1);
  name_ = eng::Text::create("", "Alibaba-PuHuiTi-Bold.ttf", 15);
  name_->setPosition(kNameCentre);
  name_->setTextColor({242, 236, 220, 255});
  face_->addChild(name_, 2);
  detail_ = eng::Text::create("", "Alibaba-PuHuiTi-Bold.ttf", 20);
  detail_->setPosition(kDetailCentre);
  detail_->setTextColor({251, 233, 180, 255});
  face_->addChild(detail_, 2);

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
  art_->setVisible(!back);
  name_->setVisible(!back);
  detail_->setVisible(!back);
  face_->loadTexture(back ? backImage(cardbackId_) : frameImage(*entry));
  // The frame's parts are laid out on the card's own size, so the frame is drawn at that size.
  const eng::Size size = face_->getContentSize();
  const float scale = size.width > 0 ? kWidth / size.width : 1.0f;
  face_->setScale(scale);
  const float inverse = 1.0f / scale;
  if (!back) {
    art_->loadTexture(cardFaceImage(entry->originalid));
    fitInto(*art_, kArtSide * inverse, kArtSide * inverse);
    art_->setPosition(kArtCentre * inverse);
    name_->setString(entry->name);
    name_->setScale(inverse);
    name_->setPosition(kNameCentre * inverse);
    detail_->setString(entry->is(TYPE_MONSTER) ? fmt::format("{}/{}", entry->atk, entry->def) : "");
    detail_->setScale(inverse);
    detail_->setPosition(kDetailCentre * inverse);
  }
  const bool monster = entry && entry->is(TYPE_MONSTER);
  const bool onField = record_->location == LOCATION_MZONE;
  if (!back && monster && onField) {
    // Until the referee reports the card's values, it shows those of the catalogue.
    const bool reported = record_->attack != 0 || record_->defense != 0;
    figures_->setString(fmt::format("{}/{}", reported ? record_->attack : entry->atk,
                                    reported ? record_->defense : entry->def));
  } else {
    figures_->setString("");
  }
}

void BoardCard::refresh() {
  drawFace(record_->id);
  // A monster on the field, or a card shown on its own (a position to choose), lies sideways in defence.
  const bool upright = inHand_ || (record_->location != LOCATION_MZONE && record_->location != 0);
  const bool defence = !upright && (record_->position & POS_DEFENSE) != 0;
  face_->setRotation(defence ? kDefenceTurn : 0.0f);
  // Turned sideways, the card still fits its seat.
  face_->setScale(face_->getScale() * (defence ? kDefenceShrink : 1.0f));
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
