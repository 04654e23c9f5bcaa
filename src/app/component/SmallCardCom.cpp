/*
 * Draws one card from a record and reports touches on it through the callback. The constructor
 * fixes the look and finds that look's nodes; initUI then stores the record, a prepare step writes
 * isShowBack into it, and setCardImg reads that flag to draw the face, the back or the
 * add-capacity tile. Later updates change the record or the marks around the card, and updatePos
 * decides the flag afresh before redrawing. Node pointers of the look not chosen stay null, so
 * methods test duel_ or the pointer before using them.
 */
#include "app/component/SmallCardCom.h"

#include <cmath>
#include <stdexcept>

#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"
#include "app/utils/Window.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

namespace cardduel {
namespace {

constexpr const char* kDuelLayout = "battleCard.csb";
constexpr const char* kListLayout = "smallCard.csb";
constexpr const char* kTileImage = "img_addCapacity.png";
constexpr const char* kTargetImage = "ani/target_star.png";
constexpr float kDuelFaceScale = 0.198f;
constexpr float kListFaceScaleX = 0.308f;
constexpr float kListFaceScaleY = 0.307f;
constexpr float kMoveSlop = 10;  // a duel-look finger must move further than this to report a move
constexpr float kBlinkSeconds = 1;
constexpr int kBlinksPerSecond = 3;
constexpr float kArrowSmall = 0.9f;
constexpr float kArrowLarge = 1.0f;
constexpr float kArrowHalfPulse = 0.5f;
constexpr float kTargetSeconds = 0.5f;
constexpr float kTargetScale = 3;
constexpr int kTargetZ = 100;
constexpr const char* kUnknownStatText = "?";

// Text colours for a stat above, equal to or below the value printed on the card.
struct BadgeColours {
  eng::Color4B higher, equal, lower;
};
constexpr BadgeColours kAtkColours{{84, 255, 0, 255}, {255, 198, 0, 255}, {255, 0, 0, 255}};
constexpr BadgeColours kDefColours{{48, 255, 243, 255}, {0, 198, 255, 255}, {255, 0, 0, 255}};

std::string cardBackImage(int cardbackId) { return "cardback_" + std::to_string(cardbackId) + ".png"; }

}  // namespace

// Throws both when the node is absent and when it has another type, so the pointers found at
// construction can be used later without a null check.
template <class T>
T* SmallCardCom::need(std::string_view name) const {
  auto* node = dynamic_cast<T*>(root_->findNode(name));
  if (!node) throw std::logic_error(root_->getLayoutName() + " has no node " + std::string(name));
  return node;
}

// A null record gives the list look. duel_, root_ and holder_ must stay declared in that order in
// the class, since each initialiser uses the one before; the record is moved away only in the last
// statement, after the look has been read from it.
SmallCardCom::SmallCardCom(CardViewRecord record, CardViewCallback callback)
    : duel_(record && record->from == CardSource::BattleScene),
      root_(eng::layout::load(duel_ ? kDuelLayout : kListLayout)),
      holder_(need("bcLoader")) {
  setContentSize(root_->getContentSize());
  setAnchorPoint({0.5f, 0.5f});
  addChild(root_);
  if (duel_)
    findDuelNodes();
  else
    findListNodes();
  initUI(std::move(record), std::move(callback));
}

void SmallCardCom::findDuelNodes() {
  back_ = need<eng::Panel>("img_cardback01_1");
  defenceFrame_ = need("img_cardFrame_56");
  chooseMark_ = need("img_choose_58");
  ring_ = need("img_sel");
  ringSelected_ = need("img_sel_yes");
  blink_ = need("img_blink_1");
  arrow_ = need("img_attack");
  atkBadge_ = need("img_gongji");
  atkLabel_ = need<eng::Text>("text_gongji");
  defBadge_ = need("img_famgyu");
  defLabel_ = need<eng::Text>("text_fangyu");
  number_ = need<eng::Text>("text_num");
}

void SmallCardCom::findListNodes() {
  tile_ = need<eng::ImageView>("sprite_1");
  count_ = need<eng::Text>("Text_1");
  selectFrame_ = need("Image_2");
  newBadge_ = need("img_new_1");
  effectBadge_ = need("img_effect");
  addButton_ = need<eng::Button>("btn_add");
  cutButton_ = need<eng::Button>("btn_cut");
}

// Also serves reuse, so it undoes what the last record left: the flag returns to false before the
// prepare step may change it, and the holder, hidden by the back and the tile, is shown again. A
// null record is stored but leaves the nodes as they were. An id of 0 still counts as present and
// is drawn; only an empty id skips drawing.
void SmallCardCom::initUI(CardViewRecord record, CardViewCallback callback) {
  record_ = std::move(record);
  callback_ = std::move(callback);
  if (!record_) return;
  record_->isShowBack = false;
  holder_->setVisible(true);
  if (duel_)
    prepareDuel();
  else
    prepareList();
  if (record_->id) setCardImg();
}

// Without an id the whole call is ignored, callback included, so the previous card and its
// callback stay in force.
void SmallCardCom::setCardId(CardViewRecord record, CardViewCallback callback) {
  if (record && record->id) initUI(std::move(record), std::move(callback));
}

void SmallCardCom::prepareDuel() {
  back_->setVisible(false);
  if (record_->cardbackId) back_->setBackgroundImage(cardBackImage(*record_->cardbackId));
  decideFaceDown();
}

void SmallCardCom::prepareList() {
  tile_->setVisible(false);
  count_->setString("");
  selectFrame_->setVisible(false);
  newBadge_->setVisible(record_->isNewCard);
  effectBadge_->setVisible(record_->isBindEffect);
  // The add-capacity entry borrows isShowBack to reach its tile: setCardImg draws the tile for a
  // true flag in the list look when the source is MyCardGrpCardGrp.
  if (record_->isAddVolume) {
    addButton_->setVisible(false);
    cutButton_->setVisible(false);
    record_->isShowBack = true;
    return;
  }
  // An empty count compares as less than 0, so it fails this test like 0 does and the label stays
  // blank; 3 gives "x3".
  if (record_->cnt > 0) count_->setString("x" + std::to_string(*record_->cnt));
  addButton_->setVisible(record_->from == CardSource::MyCardGrpKaku);
  cutButton_->setVisible(record_->from == CardSource::MyCardGrpCardGrp);
}

// In the hand only the id decides: 0 or none means face down, whatever the position says.
// Elsewhere the position bits decide, and with neither bit set the flag becomes empty.
void SmallCardCom::decideFaceDown() {
  if (record_->location == LOCATION_HAND) {
    record_->isShowBack = record_->id.value_or(0) == 0;
  } else if (record_->position && (*record_->position & POS_FACEUP)) {
    record_->isShowBack = false;
  } else if (record_->position && (*record_->position & POS_FACEDOWN)) {
    record_->isShowBack = true;
  } else {
    record_->isShowBack.reset();
  }
}

void SmallCardCom::setCardImg() {
  if (!record_) return;
  // An empty flag equals neither true nor false, so it matches no branch and the current picture
  // stays.
  if (record_->isShowBack == false)
    drawFace();
  else if (record_->isShowBack == true && duel_)
    drawBack();
  else if (record_->isShowBack == true && record_->from == CardSource::MyCardGrpCardGrp)
    drawAddCapacityTile();
}

// The face is created once and afterwards only given the new record, which keeps its touch
// listener or tap button from being installed twice. isSmallCard is set first so that the record
// already carries it when the face receives it.
void SmallCardCom::drawFace() {
  record_->isSmallCard = true;
  if (!face_)
    createFace();
  else
    face_->initUI(record_);
  face_->setGray(record_->gray);
  if (duel_) back_->setVisible(false);
  holder_->setVisible(true);
}

void SmallCardCom::createFace() {
  face_ = std::make_shared<BigCardCom>(record_);
  const auto size = holder_->getContentSize();
  face_->setPosition(size.width / 2, size.height / 2);
  if (duel_)
    face_->setScale(kDuelFaceScale);
  else
    face_->setScale(kListFaceScaleX, kListFaceScaleY);
  holder_->addChild(face_);
  if (duel_) {
    installFaceTouch();
    return;
  }
  // A clear tap area over the face carries the list look's taps.
  tapButton_ = std::make_shared<eng::Widget>();
  tapButton_->setContentSize(size);
  tapButton_->setTouchEnabled(true);
  tapButton_->addTouchEventListener([this](eng::Widget*, eng::TouchEventType t) {
    if (t != eng::TouchEventType::Ended) return;
    // The callback may give this thumbnail another record, so the tapped one is kept here and its
    // hideSelect decides the frame.
    auto record = record_;
    if (callback_) pass(CardViewEvent::Type::Single);
    if (record) selectFrame_->setVisible(!record->hideSelect);
  });
  holder_->addChild(tapButton_);
}

ThumbTouch SmallCardCom::touchRecord(eng::TouchPhase phase, const eng::Touch& t) const {
  return {phase, t.location.x, t.location.y, t.start.x, t.start.y, t.previous.x, t.previous.y};
}

// A touch that begins off the face is refused and reports nothing. Everything reported is a Choose
// event whose phase tells the stages apart, and a release off the face is sent as Cancelled
// instead of Ended.
void SmallCardCom::installFaceTouch() {
  auto listener = std::make_shared<eng::TouchListener>();
  listener->swallow = false;  // the hand panel and the board below still hear the touch
  listener->onBegan = [this](const eng::Touch& t) {
    if (!face_->hitTest(t.location)) return false;
    pass(CardViewEvent::Type::Choose, touchRecord(eng::TouchPhase::Began, t));
    return true;
  };
  listener->onMoved = [this](const eng::Touch& t) {
    // Measured per axis from where the touch began: from x 100, moving to 110 stays silent and 111
    // is reported.
    if (std::abs(t.location.x - t.start.x) > kMoveSlop || std::abs(t.location.y - t.start.y) > kMoveSlop)
      pass(CardViewEvent::Type::Choose, touchRecord(eng::TouchPhase::Moved, t));
  };
  listener->onEnded = [this](const eng::Touch& t) {
    const auto phase = face_->hitTest(t.location) ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled;
    pass(CardViewEvent::Type::Choose, touchRecord(phase, t));
  };
  listener->onCancelled = [this](const eng::Touch& t) {
    pass(CardViewEvent::Type::Choose, touchRecord(eng::TouchPhase::Cancelled, t));
  };
  face_->addTouchListener(std::move(listener));
}

void SmallCardCom::drawBack() {
  back_->setVisible(true);
  holder_->setVisible(false);
  installBackTouch();
}

// Runs each time the back is drawn, so the old listener goes first; otherwise every redraw would
// add one and a single touch would be reported several times. Unlike the face, the back does not
// report the beginning of a touch, and it reports moves of any length.
void SmallCardCom::installBackTouch() {
  back_->removeTouchListeners();
  auto listener = std::make_shared<eng::TouchListener>();
  listener->onBegan = [this](const eng::Touch& t) { return back_->hitTest(t.location); };
  listener->onMoved = [this](const eng::Touch& t) {
    pass(CardViewEvent::Type::Choose, touchRecord(eng::TouchPhase::Moved, t));
  };
  listener->onEnded = [this](const eng::Touch& t) {
    const auto phase = back_->hitTest(t.location) ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled;
    pass(CardViewEvent::Type::Choose, touchRecord(phase, t));
  };
  listener->onCancelled = [this](const eng::Touch& t) {
    pass(CardViewEvent::Type::Choose, touchRecord(eng::TouchPhase::Cancelled, t));
  };
  back_->addTouchListener(std::move(listener));
}

void SmallCardCom::drawAddCapacityTile() {
  holder_->setVisible(false);
  if (tile_->getImage() != kTileImage) tile_->loadTexture(kTileImage);
  tile_->setVisible(true);
  installTileTouch();
}

void SmallCardCom::installTileTouch() {
  tile_->setTouchEnabled(true);
  tile_->addTouchEventListener([this](eng::Widget*, eng::TouchEventType t) {
    // Checked at tap time because the thumbnail may by then show a different record. The event
    // carries no record, thumbnail or touch.
    if (t == eng::TouchEventType::Ended && record_ && record_->isAddVolume && callback_)
      callback_(CardViewEvent{CardViewEvent::Type::AddDeckVolume, nullptr, nullptr, std::nullopt});
  });
}

// Calls a copy of the callback, since the handler may call setCardId on this thumbnail and so
// replace callback_ while it is still running.
void SmallCardCom::pass(CardViewEvent::Type type, std::optional<ThumbTouch> touch) {
  if (!callback_) return;
  auto callback = callback_;
  callback(CardViewEvent{type, record_, this, touch});
}

void SmallCardCom::setSelectPaiDui(bool isShow, bool isSelect) {
  if (!duel_) return;
  ring_->setVisible(isShow);
  ringSelected_->setVisible(isSelect);
}

// In the duel look the selected ring changes only when isPaiDui is set; the choose mark always
// follows isSelect.
void SmallCardCom::setSelectState(bool isSelect, bool isPaiDui) {
  if (!duel_) {
    selectFrame_->setVisible(isSelect);
    return;
  }
  chooseMark_->setVisible(isSelect);
  if (isPaiDui) ringSelected_->setVisible(isSelect);
}

// A nonzero blinkAction_ means the blink is running, so a repeated true does not start a second
// one. False and empty both stop it, and the node is then hidden because a blink can be halted
// while it is showing.
void SmallCardCom::setCardBlink(std::optional<bool> state) {
  if (!duel_) return;
  isTwinkle_ = state;
  if (state == true) {
    if (blinkAction_) return;
    blink_->setVisible(true);
    blinkAction_ = blink_->runAction(eng::repeatForever(eng::blink(kBlinkSeconds, kBlinksPerSecond)));
  } else if (blinkAction_) {
    blink_->stopAction(blinkAction_);
    blinkAction_ = 0;
    blink_->setVisible(false);
  }
}

void SmallCardCom::switchCardBlink() { setCardBlink(isTwinkle_ != true); }

void SmallCardCom::setCardAttackState(bool isShow) {
  if (!duel_) return;
  arrowWanted_ = isShow;
  // The running pulse is stopped before a new one starts, so two never scale the arrow at once.
  // One full pulse takes 0.5 + 0.5 = 1 second.
  if (arrowAction_) arrow_->stopAction(arrowAction_);
  arrowAction_ = 0;
  arrow_->setVisible(isShow);
  if (!isShow) return;
  arrow_->setScale(kArrowSmall);
  arrowAction_ = arrow_->runAction(eng::repeatForever(
      eng::sequence(eng::scaleTo(kArrowHalfPulse, kArrowLarge), eng::scaleTo(kArrowHalfPulse, kArrowSmall))));
}

// The choice is remembered so that updatePos can apply it in defence, where the frame shows unless
// false was chosen.
void SmallCardCom::setCardFrame(bool isShow) {
  frameChoice_ = isShow;
  if (defenceFrame_) defenceFrame_->setVisible(isShow);
}

// Without an argument the record's own position is applied again. The face-down decision must come
// before setCardImg, which draws from it.
void SmallCardCom::updatePos(std::optional<int> position) {
  if (!duel_ || !record_) return;
  if (position) record_->position = position;
  const int pos = record_->position.value_or(0);
  if (pos & POS_FACEUP_ATTACK) {
    defenceFrame_->setVisible(false);
    if (arrowWanted_) setCardAttackState(true);
  } else if (pos & POS_FACEDOWN_ATTACK) {
    defenceFrame_->setVisible(false);
  } else if (pos & POS_DEFENSE) {
    defenceFrame_->setVisible(frameChoice_ != false);
    if (arrowWanted_) setCardAttackState(false);
  }
  decideFaceDown();
  setCardImg();
}

// `current` refers to the record's own field, so filling an empty one with the printed value also
// changes the record.
void SmallCardCom::updateBadge(eng::Node* badge, eng::Text* label, std::optional<int>& current, int printed,
                               bool attack) {
  if (record_->id.value_or(0) == 0 || (record_->position.value_or(0) & POS_FACEDOWN)) {
    badge->setVisible(false);
    return;
  }
  const auto* card = cardTables().card(*record_->id);
  if (!current && card) current = printed;
  if (!current || !card || cardKind(card->type) != CardKind::Monster) return;
  if (!(record_->location.value_or(0) & LOCATION_MZONE)) {
    badge->setVisible(false);
    return;
  }
  badge->setVisible(true);
  label->setString(*current == kUnknownStat ? kUnknownStatText : std::to_string(*current));
  const auto& colours = attack ? kAtkColours : kDefColours;
  // With 1800 printed, 2300 takes the higher colour, 1800 the equal one and 1000 the lower one.
  label->setTextColor(*current > printed ? colours.higher : *current == printed ? colours.equal : colours.lower);
}

void SmallCardCom::updateAtk() {
  if (!duel_ || !record_) return;
  // The 0 passed for a card missing from the tables is never shown, as updateBadge looks the card
  // up itself and stops without it.
  const auto* card = record_->id ? cardTables().card(*record_->id) : nullptr;
  updateBadge(atkBadge_, atkLabel_, record_->attack, card ? card->atk : 0, true);
}

void SmallCardCom::updateDef() {
  if (!duel_ || !record_) return;
  const auto* card = record_->id ? cardTables().card(*record_->id) : nullptr;
  updateBadge(defBadge_, defLabel_, record_->defense, card ? card->def : 0, false);
}

// Touches the face only when the attribute differs from the one seen at the last call, so it can
// be called after every state change at little cost.
void SmallCardCom::updateAttr() {
  if (!record_ || record_->attribute == seenAttribute_) return;
  seenAttribute_ = record_->attribute;
  if (face_) face_->updateAttr();
}

void SmallCardCom::updateRace() {
  if (!record_ || record_->race == seenRace_) return;
  seenRace_ = record_->race;
  if (face_) face_->setRace();
}

void SmallCardCom::showTarget(std::function<void()> callback) {
  auto mark = eng::Sprite::create(kTargetImage);
  const auto size = getContentSize();
  mark->setPosition(size.width / 2, size.height / 2);
  addChild(mark, kTargetZ);
  // Held weakly because the mark's own action stores this closure; a strong pointer would make the
  // mark keep itself alive. The caller's function runs after the mark is removed.
  std::weak_ptr<eng::Node> weak = mark;
  mark->runAction(eng::sequence(eng::scaleTo(kTargetSeconds, kTargetScale), eng::callFunc([weak, callback] {
                                  if (auto node = weak.lock()) node->removeFromParent();
                                  if (callback) callback();
                                })));
}

void SmallCardCom::setNum(std::optional<int> number) {
  if (!duel_) return;
  number_->setVisible(number.has_value());
  if (number) number_->setString(std::to_string(*number));
}

// Written to the record as well, so preparing the list look again with the same record keeps the
// badge as set here.
void SmallCardCom::setNewCardState(bool state) {
  if (record_) record_->isNewCard = state;
  if (newBadge_) newBadge_->setVisible(state);
}

bool SmallCardCom::getNewCardState() const { return newBadge_ && newBadge_->isVisible(); }

// The buttons read record_ when clicked, so after reuse they pass the record then shown, with no
// need to register again.
void SmallCardCom::setEditBtnCallBack(EditCallback callback) {
  if (duel_) return;
  bindButtonClickEffect(addButton_, [this, callback] {
    if (callback) callback(false, record_);
  });
  bindButtonClickEffect(cutButton_, [this, callback] {
    if (callback) callback(true, record_);
  });
}

void SmallCardCom::facts(eng::NodeFacts& f) const {
  if (record_ && record_->id) f.card = *record_->id;
}

}  // namespace cardduel
