/*
 * Shows a duel on the board: it turns the card records of the DataFrame into views, lays out the
 * hands, flies cards between zones and plays strikes, counters, banners and effects around them.
 * Views are found by their record, so the frame is changed first and the board is then asked to
 * show it. Effects that take time are given a Completion, which lets the caller's sequence go on
 * afterwards. Choices that belong to the scene go out through callbacks, which are tested before
 * use since they may be unset.
 */
#include "app/battle/BattleBoard.h"

#include <algorithm>
#include <array>
#include <climits>

#include <fmt/format.h>

#include "app/battle/HandLayout.h"
#include "app/battle/LifeCounter.h"
#include "app/battle/TurnFlow.h"
#include "app/data/CardAnimation.h"
#include "app/data/CardArtFiles.h"
#include "app/data/CardConstants.h"
#include "app/utils/NativeBridge.h"
#include "app/utils/Sound.h"
#include "duel/duel.pb.h"
#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Clock.h"
#include "engine/render/Texture.h"

namespace cardduel {

namespace {

constexpr std::string_view kLayout = "BattleScene/BattleScene.csb";
constexpr const char* kHitName = "attack_hit";  // the impact of an attack, while it plays

// Drawing order on the board.
constexpr int ZORDER_ZONE = 10;
constexpr int ZORDER_REMOVED = 15;
constexpr int ZORDER_GRAVE = 16;
constexpr int ZORDER_HEAD = 20;
// The base for cards in a hand: updateHandCards gives the cards of a row 31, 32 and so on.
constexpr int ZORDER_HAND = 30;
constexpr int ZORDER_FLIGHT = 60;
constexpr int ZORDER_MOVECARD = 60;
constexpr int ZORDER_HELD_HAND = 50;  // a hand whose card a finger holds, above the centre line

// An own hand card under the finger: the preview, the drag and the lift of an open pop-up.
constexpr float kPreviewDelay = 0.2f;
constexpr float kPreviewTime = 0.1f;  // multiplied by the board's speed, as the lift
constexpr float kPreviewScale = 5.0f;
constexpr eng::Vec2 kPreviewAt{540, 1100};  // in the hand panel
constexpr float kLiftedScale = 1.5f;
constexpr float kLiftBelowCentre = 810;
constexpr std::string_view kLiftGlow = "lift_glow";

// Flight times, multiplied by the board's speed.
constexpr float kToPile = 0.116f;
constexpr float kToGrave = 0.3f;
constexpr float kToZone = 0.12f;
constexpr float kLanding = 0.8f;
constexpr float kDefenceFlourish = 1.0f;

// Timing of the deck counter in drawCards: with five cards it steps at 0.25, 0.30, 0.35, 0.40 and
// 0.45 seconds.
constexpr float kDeckStepFirst = 0.25f;
constexpr float kDeckStepNext = 0.05f;
constexpr float kShuffleTime = 0.8f;
constexpr float kTargetTime = 0.5f;
constexpr float kCoinSpin = 0.5f;
// The coin spins for 0.5 seconds and shows its result for the remaining 0.8.
constexpr float kCoinTime = kCoinSpin + 0.8f;
constexpr float kDiceTime = 1.5f;
constexpr float kBannerFade = 2.0f;
constexpr float kCenterBlink = 0.5f;
constexpr float kZoneCardScale = 0.92f;
constexpr float kPileCardScale = 0.6f;

// The maps drawn, numbered from 1, and where their pictures are.
constexpr int kMapCount = 4;
constexpr std::string_view kMapFolder = "BattleScene/img/imgMap/";
constexpr std::string_view kFieldGround = "BattleScene/img/imgField/fieldbg_";  // + the field spell's id
// Pairs a holder in the layout with the start of its animation's name; initMapUI adds the map's
// number, so map 2 gives "DH_map_mmu_2" for the first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kPileGlows = {
    {{"node_map_mmu", "DH_map_mmu_"}, {"node_map_omu", "DH_map_omu_"}, {"node_map_myi", "DH_map_myi_"},
     {"node_map_oyi", "DH_map_oyi_"}}};

// A map's pictures lie centred on their holders: a ground is taller than the board, so that it
// reaches the top and bottom edges of a tall phone.
void placeInMiddle(eng::Node& picture, const eng::Node& holder) {
  picture.setAnchorPoint({0.5f, 0.5f});
  picture.setPosition(holder.getContentSize().width / 2, holder.getContentSize().height / 2);
}

constexpr std::string_view kWaitText = "等待对方操作";
constexpr int kAnimationZ = 90;
constexpr int kCardAnimationZ = 100;  // above every prompt
constexpr int kSlideInZ = 91;

// An attacker's figure slides in before the strike: in, a pause, a quick fade. The strike follows
// kSlideInLead after the slide begins. All but the fade are multiplied by the board's speed.
constexpr float kSlideInTime = 0.5f;
constexpr float kSlideInHold = 0.5f;
constexpr float kSlideInFade = 0.1f;
// At speed 1 this is the slide, the hold and the fade together, 0.5 + 0.5 + 0.1. The fade is not
// scaled, so at speed 0.5 the strike starts at 0.55 seconds while the figure is gone at 0.6.
constexpr float kSlideInLead = 1.1f;

bool isPile(int location) { return location == LOCATION_GRAVE || location == LOCATION_REMOVED; }

// The result is in world space, so nodes under different parents can be compared; callers convert
// it to the space they need.
eng::Vec2 centreOf(const eng::Node& node) {
  const eng::Size size = node.getContentSize();
  return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Whole seconds, rounded, of a time the duel's messages give; any int of them.
std::string roundedSeconds(int ms) { return std::to_string((static_cast<long long>(ms) + 500) / 1000); }

}  // namespace

BattleBoard::BattleBoard(DataFrame& frame, Callbacks callbacks)
    : Window(kLayout, Options{false, 0}), frame_(frame), callbacks_(std::move(callbacks)) {
  // Holds the cards outside the hands. The layout root owns the layer and the board keeps a plain
  // pointer to it. It stays at the root's origin, because place uses positions measured in the
  // root for its children.
  auto cards = eng::Node::create();
  cards->setName("board_cards");
  layoutRoot()->addChild(cards, ZORDER_ZONE);
  cardLayer_ = cards.get();
  for (Actor side : {PLAYER, ENEMY}) {
    // Whatever the layout file put in the hand panels is removed, since the panels are filled with
    // views made from the frame.
    handPanel(side)->removeAllChildren();
    showPileCounts(side);
  }
  find<eng::Text>("myhp")->setString("");
  findIn<eng::Text>(handArea(ENEMY), "enemyhp")->setString("");
  onTap("btn_jieshu", [this] {
    if (callbacks_.onCenterButton) callbacks_.onCenterButton();
  }, "gameclick.ogg");
  // Stays untouchable until updateCenterBtn finds a look that allows a tap.
  find<eng::Widget>("btn_jieshu")->setTouchEnabled(false);
  // With no field spell this also draws the map pictures and the pile glows, so the board has a
  // ground before wearLooks chooses a map.
  setBattleBg(0);
  for (auto [side, button] : {std::pair{PLAYER, "btn_userself"}, std::pair{ENEMY, "btn_userother"}})
    onTap(button, [this, side] {
      if (callbacks_.onAvatar) callbacks_.onAvatar(side);
    }, side == PLAYER ? "click.ogg" : "gameclick.ogg");
}

eng::Node* BattleBoard::sideRoot(Actor side) const { return find(side == PLAYER ? "self" : "other"); }
eng::Node* BattleBoard::handArea(Actor side) const {
  return find(side == PLAYER ? "self_hand_card" : "other_hand_card");
}
eng::Node* BattleBoard::handPanel(Actor side) const { return findIn(handArea(side), "hand_cards"); }

// Finds the layout node that marks a place. The deck has no picture of its own here: cards come
// from and go to the hand counter beside the head.
eng::Node* BattleBoard::seat(Actor side, int location, int seq) const {
  const bool self = side == PLAYER;
  switch (location) {
    case LOCATION_DECK: return findIn(handArea(side), "img_handcardnum_bg");
    case LOCATION_GRAVE: return find(self ? "btn_self_mu" : "btn_other_mu");
    case LOCATION_REMOVED: return find(self ? "btn_self_yi" : "btn_other_yi");
    case LOCATION_EXTRA: return find(self ? "btn_ronghe" : "btn_ronghe_other");
    case LOCATION_MZONE:
      // The layout numbers its monster places from 1. A sequence outside the range goes to the
      // nearest place, so 0 gives place 1 and the name looked up is one of the numbered slots.
      return findIn(sideRoot(side), fmt::format("img_monster_pos_{}", std::clamp(seq, 1, DataFrame::kMonsterSlots)));
    case LOCATION_SZONE:
      // Sequences from the field slot upwards share the single field place; lower ones name a
      // spell place, counted from 1.
      if (seq >= DataFrame::kFieldZoneSlot) return findIn(sideRoot(side), "img_huanjing_pos");
      return findIn(sideRoot(side), fmt::format("img_effect_pos_{}", std::max(seq, 1)));
    default:
      // A card from nowhere, such as a new token, appears over its side's head.
      return findIn(handArea(side), "node_head");
  }
}

// Gives the middle of a seat in the layout root's space, passing through world space because the
// seats hang under different parents.
eng::Vec2 BattleBoard::getCardPos(Actor side, int location, int seq) const {
  return layoutRoot()->convertToNodeSpace(centreOf(*seat(side, location, seq)));
}

// A direct attack aims here, at the origin of the head node, and not at a card's seat.
eng::Vec2 BattleBoard::getDefenderPos(Actor side) const {
  return layoutRoot()->convertToNodeSpace(findIn(handArea(side), "node_head")->convertToWorldSpace({0, 0}));
}

eng::Text* BattleBoard::text(Actor side, std::string_view selfName, std::string_view otherName) const {
  return side == PLAYER ? find<eng::Text>(selfName) : find<eng::Text>(otherName);
}

// The key is the record's address, so two cards with the same id have separate views, and a record
// replaced by a new object has no view until makeView is called for it.
BoardCard* BattleBoard::viewOf(const CardRef& card) const {
  if (!card) return nullptr;
  auto it = views_.find(card.get());
  return it == views_.end() ? nullptr : it->second.get();
}

// Asks the frame who is at the place now. After the frame has changed, this can be a card whose
// view is still drawn somewhere else.
BoardCard* BattleBoard::viewAt(Actor side, int location, int seq) const {
  const auto id = idOf(side);
  return id ? viewOf(frame_.getCard(*id, location, seq)) : nullptr;
}

bool BattleBoard::hasView(Actor side, int location, int seq) const { return viewAt(side, location, seq) != nullptr; }

// The skin is written to the record itself, from which the view is drawn. A card with id 0 is
// passed over, and with no skin to offer the old value stays.
void BattleBoard::wearSkin(const CardRef& card, Actor side) const {
  if (card->id == 0 || !callbacks_.skinOf) return;
  if (const auto skin = callbacks_.skinOf(side, card->id)) card->bind = *skin;
}

// Makes a view for a record that has none. For a record that already has one, the map would forget
// the earlier view while it stayed on the board, so ask viewOf first.
BoardCard* BattleBoard::makeView(const CardRef& card, Actor side) {
  wearSkin(card, side);
  auto view = BoardCard::create(card, cardBacks_[side == PLAYER ? 0 : 1], card->location == LOCATION_HAND);
  view->setOnTouch([this](BoardCard& v, const CardTouch& t) {
    if (callbacks_.onCardTouch) callbacks_.onCardTouch(v, t);
  });
  // The map keeps a share beside the scene graph's, so a view leaves through dropView, which gives
  // up both.
  views_[card.get()] = view;
  place(*view, side, card->location);
  return view.get();
}

// Puts a view into the container of its location, keeping where it is on screen.
void BattleBoard::place(BoardCard& view, Actor side, int location) {
  eng::Node* container = location == LOCATION_HAND ? handPanel(side) : cardLayer_;
  const int z = location == LOCATION_HAND ? ZORDER_HAND
                : location == LOCATION_GRAVE ? ZORDER_GRAVE
                : location == LOCATION_REMOVED ? ZORDER_REMOVED
                                               : ZORDER_ZONE;
  // A new view goes to its seat, except in the hand, where updateHandCards gives it a place in the
  // row. A view that changes container keeps its place on screen, and one already in the right
  // container just changes its drawing order.
  if (view.getParent() == nullptr) {
    container->addChild(view.shared_from_this(), z);
    if (location != LOCATION_HAND) view.setPosition(getCardPos(side, location, view.record()->seq));
  } else if (view.getParent() != container) {
    // Read through the old parent, so it has to come before the view is moved to the new one.
    const eng::Vec2 world = view.getParent()->convertToWorldSpace(view.getPosition());
    view.reparent(container, z);
    view.setPosition(container->convertToNodeSpace(world));
  } else {
    view.setLocalZOrder(z);
  }
  view.setInHand(location == LOCATION_HAND);
  view.setScale(location == LOCATION_HAND ? 1.0f : isPile(location) ? kPileCardScale : kZoneCardScale);
  // Cards resting on a pile are hidden behind its button; moveCard shows one again while it flies.
  view.setVisible(!isPile(location));
}

// Bare pointers to the view must not be used afterwards, since the map's share may have been the
// last one.
void BattleBoard::dropView(const CardRef& card) {
  auto it = views_.find(card.get());
  if (it == views_.end()) return;
  it->second->removeFromParent();
  views_.erase(it);
}

// Lays the hand out afresh from the frame: it makes missing views and puts the cards straight into
// their places. It also undoes a preview, a drag or a lift, as it resets order, size, mark and
// glow.
void BattleBoard::updateHandCards(Actor side) {
  const auto id = idOf(side);
  if (!id) return;
  eng::Node* panel = handPanel(side);
  handArea(side)->setLocalZOrder(ZORDER_HEAD);
  const CardList& hand = frame_.data[static_cast<std::size_t>(*id)].hand;
  std::vector<BoardCard*> row;
  hand.forEach([&](int, const CardRef& card) {
    BoardCard* view = viewOf(card);
    if (!view) view = makeView(card, side);
    row.push_back(view);
  });
  const auto xs = handCentres(static_cast<int>(row.size()), panel->getContentSize().width);
  for (std::size_t i = 0; i < row.size(); ++i) {
    BoardCard& view = *row[i];
    // A preview or lift still running would carry the card away again after it was placed.
    view.stopAllActions();
    // The order grows along the row, so a card covers the one before it where they overlap.
    view.setLocalZOrder(ZORDER_HAND + static_cast<int>(i) + 1);
    view.setScale(1.0f);
    view.setSelectMark(false);
    if (auto* glow = view.getChildByName(kLiftGlow)) glow->removeFromParent();
    view.setPosition(xs[i], kHandCardHeight);
  }
}

// Nothing is seen for the first 0.2 seconds. A drag, a lift or a new layout stops the card's
// actions, so a short touch ends without the card growing.
void BattleBoard::previewHandCard(BoardCard& view) {
  handArea(PLAYER)->setLocalZOrder(ZORDER_HELD_HAND);
  view.stopAllActions();
  view.runAction(eng::sequence({eng::delay(kPreviewDelay),
                                eng::spawn({eng::scaleTo(kPreviewTime * speed, kPreviewScale),
                                            eng::moveTo(kPreviewTime * speed, kPreviewAt)})}));
}

void BattleBoard::dragHandCard(BoardCard& view, eng::Vec2 worldAt) {
  handArea(PLAYER)->setLocalZOrder(ZORDER_HELD_HAND);
  view.stopAllActions();
  view.setScale(kLiftedScale);
  view.setLocalZOrder(ZORDER_MOVECARD);
  // The finger's place comes in world space and the card hangs in the hand panel, so it is
  // converted to the parent's space.
  view.setPosition(view.getParent()->convertToNodeSpace(worldAt));
}

void BattleBoard::liftHandCard(BoardCard& view) {
  handArea(PLAYER)->setLocalZOrder(ZORDER_HELD_HAND);
  view.stopAllActions();
  // Measured from the middle of the canvas and not from the board: on a canvas 2340 high the
  // middle is at 1170 and the card goes to 360.
  const eng::Vec2 below = eng::Director::get().canvas().center() - eng::Vec2{0, kLiftBelowCentre};
  view.runAction(eng::moveTo(kPreviewTime * speed, view.getParent()->convertToNodeSpace(below)));
  view.setScale(kLiftedScale);
  view.setLocalZOrder(ZORDER_MOVECARD);
  // A second lift keeps the glow already there instead of adding another on top; updateHandCards
  // removes it by this name.
  if (view.getChildByName(kLiftGlow)) return;
  auto* glow = playAni("DHDC/SE_dc1", &view, "animation", true, {BoardCard::kWidth / 2, BoardCard::kHeight / 2});
  glow->setName(kLiftGlow);
}

void BattleBoard::showDeckCount(Actor side, int count) {
  text(side, "mydecknum", "enemydecknum")->setString(std::to_string(std::max(count, 0)));
}

void BattleBoard::showPileCounts(Actor side) {
  const auto id = idOf(side);
  const DuelPlayer* p = id ? frame_.player(*id) : nullptr;
  // A side that has no player in the frame yet shows zero for both piles.
  showPileCounts(side, p ? p->grave.count() : 0, p ? p->removed.count() : 0);
}

void BattleBoard::showPileCounts(Actor side, int grave, int removed) {
  text(side, "text_self_mu_num", "text_other_mu_num")->setString(std::to_string(grave));
  text(side, "text_self_yi_num", "text_other_yi_num")->setString(std::to_string(removed));
}

void BattleBoard::showLife(Actor side, int hp) {
  findIn<eng::Text>(handArea(side), side == PLAYER ? "myhp" : "enemyhp")->setString(std::to_string(hp));
}

void BattleBoard::setNames(std::string_view self, std::string_view other) {
  findIn<eng::Text>(handArea(PLAYER), "text_name")->setString(self);
  findIn<eng::Text>(handArea(ENEMY), "text_name")->setString(other);
}

void BattleBoard::setTurnNumber(int turn) {
  find<eng::Text>("text_round_num")->setString(std::to_string(turn));
}

void BattleBoard::showTurnBanner(std::string_view words) {
  auto* banner = find("img_blackGradient2_1");
  // The old fade has to stop first, or its closing step would hide the new words too early.
  if (bannerFade_) banner->stopAction(bannerFade_);
  banner->setOpacity(255);
  banner->setVisible(true);
  findIn<eng::Text>(banner, "Text_1")->setString(words);
  bannerFade_ = banner->runAction(eng::sequence({eng::fadeOut(kBannerFade), eng::callFunc([this, banner] {
                                                   // Zero means that no fade runs. The opacity is put
                                                   // back as well, so the banner is ready to be shown
                                                   // at full strength.
                                                   bannerFade_ = 0;
                                                   banner->setOpacity(255);
                                                   banner->setVisible(false);
                                                   findIn<eng::Text>(banner, "Text_1")->setString("");
                                                 })}));
}

// Uses the same banner as showTurnBanner but starts no fade, so the words stay until something
// else changes the banner.
void BattleBoard::showPhaseTip(std::string_view words) {
  auto* banner = find("img_blackGradient2_1");
  if (bannerFade_) banner->stopAction(bannerFade_);
  bannerFade_ = 0;
  banner->setOpacity(255);
  banner->setVisible(true);
  findIn<eng::Text>(banner, "Text_1")->setString(words);
}

// Turning it off ends the ticking but leaves the last words on the banner. Turning it on twice
// keeps the first ticker.
void BattleBoard::showWait(bool on) {
  if (!on) {
    if (waitTicker_) unschedule(waitTicker_);
    waitTicker_ = 0;
    return;
  }
  if (waitTicker_) return;
  auto update = [this] {
    // The count follows the wall clock and runs 1, 2, 3 and back to 1: a second whose remainder is
    // 2 shows three dots.
    const int dots = static_cast<int>(eng::Clock::wallEpoch() % 3) + 1;
    showPhaseTip(std::string(kWaitText) + std::string(static_cast<std::size_t>(dots), '.'));
  };
  // Shown at once, because the ticker fires for the first time after a full second.
  update();
  waitTicker_ = schedule([update](float) { update(); }, 1.0f);
}

// The tick function gives the milliseconds left and is asked once a second, the first time after
// one second. While a timer runs, a further call is ignored along with its function.
void BattleBoard::startTurnTimer(std::function<int()> tick) {
  if (turnTimer_) return;
  auto* label = find<eng::Text>("text_daojishi");
  turnTimer_ = schedule([this, label, tick = std::move(tick)](float) {
    const int left = tick();
    if (left <= 0) {
      // This removes the timer from inside its own callback, so the callback returns right away.
      stopTurnTimer();
      return;
    }
    label->setString(roundedSeconds(left));
    label->setVisible(true);
  }, 1.0f);
}

// Without a running timer this just resets and hides the label.
void BattleBoard::stopTurnTimer() {
  if (turnTimer_) unschedule(turnTimer_);
  turnTimer_ = 0;
  auto* label = find<eng::Text>("text_daojishi");
  label->setString("0");
  label->setVisible(false);
}

void BattleBoard::showCancelButton(bool on) {
  auto* button = find<eng::Widget>("btn_cancle");
  if (on && button->isVisible()) return;  // already pulsing
  // The pulse may have left the button half faded, so it is stopped and the opacity restored for
  // both showing and hiding.
  button->stopAllActions();
  button->setOpacity(255);
  button->setVisible(on);
  if (on)
    button->runAction(eng::repeatForever(
        eng::sequence({eng::delay(0.5f), eng::fadeOut(0.5f), eng::fadeIn(1.0f)})));
}

void BattleBoard::stopCenterBlink() {
  if (centerBlink_) unschedule(centerBlink_);
  centerBlink_ = 0;
  // The button rests lit, as the phase it offers shows it.
  const auto look = centerButtonLook(curPhase_);
  // For the enemy's turn, or a look without a picture, there is no lit state to return to and the
  // button keeps what it shows.
  if (!look || look->image.empty() || look->enemyTurn) return;
  const std::string on = std::string(look->image) + "Normal.png";
  find<eng::Button>("btn_jieshu")->loadTextures(on, on, std::string(look->image) + "Disable.png");
}

// Restores the container, order, size and visibility that the record's location asks for. A view
// that never left its container keeps its position, so a dragged hand card returns to its row
// through updateHandCards.
void BattleBoard::takeBack(BoardCard& view) {
  const CardRef& card = view.record();
  if (const auto side = frame_.actor(card->playerid)) place(view, *side, card->location);
}

void BattleBoard::slidePanel(std::string_view name, bool in) {
  constexpr float kSlide = 0.2f;
  const bool chat = name == "panel_chat";
  // The chat panel leaves to the left, from 0 to -210. The other panel leaves to the right, from
  // 1080 to 1290.
  const eng::Vec2 to = chat ? eng::Vec2{in ? 0.0f : -210.0f, 430.0f} : eng::Vec2{in ? 1080.0f : 1290.0f, 430.0f};
  auto* panel = find(name);
  panel->stopAllActions();
  // Out of the canvas a panel hides, or a wide window would show it beside the board.
  if (in) {
    panel->setVisible(true);
    panel->runAction(eng::moveTo(kSlide, to));
  } else {
    panel->runAction(eng::sequence({eng::moveTo(kSlide, to), eng::callFunc([panel] { panel->setVisible(false); })}));
  }
}

// Moves the whole layout root, so code that measures from the root's position while a shake runs
// has to use shakeHome_, as keepOnScreen does.
void BattleBoard::screenShaker() {
  if (!isSwitchOn(settings::kScreenShake)) return;
  static constexpr std::array<eng::Vec2, 9> kSteps{{{5, 7}, {-6, 7}, {-13, 3}, {3, -6}, {-5, -5}, {2, -8},
                                                    {-8, -10}, {3, 10}, {0, 0}}};
  eng::Node* root = layoutRoot();
  // A shake that starts during another starts from where the board rests.
  if (shake_) root->stopAction(shake_);
  else shakeHome_ = root->getPosition();
  root->setPosition(shakeHome_);
  std::vector<eng::FinitePtr> steps;
  // Two rounds of nine steps. The last offset is zero, so the root ends exactly where it started.
  for (int round = 0; round < 2; ++round)
    for (const eng::Vec2& offset : kSteps) steps.push_back(eng::moveTo(ShakyTime, shakeHome_ + offset * ShakyBei));
  // Clearing the handle tells the next shake to read the resting place from the root again.
  steps.push_back(eng::callFunc([this] { shake_ = 0; }));
  shake_ = root->runAction(eng::sequence(std::move(steps)));
}

void BattleBoard::mobileShaker() {
  constexpr int kVibrateMs = 500;
  if (isSwitchOn(settings::kVibrate)) mobilesharke(kVibrateMs);
}

void BattleBoard::updateCenterBtn(std::optional<int> phase) {
  const bool own = !callbacks_.isOwnTurn || callbacks_.isOwnTurn();
  // Without a phase given, the turn decides: none offered on the own turn, the other player's
  // phase otherwise. An unset isOwnTurn counts as the own turn.
  const int value = phase.value_or(own ? PHASE_NONE : PHASE_OTHER);
  // Kept even when the button has no look for the phase, since stopCenterBlink and effectOptions
  // read it later.
  curPhase_ = value;
  auto* button = find<eng::Button>("btn_jieshu");
  if (auto look = centerButtonLook(value)) {
    // The old blink has to go first, or it would keep loading the previous phase's pictures over
    // the new ones.
    if (centerBlink_) unschedule(centerBlink_);
    centerBlink_ = 0;
    button->setTouchEnabled(look->touchable);
    find<eng::Widget>("btn_rightEndTurn")->setTouchEnabled(look->touchable);  // the settings' end turn
    // With no phase offered the button keeps the pictures it shows.
    if (look->enemyTurn) {
      const std::string off = std::string(look->image) + "Disable.png";
      button->loadTextures(off, off, off);
    } else if (!look->image.empty()) {
      const std::string on = std::string(look->image) + "Normal.png";
      const std::string off = std::string(look->image) + "Disable.png";
      button->loadTextures(on, on, off);
      // Held by pointer so that the timer's lambda can flip it, since the lambda's own captures
      // are constant. It starts lit, so the first change after half a second is to the dark
      // picture.
      auto lit = std::make_shared<bool>(true);
      centerBlink_ = schedule([button, on, off, lit](float) {
        *lit = !*lit;
        button->loadTextures(*lit ? on : off, on, off);
      }, kCenterBlink);
    }
  }
  // Separate from the button: a phase may change one and leave the other. Stages are numbered from
  // 1 in the layout, while the list of passed ones starts at 0.
  if (auto stages = flowStages(value)) {
    for (int stage = 1; stage <= 3; ++stage) {
      auto* holder = find(fmt::format("pic_liucheng_{}", stage));
      findIn(holder, "pic_liucheng_sel")->setVisible(stage == stages->selected);
      findIn(holder, "pic_liucheng")->setVisible(stages->passed[static_cast<std::size_t>(stage - 1)]);
      find(fmt::format("Sprite_{}", stage))->setVisible(stage == stages->selected);
    }
  }
}

// Walks the frame's lists and not the view map, so views whose record has left the frame are not
// visited, and records without a view are passed over. The callback gets the location stored in
// the record.
void BattleBoard::forEachView(Actor side, const std::function<void(int, BoardCard&)>& fn) const {
  const auto id = idOf(side);
  if (!id) return;
  const DuelPlayer& p = frame_.data[static_cast<std::size_t>(*id)];
  for (const CardList* list : {&p.hand, &p.mzone, &p.szone, &p.grave, &p.removed, &p.swap}) {
    list->forEach([&](int, const CardRef& card) {
      if (BoardCard* view = viewOf(card)) fn(card->location, *view);
    });
  }
}

// Without a side, both are reset. The records go first, then the blinking and selection marks on
// the views.
void BattleBoard::resetCards(std::optional<Actor> side) {
  frame_.resetCards(side);
  for (Actor s : {PLAYER, ENEMY}) {
    if (side && *side != s) continue;
    forEachView(s, [](int, BoardCard& view) {
      view.setBlink(false);
      view.setSelectMark(false);
    });
  }
}

void BattleBoard::resetBattle(bool closePanel) {
  showCancelButton(false);
  find("text_time")->setVisible(false);
  if (callbacks_.onResetBattle) callbacks_.onResetBattle(closePanel);
  resetCards(std::nullopt);
}

// Brings the view at a place up to date with the frame, making one if the card has none. An empty
// place is left alone.
void BattleBoard::updateCard(Actor side, int location, int seq) {
  const auto id = idOf(side);
  CardRef card = id ? frame_.getCard(*id, location, seq) : nullptr;
  if (!card) return;
  BoardCard* view = viewOf(card);
  const bool created = view == nullptr;
  if (view) {
    wearSkin(card, side);
    view->setRecord(card);
  } else {
    view = makeView(card, side);
  }
  view->setSelectMark(false);
  // Clears the attack marks on the rival's monsters whichever side the updated card belongs to.
  clearAttackMarkers(ENEMY);
  if (location != LOCATION_HAND) return;
  // The rival's hand is laid out again; an own card that a finger lifted stays where it is, and a
  // new own card takes its place in the row.
  updateHandCards(ENEMY);
  if (created && side == PLAYER) updateHandCards(PLAYER);
}

void BattleBoard::updatePos(Actor side, int location, int seq, int position) {
  if (BoardCard* view = viewAt(side, location, seq)) {
    // The position is written to the record through the view, so a card without a view keeps its
    // old one.
    view->record()->position = position;
    view->refresh();
  }
}

void BattleBoard::setAttackMarker(Actor side, int location, int seq, bool on) {
  if (BoardCard* view = viewAt(side, location, seq)) view->setAttackMark(on);
}

void BattleBoard::clearAttackMarkers(Actor side) {
  forEachView(side, [](int location, BoardCard& view) {
    if (location == LOCATION_MZONE) view.setAttackMark(false);
  });
}

void BattleBoard::setNum(Actor side, int location, int seq, int num) {
  if (BoardCard* view = viewAt(side, location, seq)) view->setNum(num);
}

void BattleBoard::showTarget(Actor side, int location, int seq, Completion done) {
  BoardCard* view = viewAt(side, location, seq);
  if (!view) {
    done();
    return;
  }
  auto star = eng::Text::create("★", "Alibaba-PuHuiTi-Bold.ttf", 60);
  star->setTextColor({255, 217, 119, 255});
  star->setPosition(BoardCard::kWidth / 2, BoardCard::kHeight / 2);
  // The star hangs on the card and so follows it when it moves; it grows and fades for half a
  // second before the completion is called.
  view->addChild(star, 10);
  star->runAction(eng::sequence({eng::spawn({eng::scaleTo(kTargetTime, 3.0f), eng::fadeOut(kTargetTime)}),
                                 eng::callFunc([done] { done(); }), eng::removeSelf()}));
}

// A card back of 0 or less stands for none chosen and becomes back 1. Views take their back when
// they are made, so call this before the cards appear.
void BattleBoard::wearLooks(int ownCardBack, int rivalCardBack, int mat) {
  cardBacks_[0] = ownCardBack > 0 ? ownCardBack : 1;
  cardBacks_[1] = rivalCardBack > 0 ? rivalCardBack : 1;
  initMapUI(mapFor(mat));
}

// Numbers 2 to 4 choose their own map; 0, 1, 5 and anything else give map 1.
int BattleBoard::mapFor(int sceneId) { return sceneId > 1 && sceneId <= kMapCount ? sceneId : 1; }

void BattleBoard::initMapUI(int index) {
  // Remembered so that setBattleBg can draw the same map again when a field spell leaves.
  map_ = index;
  auto fill = [](eng::Node* holder, const std::string& image, int z) {
    // The old picture alone is taken out, by its name, so other children of the holder stay.
    if (auto* old = holder->getChildByName("map_picture")) old->removeFromParent();
    auto picture = eng::ImageView::create(image);
    picture->setName("map_picture");
    placeInMiddle(*picture, *holder);
    holder->addChild(picture, z);
  };
  // The ground lies under everything the map panel holds.
  fill(find("pic_bg"), fmt::format("{}img_map_bg_{}.jpg", kMapFolder, index), -1);
  fill(find("img_map_mzone"), fmt::format("{}img_map_mzone_{}.png", kMapFolder, index), 0);
  fill(find("img_map_ozone"), fmt::format("{}img_map_ozone_{}.png", kMapFolder, index), 0);
  for (auto [node, animation] : kPileGlows) {
    auto* holder = find(node);
    // Unlike the picture holders, these are emptied completely before the new glow is added.
    holder->removeAllChildren();
    playAni(fmt::format("{}{}{}", kMapFolder, animation, index), holder, "animation", true, {0, 0});
  }
}

void BattleBoard::setBattleBg(int cardId) {
  auto* holder = find("img_map_attack");
  if (cardId > 0) {
    // Over the map and over any field ground already shown.
    auto picture = eng::ImageView::create(fmt::format("{}{}.png", kFieldGround, cardId));
    placeInMiddle(*picture, *holder);
    holder->addChild(picture);
    holder->setVisible(true);
    return;
  }
  // Back to the plain map: its pictures are drawn again, and the field grounds piled up in the
  // holder are removed together.
  initMapUI(map_);
  holder->removeAllChildren();
  holder->setVisible(false);
}

void BattleBoard::closeCardPopup() {
  if (callbacks_.onCloseCardPopup) callbacks_.onCloseCardPopup();
}

// The frame's hand must already contain these cards, because the row is laid out from the frame; a
// card missing there would keep its view at the deck.
void BattleBoard::addHandCards(Actor side, const std::vector<CardRef>& cards) {
  for (const auto& card : cards) makeView(card, side)->setPosition(handPanel(side)->convertToNodeSpace(
                                     centreOf(*seat(side, LOCATION_DECK, 0))));
  updateHandCards(side);
}

// The cards join the hand at once, while the deck counter runs down in steps behind them.
void BattleBoard::drawCards(Actor side, const std::vector<CardRef>& cards, Completion done) {
  addHandCards(side, cards);
  const auto id = idOf(side);
  // The frame already holds the count after the draw, so the steps are worked back from it: 35
  // left after five cards shows 39, 38, 37, 36 and 35. The completion goes with the last step.
  const int finalCount = id ? frame_.data[static_cast<std::size_t>(*id)].deckcard : 0;
  const int n = static_cast<int>(cards.size());
  for (int k = 1; k <= n; ++k) {
    const float at = kDeckStepFirst + kDeckStepNext * static_cast<float>(k - 1);
    scheduleOnce([this, side, count = finalCount + n - k, last = k == n, done] {
      showDeckCount(side, count);
      if (last) done();
    }, at);
  }
}

// Flies a view to a point in the layout root's space, whatever its parent is. Earlier actions on
// the view are stopped first, and if this flight is stopped in turn, its closing step does not
// run.
void BattleBoard::flyTo(BoardCard& view, eng::Vec2 boardPos, float seconds, std::function<void()> then) {
  view.stopAllActions();
  const eng::Vec2 target = view.getParent()->convertToNodeSpace(layoutRoot()->convertToWorldSpace(boardPos));
  view.runAction(eng::sequence({eng::eased(eng::moveTo(seconds, target), eng::ease::sineOut),
                                eng::callFunc(std::move(then))}));
}

void BattleBoard::land(BoardCard& view, bool defence) {
  VQPlaySound("tozone.ogg");
  auto* landing = playAni("DHDC/dh_fz", &view, "animation", false, {BoardCard::kWidth / 2, BoardCard::kHeight / 2});
  landing->runAction(eng::sequence({eng::delay(kLanding), eng::removeSelf()}));
  // Read before the bounce starts, so the card swells by 12 percent and comes back to the size it
  // had.
  const float base = view.getScale();
  view.runAction(eng::sequence({eng::scaleTo(0.08f, base * 1.12f), eng::scaleTo(kLanding / 4, base)}));
  if (!defence) return;
  view.refresh();
  // A card set in defence closes its landing with the defence flourish, then shows its frame.
  BoardCard* card = &view;  // the action runs on the card, so it ends with it
  // The flourish starts 0.8 seconds after touchdown and the defence frame appears at 1.8. By then
  // the move has already been reported as landed.
  view.runAction(eng::sequence({eng::delay(kLanding), eng::callFunc([this, card] {
                                  auto* flourish = playAni("DHDC/DH_fy1", card, "animation", false,
                                                           {BoardCard::kWidth / 2, BoardCard::kHeight / 2});
                                  flourish->runAction(eng::sequence({eng::delay(kDefenceFlourish), eng::removeSelf()}));
                                }),
                                eng::delay(kDefenceFlourish), eng::callFunc([card] { card->setDefenceFrame(true); })}));
}

// Each move keeps its own state, so a move that starts while another still lands is safe.
void BattleBoard::moveCard(const dlxduel_pb::RspSTOCMoveCardPB& move, const CardRef& card, Completion done) {
  // The frame should already hold the state after the move, since deck counts, hands and the
  // card's position are read from it below. An unknown receiver falls back to the sender, and if
  // both are unknown the own side is used.
  const auto from = frame_.actor(move.idfrom());
  const auto to = frame_.actor(move.idto()).value_or(from.value_or(PLAYER));
  const Actor source = from.value_or(to);
  BoardCard* view = viewOf(card);
  if (view) wearSkin(card, to);  // the card may show itself now, or change sides
  if (!view) {
    view = makeView(card, source);
    view->setPosition(cardLayer_->convertToNodeSpace(centreOf(*seat(source, move.locationfrom(), move.seqfrom()))));
    if (view->getParent() != cardLayer_) place(*view, source, 0);
  }
  // The source deck's count changes as the card leaves; a deck that receives a card is counted
  // when the card arrives.
  if (const DuelPlayer* owner = frame_.player(move.idfrom()); owner && move.locationfrom() == LOCATION_DECK)
    showDeckCount(source, owner->deckcard);
  // A face-up field spell that leaves gives the board the other player's, or the plain map.
  if (move.locationfrom() == LOCATION_SZONE && move.seqfrom() == DataFrame::kFieldZoneSlot &&
      move.positionfrom() == POS_FACEUP) {
    const auto other = frame_.otherid(move.idfrom());
    setBattleBg(other ? frame_.getFieldSpellId(*other, LOCATION_SZONE, DataFrame::kFieldZoneSlot).value_or(0) : 0);
  }
  const int toLocation = move.locationto();
  if (toLocation == 0) {
    // A card that goes nowhere leaves at once, without an effect.
    dropView(card);
    done();
    return;
  }
  // A move that nobody waits for (the tutorials start some so) ends without its activation effect.
  const bool awaited = !done.done();
  // A flight takes a part of this counter and calls it on arrival; a move to the hand takes none.
  // The activation effect follows when the counter completes.
  auto counter = PartCounter::make(Completion([this, move, done, awaited] {
    if (awaited) playActivation(SFX::onMove(frame_, move, effectOptions()), done);
  }));
  if (toLocation == LOCATION_DECK || toLocation == LOCATION_EXTRA) {
    view->reparent(cardLayer_, ZORDER_FLIGHT);
    flyTo(*view, getCardPos(to, toLocation, move.seqto()), kToPile * speed,
          [this, card, to, part = PartCounter::part(counter)] {
            if (const auto id = idOf(to)) showDeckCount(to, frame_.data[static_cast<std::size_t>(*id)].deckcard);
            // The lambda holds the card by value, which keeps the record, and with it the key of
            // the view map, alive until the view is dropped.
            dropView(card);
            part();
          });
  } else if (isPile(toLocation)) {
    // A card flies to the graveyard in sight; to the banished pile only if it was in sight already
    // (a card from the graveyard, hidden on its pile, goes unseen).
    const bool inSight = view->isVisible() || move.locationfrom() == LOCATION_REMOVED;
    // Placing a card on a pile hides it, so its visibility is read before this call and set again
    // after it for the flight.
    place(*view, to, toLocation);
    view->setVisible(toLocation == LOCATION_GRAVE || inSight);
    const bool spin = toLocation == LOCATION_GRAVE && move.locationfrom() != LOCATION_GRAVE;
    if (spin) view->runAction(eng::rotateBy(kToGrave * speed, 360.0f));
    // Speed multiplies the time, so a smaller value is faster: at 0.5 a card reaches the graveyard
    // in 0.15 seconds instead of 0.3.
    const float time = (toLocation == LOCATION_GRAVE ? kToGrave : kToPile) * speed;
    flyTo(*view, getCardPos(to, toLocation, move.seqto()), time, [view, part = PartCounter::part(counter)] {
      view->setRotation(0);
      view->setVisible(false);
      part();
    });
  } else if (toLocation == LOCATION_HAND) {
    // There is no flight to the hand; the card gets its place when the hands are laid out below.
    place(*view, to, toLocation);
    view->refresh();
  } else {
    const bool defence = toLocation == LOCATION_MZONE && (card->position & POS_DEFENSE) != 0;
    view->setDefenceFrame(!defence);  // in defence, not until the flourish that ends the landing
    place(*view, to, toLocation);
    view->refresh();
    flyTo(*view, getCardPos(to, toLocation, move.seqto()), kToZone * speed,
          [this, view, defence, part = PartCounter::part(counter)] {
            // The part is reported as the landing begins, so the next step of the duel does not
            // wait for the landing effect.
            land(*view, defence);
            part();
          });
    // The ground changes as the face-up field spell sets off, not when it lands.
    if (toLocation == LOCATION_SZONE && move.seqto() == DataFrame::kFieldZoneSlot && card->position == POS_FACEUP)
      setBattleBg(move.cardid());
  }
  view->setNum(0);
  view->setAttackMark(false);  // wherever it goes, a moved card is no longer ready to attack
  // Both sides are brought up to date, as a card may change hands. For a move within one side the
  // same work is done twice with the same result.
  for (Actor side : {source, to}) {
    if (move.locationfrom() == LOCATION_HAND || toLocation == LOCATION_HAND) updateHandCards(side);
    showPileCounts(side);  // the source pile's counter too
  }
  if (resetAfterMoves) resetBattle(false);
  counter->finished();
}

// Without a side the shuffle plays in the middle of the canvas, which is turned into the root's
// space by taking off the root's position.
void BattleBoard::playShuffle(std::optional<Actor> deckOf, Completion done) {
  const eng::Vec2 at = deckOf ? getCardPos(*deckOf, LOCATION_DECK, 0)
                              : eng::Director::get().canvas().center() - layoutRoot()->getPosition();
  auto* shuffle = playAni("DHDC/DH_fp", layoutRoot(), "animation", false, at);
  // A share held by the timer, so the node still exists when the timer removes it, even if its
  // parent has let it go.
  auto keep = shuffle->shared_from_this();
  scheduleOnce([keep, done] {
    keep->removeFromParent();
    done();
  }, kShuffleTime);
}

// Shows a face for a while without touching the record, so the closing refresh draws the card from
// its record again. With no time given, just the refresh is done.
void BattleBoard::revealInPlace(Actor side, int location, int seq, int cardid, std::optional<double> seconds,
                                Completion done) {
  BoardCard* view = viewAt(side, location, seq);
  if (!view) {
    done();
    return;
  }
  if (!seconds) {
    view->refresh();
    done();
    return;
  }
  view->showFace(cardid);
  // The card may leave the board during the wait; this share keeps the view usable for the closing
  // refresh.
  auto keep = std::static_pointer_cast<BoardCard>(view->shared_from_this());
  scheduleOnce([keep, done] {
    keep->refresh();
    done();
  }, static_cast<float>(*seconds));
}

// Cards on a pile are hidden, so a temporary view of a made-up record is shown above it. It is not
// entered in the view map, so searches for cards do not find it.
void BattleBoard::revealOnPile(Actor side, int location, int cardid, double seconds, Completion done) {
  auto record = std::make_shared<DuelCard>();
  record->id = cardid;
  record->position = POS_FACEUP_ATTACK;
  auto view = BoardCard::create(record, 1, false);
  view->setPosition(getCardPos(side, location, 0));
  layoutRoot()->addChild(view, ZORDER_HEAD);
  view->runAction(eng::sequence({eng::delay(static_cast<float>(seconds)), eng::callFunc([done] { done(); }),
                                 eng::removeSelf()}));
}

void BattleBoard::showEmoticon(Actor side, int id) {
  const Emoticon* emoticon = emoticonById(id);
  if (!emoticon) return;
  auto* bubble = find(side == PLAYER ? "img_chat_kuang_self" : "img_chat_kuang_other");
  findIn<eng::Text>(bubble, "text_chat")->setString(emoticon->word);
  VQPlaySound("Emoticons/" + std::string(emoticon->voice));
  // A new emoticon cuts off the one still showing and starts its five seconds again: one to fade
  // in, two to stay, two to fade out.
  bubble->stopAllActions();
  bubble->setOpacity(0);
  bubble->runAction(eng::sequence({eng::fadeIn(1.0f), eng::delay(2.0f), eng::fadeOut(2.0f)}));
}

void BattleBoard::countLife(Actor side, int from, int to, Completion done) {
  if (from == to) {
    showLife(side, to);
    done();
    return;
  }
  VQPlaySound("changehp.ogg");
  // Life points come from the server as any int: the change is taken in a wider type.
  const int change = static_cast<int>(std::clamp<long long>(static_cast<long long>(to) - from, -INT_MAX, INT_MAX));
  auto counter = std::make_shared<LifeCounter>(from, to, change);
  // The callback must know its own handle, which exists only after schedule has returned, so both
  // share it through this pointer.
  auto handle = std::make_shared<eng::TimerHandle>(0);
  *handle = schedule([this, side, counter, handle, done](float dt) {
    showLife(side, counter->advance(dt));
    if (!counter->finished()) return;
    // The timer is removed before the completion runs, so a count started from there is separate
    // from this one.
    unschedule(*handle);
    done();
  }, 0.0f);
}

// Phase and player ids are filled in here from the board's own state, whatever the callback put
// there.
SFX::Options BattleBoard::effectOptions() const {
  SFX::Options options = callbacks_.effectOptions ? callbacks_.effectOptions() : SFX::Options{};
  options.curPhase = curPhase_;
  options.playerid = frame_.playerId;
  options.enemyid = frame_.enemyId;
  return options;
}

// Takes the path without its ".json" ending. The parent owns the node, so the returned pointer is
// good while the node stays attached; callers that wait on a timer take a share.
eng::Node* BattleBoard::playAni(std::string_view path, eng::Node* parent, std::string_view animation, bool loop,
                                eng::Vec2 at) {
  auto skeleton = eng::anim::SkeletonNode::create(std::string(path) + ".json");
  skeleton->setAnimation(animation, loop);
  skeleton->setPosition(at);
  parent->addChild(skeleton, kAnimationZ);
  return skeleton.get();
}

void BattleBoard::playCardAnimation(int cardid, bool summon, Completion done) {
  const std::string path = cardAnimationFile(cardid, summon ? kSummonAnimationKey : kActivateAnimationKey);
  // The middle of the canvas in the root's space, one unit to the left.
  auto* holder = playAni(path, layoutRoot(), "animation", false, eng::Director::get().canvas().center() -
                         layoutRoot()->getPosition() + eng::Vec2{-1, 0});
  // Lifts it from the order playAni gives, so that it covers the prompts as well.
  holder->setLocalZOrder(kCardAnimationZ);
  if (auto* skeleton = dynamic_cast<eng::anim::SkeletonNode*>(holder)) {
    skeleton->setEventListener([](const eng::anim::SkeletonEvent& event) {
      if (!event.name.empty() && !event.audio.empty()) VQPlaySound("CardAnimation/" + event.audio);
    });
  }
  auto keep = holder->shared_from_this();
  // The end comes after a fixed time and does not depend on the length of the animation.
  scheduleOnce([this, keep, done] {
    if (auto* skeleton = dynamic_cast<eng::anim::SkeletonNode*>(keep.get())) skeleton->setEventListener(nullptr);
    keep->removeFromParent();
    // The card animations are large: their pages go once the removed node has left, next frame.
    scheduleOnce([] { eng::TextureCache::get().removeUnused(); }, 0);
    done();
  }, SFX::kCardAnimationSeconds);
}

// The sound starts at once and is not waited for. Without an animation the completion is called
// immediately.
void BattleBoard::playActivation(const SFX::Activation& activation, Completion done) {
  if (activation.sound) VQPlaySound(*activation.sound);
  if (activation.animationOf) {
    playCardAnimation(*activation.animationOf, false, std::move(done));
  } else {
    done();
  }
}

void BattleBoard::playSummon(int cardid, Actor side, Completion done) {
  const auto id = idOf(side);
  const auto animation = id ? SFX::summonAnimation(effectOptions(), *id, cardid) : std::nullopt;
  if (animation) {
    playCardAnimation(*animation, true, std::move(done));
  } else {
    done();
  }
}

void BattleBoard::playSpellActive(const dlxduel_pb::RspSTOCPosChangePB& change, Completion done) {
  playActivation(SFX::onPosChange(frame_, change, effectOptions()), std::move(done));
}

// An attacker without a view ends the attack at once. Otherwise the strike starts directly, or
// after the figure's lead when the options give the card one.
void BattleBoard::playAttack(const AttackPlan& attack, Completion done) {
  BoardCard* view = viewAt(attack.attacker, attack.location, attack.seq);
  if (!view) {
    done();
    return;
  }
  const auto attacker = idOf(attack.attacker);
  const auto slideIn = attacker && view->record() ? SFX::attackSlideIn(effectOptions(), *attacker, view->record()->id)
                                                  : std::nullopt;
  if (!slideIn) {
    strike(attack, std::move(done));
    return;
  }
  playSlideIn(*slideIn);
  // The strike waits for the figure; the view may leave the board meanwhile.
  scheduleOnce([this, attack, done] {
    if (viewAt(attack.attacker, attack.location, attack.seq)) {
      strike(attack, done);
    } else {
      done();
    }
  }, kSlideInLead * speed);
}

void BattleBoard::playSlideIn(int cardid) {
  auto figure = eng::ImageView::create(roleActImage(cardid));
  figure->setName("attack_slide_in");
  figure->setAnchorPoint({0, 0});
  // The right edge of the board and the bottom of the screen, below the board on a tall screen.
  const float bottom = -layoutRoot()->getPosition().y;
  // The figure starts just outside the right edge and moves left by its own width, so it comes to
  // rest flush with that edge.
  figure->setPosition(eng::Canvas::kDesignWidth, bottom);
  layoutRoot()->addChild(figure, kSlideInZ);
  const float width = figure->getContentSize().width;
  figure->runAction(eng::sequence({eng::eased(eng::moveBy(kSlideInTime * speed, {-width, 0}), eng::ease::sineOut),
                                   eng::delay(kSlideInHold * speed), eng::fadeOut(kSlideInFade), eng::removeSelf()}));
}

// The duel's part of the screen is the design width and the canvas's full height. An effect
// played near its edge (a head sits in a corner) shrinks, down to half its size, to stay where it
// was played, and moves in by what is still missing, so that all of it shows.
void BattleBoard::keepOnScreen(eng::anim::SkeletonNode& effect, std::string_view animation) const {
  constexpr float kLeastScale = 0.5f;
  const auto extent = effect.extent(animation);
  if (!extent) return;
  // The box is in the space of the effect's parent and is compared with an area in the root's
  // space, so the effect has to be a direct child of the root.
  const eng::Rect box = eng::transformedBox(effect.nodeToParentTransform(), *extent);
  // The root's resting place: a shake under way only borrows it.
  const eng::Vec2 rest = shake_ ? shakeHome_ : layoutRoot()->getPosition();
  const eng::Rect area{0, -rest.y, eng::Canvas::kDesignWidth, eng::Director::get().canvas().height};
  const eng::Vec2 at = effect.getPosition();
  // The largest scale about its place that keeps each side in.
  float scale = 1.0f;
  // Room is the distance from the effect's place to an edge, reach how far the effect extends that
  // way. With a room of 100 and a reach of 160 the scale becomes 0.625; the smallest of the four
  // sides is kept.
  auto fit = [&scale](float room, float reach) {
    if (reach > room) scale = std::min(scale, std::max(room, 0.0f) / reach);
  };
  fit(at.x - area.x, at.x - box.x);
  fit(area.right() - at.x, box.right() - at.x);
  fit(at.y - area.y, at.y - box.y);
  fit(area.top() - at.y, box.top() - at.y);
  // A side that needs less than half stops at half: a room of 100 and a reach of 400 ask for 0.25
  // but get 0.5, and the remaining 100 is made up by the shift.
  scale = std::max(scale, kLeastScale);
  effect.setScale(effect.getScale() * scale);
  // The box after scaling about the effect's place, worked out from the old one instead of being
  // measured again.
  const eng::Rect shown{at.x + (box.x - at.x) * scale, at.y + (box.y - at.y) * scale, box.w * scale, box.h * scale};
  auto shift = [](float lo, float hi, float from, float to) {
    // A box from -100 to 1300 on an area from 0 to 1080 moves by -60 and then sticks out by 160 on
    // both sides.
    if (hi - lo > to - from) return (from + to - lo - hi) / 2;  // larger than the screen: centred
    if (lo < from) return from - lo;
    if (hi > to) return to - hi;
    return 0.0f;
  };
  effect.setPosition(at + eng::Vec2{shift(shown.x, shown.right(), area.x, area.right()),
                                    shift(shown.y, shown.top(), area.y, area.top())});
}

// Needs the attacker's view to be on the board, which playAttack checks just before calling.
void BattleBoard::strike(const AttackPlan& attack, Completion done) {
  BoardCard* view = viewAt(attack.attacker, attack.location, attack.seq);
  const eng::Vec2 home = view->getPosition();
  const eng::Vec2 aim = attack.direct ? getDefenderPos(attack.target)
                                      : getCardPos(attack.target, attack.targetLocation, attack.targetSeq);
  // The card stops at four fifths of the way: from x = 100 to a target at 600 it reaches 500.
  const eng::Vec2 strike = home + (aim - home) * 0.8f;
  const float base = view->getScale();
  const std::string sound(attack.sound);
  const bool shake = attack.shake == AttackPlan::Shake::screen;
  const bool phone = attack.shake == AttackPlan::Shake::phone;
  eng::Node* root = layoutRoot();
  view->setLocalZOrder(ZORDER_FLIGHT);
  auto* charge = playAni("DHDC/SE_xl", view, "animation", false, {BoardCard::kWidth / 2, BoardCard::kHeight / 2});
  // The charge lasts exactly as long as the card's swelling and is gone when the lunge starts.
  charge->runAction(eng::sequence({eng::delay(0.75f * speed), eng::removeSelf()}));
  // The plan's sound also chooses the picture: a direct hit has its own, and an attack with the
  // "attackf.ogg" sound has another than a plain one.
  const std::string impact = attack.direct ? "DHDC/GJ_wj1" : sound == "attackf.ogg" ? "DHDC/GJ_fy1" : "DHDC/GJ_pt1";
  // The impact is turned half round when an attack with that sound meets a card on the own side,
  // which faces the other way.
  const float turn = !attack.direct && sound == "attackf.ogg" && attack.target == PLAYER ? 180.0f : 0.0f;
  BoardCard* defender = attack.direct ? nullptr : viewAt(attack.target, attack.targetLocation, attack.targetSeq);
  // At speed 1 the card swells until 0.75 seconds, lunges until 0.85 and is home at 0.95, when the
  // impact, the sound and any shake begin. It shrinks until 1.15 and the completion follows at
  // 1.85.
  view->runAction(eng::sequence({
      eng::scaleTo(0.75f * speed, base * 1.15f),
      eng::eased(eng::moveTo(0.1f * speed, strike), eng::ease::in),
      eng::moveTo(0.1f * speed, home),
      eng::callFunc([this, sound, shake, phone, root, impact, turn, aim, defender] {
        VQPlaySound(sound);
        auto* hit = playAni(impact, root, "animation", false, aim);
        hit->setName(kHitName);
        hit->setRotation(turn);
        if (auto* skeleton = dynamic_cast<eng::anim::SkeletonNode*>(hit)) keepOnScreen(*skeleton, "animation");
        hit->runAction(eng::sequence({eng::delay(0.9f * speed), eng::removeSelf()}));
        if (defender)
          defender->runAction(eng::sequence({eng::eased(eng::scaleTo(0.1f, defender->getScale() * 1.5f), eng::ease::in),
                                             eng::eased(eng::scaleTo(0.1f, defender->getScale()), eng::ease::out)}));
        if (shake) screenShaker();
        if (phone) mobileShaker();
      }),
      eng::scaleTo(0.2f * speed, base),
      eng::delay(0.7f * speed),
      eng::callFunc([view, done] {
        // Back to the zone order, so later flights pass above this card again.
        view->setLocalZOrder(ZORDER_ZONE);
        done();
      }),
  }));
}

void BattleBoard::playCoin(const std::vector<int>& coins, Completion done) {
  VQPlaySound("game_coin.ogg");
  const eng::Vec2 centre = eng::Director::get().canvas().center() - layoutRoot()->getPosition();
  auto* coin = dynamic_cast<eng::anim::SkeletonNode*>(playAni("DHDC/DH_fyb", layoutRoot(), "DH_fyb", true, centre));
  auto keep = coin->shared_from_this();
  // Only the last coin of a toss is shown; an empty toss shows heads.
  const bool tails = !coins.empty() && coins.back() == 0;
  // The coin is captured bare here; the timer below holds a share of it and fires later, so the
  // node still exists when the result is shown.
  scheduleOnce([coin, tails] { coin->setAnimation(tails ? "DH_fybb" : "DH_fybz", false); }, kCoinSpin);
  scheduleOnce([keep, done] {
    keep->removeFromParent();
    done();
  }, kCoinTime);
}

void BattleBoard::playDice(const std::vector<int>& dices, Completion done) {
  const eng::Vec2 centre = eng::Director::get().canvas().center() - layoutRoot()->getPosition();
  // Like the coin, the last value of the roll is shown: rolls of 3 and 5 play "DiceAnim_5". An
  // empty roll shows 1.
  const int face = dices.empty() ? 1 : dices.back();
  auto* dice = playAni("DHDC/DiceAnim", layoutRoot(), fmt::format("DiceAnim_{}", face), false, centre);
  auto keep = dice->shared_from_this();
  scheduleOnce([keep, done] {
    keep->removeFromParent();
    done();
  }, kDiceTime);
}

// False when no callback is set or the callback declines, so the caller can tell that nothing was
// shown.
bool BattleBoard::showGuessResult(const dlxduel_pb::RspSTOCHandResultPB& result) {
  return callbacks_.onGuessResult && callbacks_.onGuessResult(result);
}

void BattleBoard::openResult(const server_pb::PushBattleOver& over) {
  if (callbacks_.onResult) callbacks_.onResult(over);
}

// The completion passes to the callback, which then has to call it; without a callback it is
// called here so that the sequence goes on.
void BattleBoard::restore(const dlxduel_pb::RspSTOCRestorePB& restore, Completion done) {
  if (callbacks_.onRestore) {
    callbacks_.onRestore(restore, std::move(done));
  } else {
    done();
  }
}

}  // namespace cardduel
