/*
 * Plays a scripted duel on the battle board: the runner calls this class's CourseTable methods,
 * and those given a Completion call it, or pass it on, when their panel, animation or tap is over,
 * so that the script can go on. Cards and life are kept in frame_, and the methods here change the
 * board along with it. The guessing layer comes first; the start message then fills frame_ and
 * starts the runner. Overlays are held weakly because the scene tree owns them. At the end a
 * closing guide sends the request whose reply leaves the scene.
 */
#include "app/scenes/LocalBattleScene.h"

#include <random>

#include "app/battle/MoveModel.h"
#include "app/battle/PromptCountdown.h"
#include "app/battle/TurnFlow.h"
#include "app/component/GuideLayer.h"
#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"
#include "app/domain/User.h"
#include "app/layer/duel/BettleCardLayer.h"
#include "app/layer/duel/GameAskLayer.h"
#include "app/layer/duel/GamePaiDuiLayer.h"
#include "app/layer/duel/LocalGuessLayer.h"
#include "app/localbattle/CourseCompletion.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/ScreenFrame.h"
#include "app/utils/Sound.h"
#include "app/utils/socket/KQUSocket.h"
#include "duel/duel.pb.h"
#include "engine/action/Action.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "lobby/payment.pb.h"

namespace cardduel {

namespace {

constexpr int ZORDER_MOVECARD = 60;
constexpr int kRivalAvatar = 1;
constexpr int kRivalCardBack = 1;  // the rival has none of its own: the default back
constexpr int kMusicTracks = 6;
constexpr int kCycledTracks = 5;  // the music button goes round the first five
constexpr int kTurnTime = 60;

// The hand card under the finger: a preview after a moment, a lift once it is dragged, and where
// it waits for its pop-up once it is played.
constexpr float kPreviewDelay = 0.2f;
constexpr float kPreviewTime = 0.1f;
constexpr float kPreviewScale = 5.0f;
constexpr eng::Vec2 kPreviewAt{540, 1100};
constexpr float kLiftScale = 1.5f;
constexpr float kPlayedBelowCentre = 810.0f;
const char* const kPlayedAnimation = "DHDC/SE_dc1.json";

constexpr float kEmoticonFade = 2.0f;

const char* const kNoSkipTurn = "教学模式中，暂不可跳过回合！";
const char* const kNoSurrender = "教学模式中，暂不可投降结束！";
const char* const kCourseDone = "恭喜完成基础课程";
const char* const kChainQuestion = "是否进行连锁？";
const char* const kEffectQuestion = "是否发动效果？";
const char* const kBackScene = "JiaoXueContentLayer";

std::string music(int track) { return "fight" + std::to_string(track) + ".ogg"; }

bool offersPhase(int phase) { return phase == PHASE_BATTLE_START || phase == PHASE_MAIN2 || phase == PHASE_END; }

void retire(const std::weak_ptr<GuideLayer>& layer) {
  // The locked pointer keeps the layer alive through its removal; an expired one means there is
  // nothing left to remove.
  if (auto shown = layer.lock()) {
    eng::Director::get().retire(shown);
    shown->removeFromParent();
  }
}

}  // namespace

LocalBattleScene::LocalBattleScene(Course course)
    : eng::Scene("LocalBattleScene" + std::to_string(course.number)), course_(std::move(course)) {
  // Both ends of the range are included, so any of the six tracks can open the duel.
  bgmNum_ = std::uniform_int_distribution<int>(1, kMusicTracks)(eng::Clock::random());
  VQPlayBGM(music(bgmNum_));

  BattleBoard::Callbacks callbacks;
  callbacks.onCardTouch = [this](BoardCard& view, const CardTouch& touch) { clickCardFunc(view, touch); };
  board_ = std::make_shared<BattleBoard>(frame_, std::move(callbacks));
  board_->resetAfterMoves = false;
  addChild(board_);
  // The frame of the space beside the canvas, above every duel layer.
  auto frame = makeScreenFrame();
  frame->setPosition(eng::Director::get().canvas().center());
  addChild(frame, tbZIndex + 1, "bg_base");

  const User& me = user();
  board_->setNames(me.nickName, kRivalName);
  board_->wearLooks(me.cardbackId, kRivalCardBack, me.sceneId);
  for (Actor side : {PLAYER, ENEMY}) {
    eng::Node* hand = board_->find(side == PLAYER ? "self_hand_card" : "other_hand_card");
    auto* head = board_->findIn<eng::ImageView>(hand, "img_head");
    auto* frame = board_->findIn<eng::ImageView>(hand, "img_head_kuang");
    if (side == PLAYER) SetHeadImages(head, frame, me.avatarId, me.avatarBoxId);
    else SetHeadImages(head, frame, kRivalAvatar, kRivalAvatar);
    board_->showDeckCount(side, 0);
  }
  board_->find<eng::Text>("text_round_num")->setString("");
  auto* turnTimer = board_->find<eng::Text>("text_daojishi");
  turnTimer->setString("0");
  turnTimer->setVisible(false);
  board_->find("img_blackGradient2_1")->setVisible(false);
  board_->find<eng::Widget>("btn_rightEndTurn")->setTouchEnabled(false);
  bindButtons();

  SessionHandler handler;
  handler.onContent = [this](const Reply& reply) { onContent(reply); };
  KQUSocket::setHandler(std::move(handler), life_);
  // Registered with this scene as the tag, which is how onExit and the destructor find the
  // listener to remove it.
  PushCenter::get().addListener(kLocalBattleStart, [this](const dlxduel_pb::RspSTOCStartPB& start) { battleStart(start); },
                                this, life_);

  // CourseTable is a private base, so the conversion is only allowed inside this class;
  // make_unique could not do it from a LocalBattleScene.
  CourseTable& table = *this;
  // Must exist before the guessing layer opens, because battleStart asks the runner for its
  // position.
  runner_ = std::make_unique<CourseRunner>(table, course_.script);
  startGame();
}

// Repeats the removal done in onExit, for a scene that is destroyed without having been entered.
LocalBattleScene::~LocalBattleScene() { PushCenter::get().removeListenersByTag(this); }

void LocalBattleScene::onEnter() {
  eng::Scene::onEnter();
  board_->speed = 1.0f;
}

void LocalBattleScene::onExit() {
  PushCenter::get().removeListenersByTag(this);
  eng::Scene::onExit();
}

void LocalBattleScene::onContent(const Reply& reply) {
  // leaving_ lets the first matching reply through and drops later ones, so the main scene is
  // entered once.
  if (reply.cmdid != pbc::MSG_RspFinishNoviceGuide || leaving_) return;
  // The course is already marked done; a refusal changes nothing for the player.
  leaving_ = true;
  App::get().enterScene("MainScene", std::string(kBackScene));
}

// Buttons.

void LocalBattleScene::bindButtons() {
  board_->onTap("btn_chat", [this] { togglePanel(true); }, "setclick.ogg");
  for (int id = 1; id <= static_cast<int>(Emoticons.size()); ++id) {
    board_->onTap("btn_emoticon_" + std::to_string(id), [this, id] {
      // togglePanel flips the flag at once, so a second tap while the panel slides away is
      // ignored.
      if (!chatIn_) return;
      showEmoticon(id);
      togglePanel(true);
    }, "setclick.ogg");
  }
  board_->onTap("btn_set", [this] { togglePanel(false); }, "setclick.ogg");
  board_->onTap("btn_rightEndTurn", [this] {
    if (!settingsIn_) return;
    showTip(kNoSkipTurn);
    togglePanel(false);
  }, "setclick.ogg");
  board_->onTap("btn_rightSurrender", [this] {
    if (!settingsIn_) return;
    showTip(kNoSurrender);
    togglePanel(false);
  }, "setclick.ogg");
  board_->onTap("btn_bgm", [this] {
    if (!settingsIn_) return;
    // The sixth piece is only ever the first pick: after it, as after the fifth, comes the first.
    bgmNum_ = bgmNum_ >= kCycledTracks ? 1 : bgmNum_ + 1;
    VQPlayBGM(music(bgmNum_));
    togglePanel(false);
  }, "setclick.ogg");
}

void LocalBattleScene::togglePanel(bool chat) {
  // The reference picks which flag to flip, so one path serves both panels and moving one leaves
  // the other as it is.
  bool& in = chat ? chatIn_ : settingsIn_;
  in = !in;
  board_->slidePanel(chat ? "panel_chat" : "panel_set", in);
}

// The tutorial's bubble: no voice, no limit, and nothing sent.
void LocalBattleScene::showEmoticon(int id) {
  const Emoticon* emoticon = emoticonById(id);
  if (!emoticon) return;
  auto* bubble = board_->find("img_chat_kuang_self");
  board_->findIn<eng::Text>(bubble, "text_chat")->setString(emoticon->word);
  // Ends a fade still under way, so a second emoticon starts from transparent instead of two
  // chains pulling at the same opacity.
  bubble->stopAllActions();
  bubble->setOpacity(0);
  bubble->runAction(eng::sequence({eng::fadeIn(kEmoticonFade), eng::fadeOut(kEmoticonFade)}));
}

// The start.

void LocalBattleScene::startGame() {
  auto guess = std::make_shared<LocalGuessLayer>(course_.guess);
  addChild(guess, ZORDER_TIP);
  guessLayer_ = guess;
}

void LocalBattleScene::initDataFrame(const dlxduel_pb::RspSTOCStartPB& start) {
  frame_.init(start);
}

void LocalBattleScene::battleStart(const dlxduel_pb::RspSTOCStartPB& start) {
  if (runner_->position() > 0) return;  // the toss ends once
  initDataFrame(start);
  if (auto guess = guessLayer_.lock()) guess->close();
  guessLayer_.reset();
  for (int id = 0; id < 2; ++id) {
    // Relies on both ids having a side, which is why initDataFrame runs before this loop.
    const Actor side = *frame_.actor(id);
    const DuelPlayer& p = frame_.data[static_cast<std::size_t>(id)];
    board_->showLife(side, p.hp);
    board_->showDeckCount(side, p.deckcard);
  }
  // The course's first beats, in the same moment: the turn, the opening hands, the first notice.
  runner_->start();
}

// Both sides get the same list, one side after the other: five cards in the script mean five for
// each hand. drawToHand blanks the ids on the rival's side.
void LocalBattleScene::deal(const course::Deal& deal) {
  for (int id = 0; id < 2; ++id) {
    const Actor side = *frame_.actor(id);
    for (int cardid : deal.cards) drawToHand(side, cardid, 0);
  }
}

void LocalBattleScene::drawToHand(Actor side, int cardid, int cmdFlag) {
  const auto id = frame_.idOf(side);
  DuelPlayer* p = id ? frame_.player(*id) : nullptr;
  if (!p) return;
  auto card = std::make_shared<DuelCard>();
  // The rival's hand shows backs, so its cards carry no id until they are played.
  card->id = side == PLAYER ? cardid : 0;
  card->playerid = *id;
  card->location = LOCATION_HAND;
  // Hand places count from 1, so with four cards held the new one gets 5. The count is read before
  // the card is stored.
  card->seq = p->hand.count() + 1;
  card->position = side == PLAYER ? POS_FACEUP : POS_FACEDOWN;
  card->cmdFlag = cmdFlag;
  frame_.setCard(*id, LOCATION_HAND, card->seq, card);
  board_->addHandCards(side, {card});
  --p->deckcard;
  board_->showDeckCount(side, p->deckcard);
}

// The end.

void LocalBattleScene::finishCourse() { battleEnd(); }

void LocalBattleScene::battleEnd() {
  GuideOptions options;
  options.text = kCourseDone;
  options.text_type = 2;
  const int step = course_.number;
  // The number is copied, so the callback needs nothing of the scene. It runs from the closing
  // guide, and the request it sends brings the reply that onContent waits for.
  options.callback = [step] {
    server_pb::ReqFinishNoviceGuide request;
    request.set_step(step);
    KQUSocket::send(request);
  };
  showGuide(std::move(options));
  markCourseDone(user().guideInfo, course_.number);
}

// Overlays.

void LocalBattleScene::showGuide(GuideOptions options) {
  // The old overlay goes first, while backLayer_ and lifted_ still describe it; afterwards a card
  // lifted onto it could not be returned.
  removeGuide();
  options.from = this;
  backLayer_ = showGuideLayer(options);
}

void LocalBattleScene::removeGuide() {
  auto overlay = backLayer_.lock();
  if (!overlay) return;
  // Only a card still standing on the overlay goes back. One that cardAction has already moved to
  // the scene has another parent and stays above the board.
  if (auto card = lifted_.lock(); card && card->getParent() == overlay.get()) {
    stopPreview(*card);
    board_->takeBack(*card);
    if (inOwnHand(*card->record())) board_->updateHandCards(PLAYER);
  }
  lifted_.reset();
  retire(backLayer_);
  backLayer_.reset();
}

void LocalBattleScene::showHint(const std::string& text) {
  // The hint has its own pointer apart from backLayer_, so it stays up when a guide is removed;
  // the prompt it belongs to must call removeHint when it ends.
  removeHint();
  GuideOptions options;
  options.from = this;
  options.text = text;
  options.text_type = 1;
  options.isHidNextText = true;
  options.pass = true;
  options.touming = 0;
  hint_ = showGuideLayer(options);
}

void LocalBattleScene::removeHint() {
  retire(hint_);
  hint_.reset();
}

void LocalBattleScene::notice(const course::Notice& notice, Completion done) {
  GuideOptions options;
  options.text = notice.texts.empty() ? std::string() : notice.texts.front();
  options.text_type = 2;
  // Shared by pointer so that the count survives copies of the callback and can change inside a
  // const lambda.
  auto shown = std::make_shared<std::size_t>(0);
  options.callback = [this, texts = notice.texts, shown, done] {
    // The count rises before the test: with three texts the first two taps show the second and
    // third, and the third tap ends the notice. An empty or single-text list ends at the first
    // tap.
    if (++*shown < texts.size()) {
      if (auto overlay = backLayer_.lock(); overlay && overlay->text) overlay->text->setString(texts[*shown]);
      return;
    }
    // Must come before done, which may put up the next step's guide at once; removing afterwards
    // would take that one away.
    removeGuide();
    done();
  };
  showGuide(std::move(options));
}

void LocalBattleScene::buttonGuide(const course::ButtonGuide& guide, Completion done) {
  // The copy is taken from the button lit; under it the button rests or blinks on.
  if (guide.stopBlink) board_->stopCenterBlink();
  else board_->updateCenterBtn(board_->curPhase());
  GuideOptions options;
  options.text = guide.text;
  options.text_type = 1;
  options.isHidNextText = true;
  options.node = board_->find("btn_jieshu");
  options.node_callback = [this, done] {
    removeGuide();
    done();
  };
  showGuide(std::move(options));
}

void LocalBattleScene::cardGuide(const course::CardGuide& guide, DuelCard&) {
  // A card just drawn is lifted from its place in the hand, not from its way there.
  if (guide.location == LOCATION_HAND) board_->updateHandCards(guide.side);
  BoardCard* view = board_->viewAt(guide.side, guide.location, guide.seq);
  if (!view) return;
  // Two texts or more make it a notice: the first is shown on opening and the second on a tap
  // beside the card. Later texts are not used.
  const bool isNotice = guide.texts.size() > 1;
  GuideOptions options;
  options.text = guide.texts.empty() ? std::string() : guide.texts.front();
  options.text_type = isNotice || guide.middle ? 2 : 1;
  options.isHidNextText = !isNotice;
  options.card = view;
  options.finger = guide.finger;
  if (isNotice) {
    // Every tap beside the card shows the instruction again; the card stays lifted.
    options.callback = [this, text = guide.texts[1]] {
      auto overlay = backLayer_.lock();
      if (!overlay || !overlay->text) return;
      overlay->text->setString(text);
      overlay->next_text->setVisible(false);
    };
  }
  showGuide(std::move(options));
  // Recorded only after showGuide, whose removeGuide clears lifted_. By now the guide has the
  // card, so these are the values putBack restores.
  lifted_ = std::static_pointer_cast<BoardCard>(view->shared_from_this());
  liftedAt_ = view->getPosition();
  liftedScale_ = view->getScale();
  liftedZ_ = view->getLocalZOrder();
}

// Cards.

BoardCard* LocalBattleScene::viewOf(const DuelCard& card) const {
  const auto side = frame_.actor(card.playerid);
  return side ? board_->viewAt(*side, card.location, card.seq) : nullptr;
}

bool LocalBattleScene::inOwnHand(const DuelCard& card) const {
  return card.location == LOCATION_HAND && card.playerid == frame_.playerId;
}

DuelCard* LocalBattleScene::cardAt(Actor side, int location, int seq) {
  const auto id = frame_.idOf(side);
  // The pointer is borrowed from the record in frame_ and is null when the side has no id or the
  // place is empty, so callers check it and don't keep it.
  return id ? frame_.getCard(*id, location, seq).get() : nullptr;
}

void LocalBattleScene::stopPreview(BoardCard& view) {
  if (preview_) view.stopAction(preview_);
  // 0 stands for no preview, so a stale handle is not stopped twice.
  preview_ = 0;
}

// Only the card a step offers answers, and only once; between steps card touches do nothing, so
// no attack is replayed and no pop-up opens out of turn.
void LocalBattleScene::clickCardFunc(BoardCard& view, const CardTouch& touch) {
  // Held by value, so the record stays alive while the runner handles the touch, whatever that
  // does to the board.
  const CardRef card = view.record();
  const bool hand = inOwnHand(*card);
  const TouchVerdict verdict = runner_->onCardTouch(*card, touch);
  switch (verdict) {
    case TouchVerdict::ignore:
      return;
    case TouchVerdict::preview:
      if (!hand) return;
      stopPreview(view);
      // The wait is fixed and only the growth follows the board's speed: at speed 1 the card is
      // full size after 0.2 + 0.1 seconds. The handle is kept so that a drag or a release can
      // cancel it.
      preview_ = view.runAction(eng::sequence(
          {eng::delay(kPreviewDelay), eng::spawn({eng::scaleTo(kPreviewTime * board_->speed, kPreviewScale),
                                                  eng::moveTo(kPreviewTime * board_->speed, kPreviewAt)})}));
      return;
    case TouchVerdict::drag:
      // A hand card without a command can be previewed but not dragged.
      if (!hand || card->cmdFlag == 0) return;
      stopPreview(view);
      view.setScale(kLiftScale);
      view.setLocalZOrder(ZORDER_MOVECARD);
      // The touch is in world space and the position in the parent's, and the parent changes when
      // a guide lifts the card.
      view.setPosition(view.getParent()->convertToNodeSpace(touch.at));
      return;
    case TouchVerdict::putBack:
      // A cancelled touch leaves the lifted card where the guide put it.
      stopPreview(view);
      view.setPosition(liftedAt_);
      view.setScale(liftedScale_);
      view.setLocalZOrder(liftedZ_);
      return;
    case TouchVerdict::answer:
      VQPlaySound("gameclick.ogg");
      return;
  }
}

void LocalBattleScene::cardAction(const course::CardAction& action, DuelCard& card, Completion done) {
  BoardCard* view = viewOf(card);
  if (view && inOwnHand(card)) {
    // The played hand card waits above the board, under its pop-up.
    stopPreview(*view);
    // Read while the card still has its old parent, then converted into the scene's space, so
    // changing parents does not make the card jump.
    const eng::Vec2 world = view->getParent()->convertToWorldSpace(view->getPosition());
    view->reparent(this, ZORDER_TIP - 1);
    view->setPosition(convertToNodeSpace(world));
    view->setSelectMark(true);
    const eng::Vec2 target = eng::Director::get().canvas().center() - eng::Vec2{0, kPlayedBelowCentre};
    view->runAction(eng::spawn({eng::moveTo(kPreviewTime * board_->speed, target),
                                eng::scaleTo(kPreviewTime * board_->speed, kLiftScale)}));
    auto glow = eng::anim::SkeletonNode::create(kPlayedAnimation);
    glow->setAnimation("animation", true);
    glow->setPosition(BoardCard::kWidth / 2, BoardCard::kHeight / 2);
    view->addChild(glow, 5);
    aniNode_ = glow;
  }
  // Has to follow the reparenting above: removeGuide puts back a card that is still on the
  // overlay, which would return the played card to the hand.
  removeGuide();
  if (auto open = bigCardLayer_.lock()) open->close();
  const CardRef record = frame_.getCard(card.playerid, card.location, card.seq);
  // Copied because the predicate given to the layer is used after this method has returned, when
  // the action may no longer be there.
  const int command = action.command;
  auto layer = std::make_shared<BettleCardLayer>(
      record, false,
      [this, done](int) {
        if (auto glow = aniNode_.lock()) glow->removeFromParent();
        aniNode_.reset();
        bigCardLayer_.reset();
        // Cleared before done, since the next step may show a hint of its own.
        removeHint();
        done();
      },
      nullptr);
  layer->guide([command](int pressed) { return pressed == command; });
  addChild(layer, ZORDER_TIP);
  bigCardLayer_ = layer;
  showHint(action.hint);
}

void LocalBattleScene::equip(const course::Equip& equip, DuelCard& card, Completion done) {
  // The record changes at once, but the card is redrawn only when the targeting animation ends.
  // The callback keeps the place rather than the card, so it does not depend on the reference
  // outliving this call.
  card.attack = equip.attack;
  card.defense = equip.defense;
  const auto side = frame_.actor(card.playerid);
  if (!side) {
    done();
    return;
  }
  const int location = card.location;
  const int seq = card.seq;
  board_->showTarget(*side, location, seq, Completion([this, side, location, seq, done] {
    removeGuide();
    board_->updateCard(*side, location, seq);
    done();
  }));
}

void LocalBattleScene::commands(const course::Commands& commands) {
  // An empty place is passed over silently; otherwise the script's flags replace the old ones.
  if (DuelCard* card = cardAt(commands.side, commands.location, commands.seq)) card->cmdFlag = commands.cmdFlag;
}

void LocalBattleScene::readyToAttack() {
  frame_.getCards(frame_.playerId, LOCATION_MZONE)->forEach([this](int seq, const CardRef& card) {
    // Replaces whatever commands the card had, where ask adds its flag to them.
    card->cmdFlag = COMMAND_ATTACK;
    board_->setAttackMarker(PLAYER, LOCATION_MZONE, seq, true);
  });
}

// The board.

void LocalBattleScene::turn(const course::Turn& turn) {
  roundtime_ = {turn.turn, kTurnTime, 0, 0};
  board_->setTurnNumber(turn.turn);
  board_->showTurnBanner(turnBanner(isOwnTurn(turn.turn, frame_.playerId)));
  board_->updateCenterBtn(turn.phase);
  // Being touchable does not let the player end the turn: the button's handler only shows a tip
  // and closes the panel.
  board_->find<eng::Widget>("btn_rightEndTurn")->setTouchEnabled(offersPhase(turn.phase));
}

void LocalBattleScene::draw(const course::Draw& draw, Completion done) {
  drawToHand(draw.side, draw.cardid, draw.cmdFlag);
  // Called at once, without waiting for the card to arrive; cardGuide allows for that by laying
  // out the hand first.
  done();
}

void LocalBattleScene::move(const course::Move& move, Completion done) {
  const auto id = frame_.idOf(move.side);
  if (!id) {
    done();
    return;
  }
  // The scripted move is written as a move message, so applyMove can update frame_ from it and the
  // board can then animate the same record. Both ids are the same side, so a card never changes
  // hands here.
  dlxduel_pb::RspSTOCMoveCardPB record;
  record.set_cardid(move.cardid);
  record.set_idfrom(*id);
  record.set_locationfrom(move.fromLocation);
  record.set_seqfrom(move.fromSeq);
  record.set_positionfrom(move.fromPosition);
  record.set_idto(*id);
  record.set_locationto(move.toLocation);
  record.set_seqto(move.toSeq);
  record.set_positionto(move.toPosition);
  const MovedCard moved = applyMove(frame_, record);
  // With no card to move there is no animation to wait for, so the step ends here instead of
  // holding up the course.
  if (!moved.card) {
    done();
    return;
  }
  board_->moveCard(record, moved.card, std::move(done));
}

void LocalBattleScene::attack(const course::Attack& attack, Completion done) {
  removeGuide();
  AttackPlan plan;
  plan.attacker = attack.attacker;
  plan.location = LOCATION_MZONE;
  // The script counts these places from 0 and the board from 1, so an attackerSeq of 0 becomes 1.
  // ask and deckPick add one in the same way.
  plan.seq = attack.attackerSeq + 1;
  plan.target = otherActor(attack.attacker);
  if (!attack.defenderSeq) {
    plan.direct = true;
    plan.sound = "attackp.ogg";
    plan.shake = AttackPlan::Shake::screen;
  } else {
    plan.targetLocation = LOCATION_MZONE;
    plan.targetSeq = *attack.defenderSeq + 1;
    const DuelCard* defender = cardAt(plan.target, LOCATION_MZONE, plan.targetSeq);
    // A place without a record is treated as a face-up card in attack position, so the attack
    // still gets a sound and a shake.
    const int position = defender ? defender->position : POS_FACEUP_ATTACK;
    plan.sound = (position & POS_DEFENSE) != 0 ? "attackf.ogg" : "attackm.ogg";
    plan.shake = (position & POS_FACEUP) != 0 ? AttackPlan::Shake::phone : AttackPlan::Shake::none;
  }
  board_->setAttackMarker(plan.attacker, LOCATION_MZONE, plan.seq, false);
  board_->playAttack(plan, std::move(done));
}

void LocalBattleScene::changeHp(const course::ChangeHp& change, Completion done) {
  const auto id = frame_.idOf(change.side);
  DuelPlayer* p = id ? frame_.player(*id) : nullptr;
  if (!p) {
    done();
    return;
  }
  // Kept so that the display can count from the old value. With 8000 life a change of -9000 stops
  // at 0 and counts down from 8000; a gain of 1000 gives 9000 and lifts a maximum of 8000 with it.
  const int shown = p->hp;
  p->hp = std::max(0, p->hp + change.value);
  p->hpmax = std::max(p->hpmax, p->hp);
  board_->countLife(change.side, shown, p->hp, std::move(done));
}

void LocalBattleScene::delay(double seconds, Completion done) {
  // The script's seconds are used as they are, not scaled by the board's speed as the preview
  // times are.
  scheduleOnce([done] { done(); }, static_cast<float>(seconds));
}

// The scripted prompts: the referee's questions asked without a referee.

void LocalBattleScene::ask(const course::Ask& ask, Completion done) {
  // Names the open prompt; the callback below acts only while this value still stands.
  curMsg_ = pbc::duel::RspSTOCSelectYNPB;
  const int seq = ask.seq + 1;
  if (const auto id = frame_.idOf(ask.side)) {
    if (const CardRef card = frame_.getCard(*id, ask.location, seq)) {
      card->cmdFlag |= ask.cmdFlag;
      card->isTwinkle = true;
      board_->updateCard(ask.side, ask.location, seq);
    }
  }
  if (auto open = layerAsk_.lock()) open->close();
  const bool chain = ask.type == course::Ask::kMayChain;
  const int time = ask.time;
  auto layer = std::make_shared<GameAskLayer>(
      chain ? kChainQuestion : kEffectQuestion,
      [this, chain, time, done](bool yes) {
        layerAsk_.reset();
        // Only a yes to the question that is still open goes on. curMsg_ is then cleared before
        // done, so that the next step can set its own.
        if (curMsg_ != pbc::duel::RspSTOCSelectYNPB || !yes) return;
        curMsg_ = 0;
        // A chain goes on to a further choice, so the cancel button and the countdown go up before
        // the script continues; they stay until clearCancel.
        if (chain) {
          createBtnCancel();
          createPopupCounter(time);
        }
        done();
      },
      time, nullptr);
  layer->guide(ask.guide.empty() ? std::nullopt : std::optional<std::string>(ask.guide));
  addChild(layer, ZORDER_TIP);
  layerAsk_ = layer;
}

void LocalBattleScene::deckPick(const course::DeckPick& pick, Completion done) {
  curMsg_ = pbc::duel::RspSTOCSelectCardPB;
  // Equal limits mean that exactly one card of weight 1 must be chosen.
  selectMin_ = 1;
  selectMax_ = 1;
  // Made for this list alone and not stored in frame_; its select_seq is set because the tap
  // handler ignores cards without one.
  auto entry = std::make_shared<DuelCard>();
  entry->id = pick.cardid;
  entry->playerid = frame_.playerId;
  entry->location = LOCATION_DECK;
  entry->seq = pick.seq + 1;
  entry->position = POS_FACEUP;
  entry->select_seq = 1;
  entry->weight = 1;
  CardListPrompt prompt;
  prompt.cards = {entry};
  prompt.time = pick.time;
  prompt.ownPlayerId = frame_.playerId;
  auto weightOf = [this] {
    int weight = 0;
    for (const CardRef& chosen : discards_) weight += chosen->weight;
    return weight;
  };
  prompt.onItemClick = [this, weightOf](const CardRef& card, const CardTouch& touch) {
    if (curMsg_ != pbc::duel::RspSTOCSelectCardPB || !card->select_seq || touch.phase != TouchPhase::ended) return;
    VQPlaySound("gameclick.ogg");
    auto panel = panelPopup_.lock();
    // A second tap on a chosen card takes it back, and this comes before the limit test so that a
    // full selection can still be undone.
    if (auto it = std::find(discards_.begin(), discards_.end(), card); it != discards_.end()) {
      discards_.erase(it);
      if (panel) panel->setSelectState(card, false);
      return;
    }
    // With one card chosen, 1 + 1 is over the limit of 1 and the tap is ignored.
    if (weightOf() + card->weight > selectMax_) return;
    discards_.push_back(card);
    if (panel) panel->setSelectState(card, true);
  };
  prompt.onConfirmClick = [this, weightOf, done] {
    if (curMsg_ != pbc::duel::RspSTOCSelectCardPB) return;
    const int weight = weightOf();
    // Confirming with nothing chosen gives a weight of 0, below the minimum, and the panel stays
    // open.
    if (weight < selectMin_ || weight > selectMax_) return;
    for (const CardRef& chosen : discards_) chosen->clearSelection();
    // Cleared before the panel closes, so a repeated confirm finds no open prompt and cannot call
    // done twice. discards_ is emptied later, in clearCancel.
    curMsg_ = 0;
    closePanel();
    removeHint();
    done();
  };
  closePanel();
  auto panel = std::make_shared<GamePaiDuiLayer>("self", "select", std::move(prompt), false);
  addChild(panel, ZORDER_TIP);
  panelPopup_ = panel;
  showHint(pick.hint);
}

void LocalBattleScene::closePanel() {
  if (auto panel = panelPopup_.lock()) panel->close();
  panelPopup_.reset();
}

void LocalBattleScene::createBtnCancel() {
  if (board_->find("btn_cancle")->isVisible()) return;
  board_->showCancelButton(true);
}

void LocalBattleScene::createPopupCounter(int ms) {
  auto* label = board_->find<eng::Text>("text_time");
  auto countdown = std::make_shared<PromptCountdown>(ms, PromptCountdown::Style::list);
  label->setString(std::to_string(countdown->seconds()));
  label->setVisible(true);
  // A counter left from an earlier prompt is stopped first, so two timers never write to the same
  // label.
  if (popupCounter_) unschedule(popupCounter_);
  // Reaching 0 ends nothing: the counter stops there and the course waits.
  popupCounter_ = schedule([this, label, countdown](float) {
    if (countdown->tick()) {
      unschedule(popupCounter_);
      // Zeroed along with the timer, so clearCancel does not try to stop one that has already
      // ended.
      popupCounter_ = 0;
      return;
    }
    label->setString(std::to_string(countdown->seconds()));
    pulseCountdown(*label);
  }, 1.0f);
}

void LocalBattleScene::clearCancel() {
  // Clears what a prompt can leave behind: button, timer, label, selection, limits and list. It
  // can run with nothing open, as a zero handle and an expired panel are skipped.
  board_->showCancelButton(false);
  if (popupCounter_) unschedule(popupCounter_);
  popupCounter_ = 0;
  auto* label = board_->find("text_time");
  // Stops a pulse still running on the label before it is hidden.
  label->stopAllActions();
  label->setVisible(false);
  discards_.clear();
  selectMin_ = 0;
  selectMax_ = 0;
  closePanel();
}

eng::ScenePtr makeLocalBattleScene(int course) {
  // The course asks for card names through this function; an id the tables don't know gives an
  // empty name instead of failing.
  auto chosen = tutorialCourse(course, [](int cardid) {
    const CardEntry* card = cardTables().card(cardid);
    return card ? card->name : std::string();
  });
  // A number without a course yields a null scene, which the caller has to expect.
  if (!chosen) return nullptr;
  return std::make_shared<LocalBattleScene>(std::move(*chosen));
}

}  // namespace cardduel
