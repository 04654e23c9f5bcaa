/*
 * Runs an online duel on screen and turns the player's taps into requests to the duel link. Link
 * messages enter through the receiver set in the constructor, wait in the pump, and are played by
 * the handlers once per frame after onEnter has scheduled the stepping. The field model, the
 * board, the selection logic and the handlers share one frame and call back into the scene, which
 * opens and closes the layers they ask for. Layers belong to the scene tree and are remembered by
 * weak pointers, so one that has gone simply reads as absent. Requests that end an operation go
 * through resetBeforeSend, the others straight through send.
 */
#include "app/scenes/BattleScene.h"

#include <google/protobuf/message.h>

#include <random>

#include "app/battle/DuelLink.h"
#include "app/battle/DuelRestore.h"
#include "app/battle/TurnFlow.h"
#include "app/data/CardConstants.h"
#include "app/data/CardSources.h"
#include "app/data/CardTables.h"
#include "app/layer/duel/BettleCardLayer.h"
#include "app/layer/duel/GameUserInfoLayer.h"
#include "app/layer/duel/MatchEntry.h"
#include "app/layer/duel/GameAskLayer.h"
#include "app/layer/duel/GamePaiDuiLayer.h"
#include "app/layer/duel/GameSelectLayer.h"
#include "app/layer/duel/GuessLayer.h"
#include "app/layer/duel/ResultLayer.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/pbc/ResultCode.h"
#include "app/scenes/SessionDuelLink.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/PushCenter.h"
#include "app/utils/ScreenFrame.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/domain/User.h"
#include "app/utils/Sound.h"
#include "duel/duel.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/session.pb.h"
#include "engine/core/Clock.h"
#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

namespace cardduel {

namespace duel = pbc::duel;

namespace {

constexpr int ZORDER_TIP = 98;
constexpr int kMusicTracks = 6;
// Measured on each axis separately: a finger that moved (9, 9) still counts as a tap, while (10,
// 0) does not.
constexpr float kTapSlop = 10.0f;

constexpr std::string_view kRivalOffline = "对方已掉线, 切换自动出牌";
constexpr std::string_view kFriendRequestSent = "发送好友申请成功";
constexpr std::string_view kEmoticonUsed = "还对战一个清净吧，这场不能再说了~";
constexpr std::string_view kConfirmEndTurn = "您是否确认回合结束？";
constexpr std::string_view kConfirmSurrender = "您是否确认投降？";
constexpr std::string_view kNoEarlySurrender = "前4回合不能投降";

}  // namespace

// Members are built in the order the header declares them, and several take references to earlier
// ones, so frame_ must stay ahead of board_ and choices_, and pump_ ahead of intake_. The pump's
// lambda names handlers_, which is built last; that holds because the pump is stepped from onEnter
// onwards, after construction has finished.
BattleScene::BattleScene(DuelEntry entry)
    : eng::Scene("BattleScene"),
      entry_(std::move(entry)),
      board_(std::make_shared<BattleBoard>(frame_, boardCallbacks())),
      choices_(frame_, *this),
      pump_([this](const DuelReply& reply, Completion done) { handlers_.onParseNetData(reply, done); }),
      intake_(*this, pump_),
      handlers_(frame_, *board_, choices_,
                DuelHandlers::Facts{[this] { return intake_.roundtime(); }, entry_.typePlay}) {
  bgmNum_ = std::uniform_int_distribution<int>(1, kMusicTracks)(eng::Clock::random());
  VQPlayBGM("fight" + std::to_string(bgmNum_) + ".ogg");
  addChild(board_);
  // The frame of the space beside the canvas, above every duel layer.
  auto frame = makeScreenFrame();
  frame->setPosition(eng::Director::get().canvas().center());
  addChild(frame, tbZIndex + 1, "bg_base");
  board_->setNames(entry_.me.nickName, entry_.rival.nickName);
  for (Actor side : {PLAYER, ENEMY}) {
    const DuelFace& face = side == PLAYER ? entry_.me : entry_.rival;
    eng::Node* hand = board_->find(side == PLAYER ? "self_hand_card" : "other_hand_card");
    SetHeadImages(board_->findIn<eng::ImageView>(hand, "img_head"), board_->findIn<eng::ImageView>(hand, "img_head_kuang"),
                  face.avatarId, face.avatarBoxId);
  }
  board_->wearLooks(entry_.me.cardbackId, entry_.rival.cardbackId, user().sceneId);
  board_->speed = duelSpeed();
  board_->onTap("btn_cancle", [this] {
    resetBeforeSend(dlxduel_pb::ReqCTOSCancelPB{}, false);
    board_->updateHandCards(PLAYER);
  });
  board_->onTap("btn_self_mu", [this] { openPile(PLAYER, LOCATION_GRAVE); }, "gameclick.ogg");
  board_->onTap("btn_self_yi", [this] { openPile(PLAYER, LOCATION_REMOVED); }, "gameclick.ogg");
  board_->onTap("btn_other_mu", [this] { openPile(ENEMY, LOCATION_GRAVE); }, "gameclick.ogg");
  board_->onTap("btn_other_yi", [this] { openPile(ENEMY, LOCATION_REMOVED); }, "gameclick.ogg");
  board_->onTap("btn_ronghe", [this] { openExtraDeck(); }, "gameclick.ogg");
  bindPanels();
  // The restore record goes directly into the pump instead of through onContent. It is pushed
  // before the receiver below is installed, so it stands ahead of any live message.
  if (entry_.restore) pump_.push(*entry_.restore);
  auto guess = std::make_shared<GuessLayer>(entry_.restore.has_value(), GuessLayer::Callbacks{
      [this](int hand) {
        dlxduel_pb::ReqCTOSHandResultPB pick;
        pick.set_guess(static_cast<std::uint32_t>(hand));
        send(pick);
      },
      [this](bool first) {
        dlxduel_pb::ReqCTOSTPResultPB order;
        order.set_isfirst(first ? 1 : 0);
        send(order);
      }});
  addChild(guess, ZORDER_TIP);
  guessLayer_ = guess;
  if (DuelLink* link = duelLink()) {
    // The link can outlive the scene, so the receiver holds a weak pointer to life_ and drops the
    // message once that has expired. The check must come before any use of this. life_ is declared
    // after the intake and the handlers and is therefore destroyed before them.
    link->setReceiver([weak = std::weak_ptr<int>(life_), this](DuelReply reply) {
      if (weak.lock()) onContent(std::move(reply));
    });
  }
  // The duel's confirmations, and any other asked while it runs, come as this event.
  PushCenter::get().addListener(kErrorMsgCallBack, [](const ConfirmRequest& request) {
    if (request.callback) {
      showPopup(request.result, 1, request.callback);
    } else {
      showPopup(request.result);
    }
  }, this, life_);
}

BattleScene::~BattleScene() = default;

// Called while board_ is still being constructed, so the body may capture this but must not use
// board_, choices_, intake_ or handlers_ itself; the lambdas reach them later, when the board
// calls back.
BattleBoard::Callbacks BattleScene::boardCallbacks() {
  BattleBoard::Callbacks callbacks;
  callbacks.onCardTouch = [this](BoardCard& view, const CardTouch& touch) {
    clickCardFunc(view.record(), &view, touch);
  };
  callbacks.onResetBattle = [this](bool closePanel) { clearCancelOperation(closePanel); };
  callbacks.onCenterButton = [this] { sendSwitchPhase(std::nullopt); };
  callbacks.onAvatar = [this](Actor side) {
    const bool self = side == PLAYER;
    addChild(std::make_shared<GameUserInfoLayer>(self ? "self" : "other", self ? localDuelFace() : entry_.rival), ZORDER_TIP);
  };
  callbacks.isOwnTurn = [this] { return handlers_.isOwnTurn(); };
  callbacks.effectOptions = [this] {
    SFX::Options options;
    options.effectsOn = isSwitchOn(settings::kHideCardEffect);
    options.rivalBound = entry_.rival.effectCards;
    options.ownBound = [](int cardid) {
      const CardEntry* card = cardTables().card(cardid);
      return card && card->isBindEffect.value_or(false);
    };
    // A card outside the catalogue gets type 0, and the lookups around this one answer false for
    // an unknown id, so effects on such a card need no special case.
    options.cardType = [](int cardid) {
      const CardEntry* card = cardTables().card(cardid);
      return card ? card->type : 0;
    };
    options.hasAnimation = [](int cardid, bool summon) {
      const auto& animations = cardSources().animations;
      auto it = animations.find(cardid);
      return it != animations.end() && (summon ? it->second.summon : it->second.activate);
    };
    options.hasSlideIn = [](int cardid) {
      const auto& animations = cardSources().animations;
      auto it = animations.find(cardid);
      return it != animations.end() && it->second.roleAct;
    };
    return options;
  };
  callbacks.onResult = [this](const server_pb::PushBattleOver& over) { openResult(over); };
  // The two sides take skins from different places: the player's from the local catalogue entry,
  // the rival's from the shineCards map that came with the duel entry. None means no skin is known
  // for the card.
  callbacks.skinOf = [this](Actor side, int cardid) -> std::optional<int> {
    if (side == PLAYER) {
      const CardEntry* card = cardTables().card(cardid);
      return card ? card->bind : std::nullopt;
    }
    const auto skin = entry_.rival.shineCards.find(cardid);
    return skin != entry_.rival.shineCards.end() ? std::optional<int>(skin->second) : std::nullopt;
  };
  // The returned flag tells the board whether a guess layer was still there to show the result; it
  // is false once the layer has been closed.
  callbacks.onGuessResult = [this](const dlxduel_pb::RspSTOCHandResultPB& result) {
    auto guess = guessLayer_.lock();
    if (guess) guess->showGuessResult(result);
    return guess != nullptr;
  };
  callbacks.onCloseCardPopup = [this] {
    if (auto open = bigCard_.lock()) open->close();
  };
  callbacks.onRestore = [this](const dlxduel_pb::RspSTOCRestorePB& restore, Completion done) {
    restoreField(restore, std::move(done));
  };
  return callbacks;
}

// The flags record which way each panel last went, and the buttons on a panel ignore taps while
// its flag is false. Any name other than panel_chat is booked as the settings panel, so a third
// panel would need its own flag here.
void BattleScene::slidePanel(std::string_view name, bool in) {
  (name == "panel_chat" ? chatIn_ : settingsIn_) = in;
  board_->slidePanel(name, in);
}

void BattleScene::bindPanels() {
  board_->onTap("btn_chat", [this] { slidePanel("panel_chat", !chatIn_); }, "setclick.ogg");
  for (int id = 1; id <= static_cast<int>(Emoticons.size()); ++id) {
    board_->onTap("btn_emoticon_" + std::to_string(id), [this, id] {
      if (!chatIn_) return;
      // An emoticon already marked in this scene brings up the tip and sends nothing. A fresh one
      // is marked, sent and shown on the player's side at once, without waiting for a reply. The
      // panel slides out in both cases.
      if (emoticons_.isPlay(id)) {
        showTip(std::string(kEmoticonUsed));
      } else {
        emoticons_.markPlayed(id);
        dlxduel_pb::ReqCTOSEmoticonPB emoticon;
        emoticon.set_id(id);
        send(emoticon);
        board_->showEmoticon(PLAYER, id);
      }
      slidePanel("panel_chat", false);
    }, "setclick.ogg");
  }
  board_->onTap("btn_set", [this] { slidePanel("panel_set", !settingsIn_); }, "setclick.ogg");
  board_->onTap("btn_rightEndTurn", [this] {
    if (!settingsIn_) return;
    slidePanel("panel_set", false);
    const int phase = board_->curPhase();
    // In any other phase the tap just closes the panel. The confirmation is answered later, and
    // sendSwitchPhase reads the board's phase again at that point, so the phase seen here is a
    // filter and not the one the request is built from.
    if (phase != PHASE_BATTLE_START && phase != PHASE_MAIN2 && phase != PHASE_END) return;
    confirm(kConfirmEndTurn, [this] { sendSwitchPhase(PHASE_END); });
  }, "setclick.ogg");
  board_->onTap("btn_rightSurrender", [this] {
    if (!settingsIn_) return;
    slidePanel("panel_set", false);
    const auto& turn = intake_.roundtime();
    // Having no turn information yet counts as too early, so surrender is refused before the first
    // turn has been announced.
    if (!turn || turn->turn < kSurrenderFirstTurn) {
      showPopup(std::string(kNoEarlySurrender));
      return;
    }
    confirm(kConfirmSurrender, [this] { send(dlxduel_pb::ReqCTOSSurrenderPB{}); });
  }, "setclick.ogg");
  board_->onTap("btn_bgm", [this] {
    if (!settingsIn_) return;
    slidePanel("panel_set", false);
    bgmNum_ = nextTrack(bgmNum_);
    VQPlayBGM("fight" + std::to_string(bgmNum_) + ".ogg");
  }, "setclick.ogg");
}

// The receiver was already set in the constructor, so answers to the request sent at the end here
// have somewhere to go. Messages received before this point wait until the scheduled update steps
// the pump.
void BattleScene::onEnter() {
  eng::Scene::onEnter();
  scheduleUpdate([this](float) { pump_.step(); });
  board_->updateCenterBtn(PHASE_NONE);
  send(dlxduel_pb::ReqCTOSFirePB{});
}

// The listener was registered with this as its tag, so the same pointer removes it; without that,
// confirmations would keep reaching a scene that has left the screen.
void BattleScene::onExit() {
  PushCenter::get().removeListenersByTag(this);
  eng::TextureCache::get().removeUnused();
  eng::Scene::onExit();
}

// With no link installed the request is dropped silently, and callers get no sign of it.
void BattleScene::send(const google::protobuf::Message& request) {
  if (DuelLink* link = duelLink()) link->send(request);
}

void BattleScene::closeGuessLayer() {
  if (auto guess = guessLayer_.lock()) guess->close();
  guessLayer_.reset();
}

void BattleScene::battleStart(const dlxduel_pb::RspSTOCStartPB& start) {
  // Must come first: the loop below reads the seat-to-side mapping and the life and deck values
  // that init puts into frame_.
  frame_.init(start);
  closeGuessLayer();
  for (int id = 0; id < 2; ++id) {
    const Actor side = *frame_.actor(id);
    board_->showLife(side, frame_.data[static_cast<std::size_t>(id)].hp);
    // A start without a side's count leaves its counter as it is.
    if (id == 0 ? start.has_deckc0() : start.has_deckc1())
      board_->showDeckCount(side, frame_.data[static_cast<std::size_t>(id)].deckcard);
  }
  board_->updateCenterBtn(PHASE_NONE);
}

void BattleScene::showRivalOffline() { showPopup(std::string(kRivalOffline)); }

void BattleScene::showFriendRequestResult(int result) {
  if (pbc::isSuccess(result)) {
    showPopup(std::string(kFriendRequestSent));
  } else {
    // A failure is passed on as its number, in contrast to the ready text used for success.
    showPopup(result, 0);
  }
}

void BattleScene::onRotation() {
  auto& turn = intake_.roundtime();
  if (!turn) return;
  board_->setTurnNumber(turn->turn);
  board_->showTurnBanner(turnBanner(isOwnTurn(turn->turn, frame_.playerId)));
  // Refills an empty clock but keeps a partly used one. With time at 60000, a left of 0 becomes
  // 60000, while a left of 25000, as after a reconnect in mid-turn, stays 25000.
  if (turn->left <= 0) turn->left = turn->time;
  if (turn->punishtime > 0) showPopup(punishNotice(turn->time));
}

bool BattleScene::timerRunning() const { return board_->turnTimerRunning(); }

void BattleScene::startTimer() {
  auto& turn = intake_.roundtime();
  if (!turn) return;
  // Each call takes 1000 ms off the shared turn record and returns what remains; from 2500 the
  // results are 1500, 500 and then 0. The last call returns before subtracting, so the stored
  // value stays at 500. The record is fetched anew each time because the intake may have replaced
  // or cleared it since the timer started.
  board_->startTurnTimer([this] {
    auto& t = intake_.roundtime();
    if (!t || t->left <= 1000) return 0;
    t->left -= 1000;
    return t->left;
  });
}

void BattleScene::stopTimer() { board_->stopTurnTimer(); }

void BattleScene::updateCenterBtn(std::optional<int> phase) { board_->updateCenterBtn(phase); }

void BattleScene::resetBattle() { board_->resetBattle(false); }

// With keep set, the request goes out and the board is left as it is, for a selection still in
// progress. Otherwise the board is reset first, and if the current message is RspSTOCHandleablePB,
// btn_jieshu stops taking touches, so it cannot be tapped again after this request has gone.
void BattleScene::resetBeforeSend(const google::protobuf::Message& request, bool keep) {
  if (!keep) {
    board_->resetBattle(true);
    if (curMsg() == duel::RspSTOCHandleablePB) find<eng::Widget>("btn_jieshu")->setTouchEnabled(false);
  }
  send(request);
}

void BattleScene::resetBattle(bool closePanel) { board_->resetBattle(closePanel); }

// The board reaches this through its onResetBattle callback. The card list is closed on request
// only, so a reset can drop the selection and its countdown while the list stays open.
void BattleScene::clearCancelOperation(bool closePanel) {
  board_->showCancelButton(false);
  choices_.forgetSelection();
  hidePopupCounter();
  if (closePanel) closeCardList();
}

void BattleScene::createBtnCancel() { board_->showCancelButton(true); }

void BattleScene::createPopupCounter(int ms, std::function<void()> onEnd) {
  // The callback needs the handle that runListCountdown returns only after receiving the callback,
  // hence the shared slot filled in afterwards. The finished handle is erased before onEnd runs,
  // so onEnd may start or hide countdowns without meeting it in the list.
  auto handle = std::make_shared<eng::TimerHandle>(0);
  *handle = runListCountdown(*this, *board_->find<eng::Text>("text_time"), ms, [this, handle, onEnd = std::move(onEnd)] {
    std::erase(popupCounters_, *handle);
    if (onEnd) onEnd();
  });
  popupCounters_.push_back(*handle);
}

// Stops all running countdowns without calling their onEnd, so hiding a prompt does not trigger
// its timeout action.
void BattleScene::hidePopupCounter() {
  for (auto handle : popupCounters_) unschedule(handle);
  popupCounters_.clear();
  board_->find("text_time")->setVisible(false);
}

void BattleScene::showPhaseTip(std::string_view text) { board_->showPhaseTip(text); }

// The question travels as an event to the listener registered in the constructor, which opens the
// popup. onConfirm runs for button 1; any other button leaves things as they were.
void BattleScene::confirm(std::string_view question, std::function<void()> onConfirm) {
  PushCenter::get().pushEvent(kErrorMsgCallBack, ConfirmRequest{std::string(question),
                                                                [onConfirm = std::move(onConfirm)](int button) {
                                                                  if (button == 1 && onConfirm) onConfirm();
                                                                }});
}

void BattleScene::playClick() { VQPlaySound("gameclick.ogg"); }

void BattleScene::updateCard(const CardRef& card) {
  if (BoardCard* view = board_->viewOf(card)) view->refresh();
}

void BattleScene::setSelectState(const CardRef& card, bool selected) {
  if (auto list = list_.lock()) list->setSelectState(card, selected);
}

// Closing the earlier list first keeps list_ pointing at the one open list, the one that
// setSelectState and closeCardList act on.
void BattleScene::openCardList(CardListPrompt prompt) {
  closeCardList();
  auto layer = std::make_shared<GamePaiDuiLayer>("self", "select", std::move(prompt), false);
  addChild(layer, ZORDER_TIP);
  list_ = layer;
}

void BattleScene::closeCardList() {
  if (auto list = list_.lock()) list->close();
  list_.reset();
}

void BattleScene::openAsk(AskPrompt prompt) {
  closeAsk();
  auto layer = std::make_shared<GameAskLayer>(prompt.question, prompt.onAnswer, prompt.time, prompt.onTimeOver);
  addChild(layer, ZORDER_TIP);
  ask_ = layer;
}

void BattleScene::closeAsk() {
  if (auto ask = ask_.lock()) ask->close();
  ask_.reset();
}

void BattleScene::openIconRow(IconRowPrompt prompt) {
  // Copied out because the prompt is moved into the layer before the slot is chosen. Attribute
  // rows have a slot of their own and all other kinds share the second, so opening one sort does
  // not close the other.
  const auto kind = prompt.kind;
  closeIconRow(kind);
  auto layer = std::make_shared<GameSelectLayer>(std::move(prompt), false);
  addChild(layer, ZORDER_TIP);
  (kind == IconRowPrompt::Kind::attribute ? attrRow_ : optionRow_) = layer;
}

void BattleScene::closeIconRow(IconRowPrompt::Kind kind) {
  auto& slot = kind == IconRowPrompt::Kind::attribute ? attrRow_ : optionRow_;
  if (auto row = slot.lock()) row->close();
  slot.reset();
}

void BattleScene::resetCards(std::optional<Actor> side) { board_->resetCards(side); }

int BattleScene::cardLevel(int cardid) const {
  const CardEntry* card = cardTables().card(cardid);
  return card ? card->level : 0;
}

std::string BattleScene::cardName(int cardid) const {
  const CardEntry* card = cardTables().card(cardid);
  return card ? card->name : std::string();
}

std::string BattleScene::describe(int code) const { return cardTables().describe(code); }

// The order of the checks is the priority of meanings: a pending selection gets the touch first,
// then the drag and release handling of the player's own hand, and inspection comes last. A pile
// viewer passes a null view, which keeps its cards out of the hand branch.
void BattleScene::clickCardFunc(const CardRef& card, BoardCard* view, const CardTouch& touch) {
  if (!card) return;
  if (choices_.onFieldTap(card, touch)) {
    // A candidate chosen in a pile viewer shows its blink there too.
    if (auto viewer = pileViewer_.lock()) viewer->refresh(card);
    return;
  }
  const bool own = card->playerid == frame_.playerId;
  if (own && view && card->location == LOCATION_HAND) {
    touchOwnHandCard(*view, touch);
    return;
  }
  // Inspection reacts to the release alone, so a touch still in progress cannot open a pop-up.
  if (touch.phase != TouchPhase::ended) return;
  const bool showsFace = card->id != 0 && (card->position & POS_FACEDOWN) == 0;
  if (!own && !showsFace) {
    playClick();  // the rival's hidden cards only answer with the click
    return;
  }
  const glm::vec2 moved = touch.at - touch.start;
  if (std::abs(moved.x) >= kTapSlop || std::abs(moved.y) >= kTapSlop) return;
  playClick();
  showBigCard(card);
}

// A resting finger previews the card; a card with commands follows a dragging finger, and on
// release it opens its pop-up, lifted and glowing; a card without commands goes back to the hand.
void BattleScene::touchOwnHandCard(BoardCard& view, const CardTouch& touch) {
  const CardRef card = view.record();
  switch (touch.phase) {
    case TouchPhase::began:
      board_->previewHandCard(view);
      return;
    case TouchPhase::moved:
      if (card->cmdFlag != 0) board_->dragHandCard(view, {touch.at.x, touch.at.y});
      return;
    case TouchPhase::cancelled:
      view.stopAllActions();
      board_->updateHandCards(PLAYER);
      return;
    case TouchPhase::ended:
      view.stopAllActions();
      // The command flag is tested first, so a card without commands never opens the pop-up from
      // here. If showBigCard returns false, the card goes back into the hand just the same.
      if (card->cmdFlag != 0 && showBigCard(card)) {
        board_->liftHandCard(view);
      } else {
        board_->updateHandCards(PLAYER);
      }
      view.setSelectMark(true);
      playClick();
      return;
  }
}

bool BattleScene::showBigCard(const CardRef& card) {
  // Happens before the catalogue check, so a call that returns false has still closed the previous
  // pop-up.
  if (auto open = bigCard_.lock()) open->close();
  // A card still hidden from the player has no face to show.
  if (!cardTables().card(card->id)) return false;
  const bool own = card->playerid == frame_.playerId;
  auto layer = std::make_shared<BettleCardLayer>(
      card, !own,
      [this, card](int command) {
        // A card with two different effects to choose from is not activated from here.
        if (command == COMMAND_ACTIVATE && card->descActive.size() > 1 &&
            card->descActive.begin()->second != std::next(card->descActive.begin())->second)
          return;
        // Reached for other commands, or for an activation whose first two descriptions are equal:
        // texts A and A are sent, A and B are not. Location and sequence are read from the shared
        // record now, when the command is chosen, and not when the pop-up was opened.
        dlxduel_pb::ReqCTOSOperationPB request;
        request.set_location(card->location);
        request.set_seq(card->seq);
        request.set_cmdid(command);
        resetBeforeSend(request, false);
      },
      [this] { board_->updateHandCards(PLAYER); });
  addChild(layer, ZORDER_TIP);
  bigCard_ = layer;
  return true;
}

void BattleScene::openResult(const server_pb::PushBattleOver& over) {
  // One above ZORDER_TIP, so the result covers any prompt or viewer still open.
  constexpr int ZORDER_MAX = 99;
  constexpr int kAddFriend = 1;
  ResultLayer::Player me{entry_.me.nickName, user().legionName, entry_.me.avatarId, entry_.me.avatarBoxId};
  auto layer = std::make_shared<ResultLayer>(over, entry_.rival.uid, me, ResultLayer::Callbacks{
      [this](std::uint32_t uid) {
        server_pb::ReqChangeFriendList request;
        request.set_action(kAddFriend);
        request.set_frienduid(uid);
        send(request);
      },
      [this](std::optional<std::string> mode) {
        // Asked for before the scene changes, while this scene is still the one in charge of
        // sending.
        send(server_pb::ReqGetUserInfo{});
        App::get().enterScene("MainScene", mode ? SceneArgs(*mode) : SceneArgs());
      }});
  addChild(layer, ZORDER_MAX);
}

void BattleScene::openPile(Actor side, int location) {
  const auto id = frame_.idOf(side);
  // Until the frame can map the side to a player id there is no pile to list, and the tap does
  // nothing.
  if (!id) return;
  CardListPrompt prompt;
  frame_.getCards(*id, location)->forEach([&](int, const CardRef& card) { prompt.cards.push_back(card); });
  // The viewer's cards answer as the board's do: inspected, or chosen while a selection is asked.
  prompt.onItemClick = [this](const CardRef& card, const CardTouch& touch) { clickCardFunc(card, nullptr, touch); };
  auto layer = std::make_shared<GamePaiDuiLayer>(side == PLAYER ? "self" : "other",
                                                 location == LOCATION_GRAVE ? "mu" : "yi", std::move(prompt), true);
  addChild(layer, ZORDER_TIP);
  pileViewer_ = layer;
}

void BattleScene::openExtraDeck() {
  // The extra deck's cards stay hidden: the viewer shows its title over an empty list.
  addChild(std::make_shared<GamePaiDuiLayer>("self", "he", CardListPrompt{}, true), ZORDER_TIP);
}

// Gathers both sides' monsters with their positions, since switchPhaseRequest weighs them together
// with the offered and the wanted phase. No wanted phase is the centre button's case. An empty
// answer means nothing is sent and the board is not reset.
void BattleScene::sendSwitchPhase(std::optional<int> phase) {
  std::vector<FieldMonster> own, rival;
  for (Actor side : {PLAYER, ENEMY}) {
    const auto id = frame_.idOf(side);
    if (!id) continue;
    frame_.getCards(*id, LOCATION_MZONE)->forEach([&](int, const CardRef& card) {
      (side == PLAYER ? own : rival).push_back({card->id, card->position});
    });
  }
  // Kept from before the reset, because the timer check at the end depends on the phase that was
  // on offer, not on the one requested. Ending the turn from PHASE_MAIN2, for example, does not
  // stop the timer here.
  const int offered = board_->curPhase();
  const auto request = switchPhaseRequest(offered, phase, own, rival);
  if (!request) return;
  dlxduel_pb::ReqCTOSSwitchPhasePB message;
  message.set_phase(*request);
  resetBeforeSend(message, false);
  if (offered == PHASE_END) stopTimer();
}

// Supplies reconnectMatters with the steps that need the scene, and hands done on to it, so
// completion is reported from there and not when this method returns.
void BattleScene::restoreField(const dlxduel_pb::RspSTOCRestorePB& restore, Completion done) {
  RestoreHooks hooks;
  hooks.battleStart = [this](const dlxduel_pb::RspSTOCRestorePB& record) {
    frame_.init(record);
    closeGuessLayer();
    for (int id = 0; id < 2; ++id) board_->showLife(*frame_.actor(id), frame_.data[static_cast<std::size_t>(id)].hp);
    board_->updateCenterBtn(record.has_phase() ? record.phase() : PHASE_NONE);
  };
  hooks.setCurMsg = [this](pbc::MessageId id) { intake_.setCurMsg(id); };
  hooks.setTurn = [this](TurnTime turn) {
    // The turn must be stored first, as onRotation and startTimer both read it from the intake.
    // onRotation may also refill the remaining time, so it has to run before the countdown starts.
    intake_.roundtime() = turn;
    onRotation();
    startTimer();
  };
  hooks.showCounts = [this](Actor side, int deck, int grave, int removed) {
    board_->showDeckCount(side, deck);
    board_->showPileCounts(side, grave, removed);
  };
  hooks.updateSpellFieldBg = [this] {
    // The first field spell found decides the background, with seat 0 asked before seat 1; if
    // neither has one, the background stays as it is.
    for (int id = 0; id < 2; ++id) {
      if (auto field = frame_.getFieldSpellId(id, LOCATION_SZONE, DataFrame::kFieldZoneSlot)) {
        board_->setBattleBg(*field);
        return;
      }
    }
  };
  reconnectMatters(frame_, *board_, restore, hooks, std::move(done));
}

namespace {

// The session enters the duel with its restore record; the match screens with a duel entry.
DuelEntry entryOf(const SceneArgs& args) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
  // argument types can be tried in turn. Arguments of neither type yield an entry with just the
  // local player's face filled in.
  if (const auto* entry = std::any_cast<DuelEntry>(&args)) return *entry;
  DuelEntry entry;
  entry.me = localDuelFace();
  if (const auto* restore = std::any_cast<BattleRestoreArgs>(&args)) {
    entry.backScene = restore->backScene;
    entry.restore = DuelReply{restore->restore.cmdid, restore->restore.pb};
    // If the record cannot be read as a restore message, the rival and the play type keep their
    // defaults, though the raw reply is still carried along.
    if (const auto* message = entry.restore->as<dlxduel_pb::RspSTOCRestorePB>()) {
      entry.rival = duelFaceOf(message->rival());
      if (message->has_typeplay()) entry.typePlay = message->typeplay();
    }
  }
  return entry;
}

}  // namespace

eng::ScenePtr makeBattleScene(const SceneArgs& args) {
  // Must precede the construction, because the scene's constructor sets its receiver on whatever
  // link is installed then. A link already in place is kept.
  if (!duelLink()) setDuelLink(std::make_shared<SessionDuelLink>());
  return std::make_shared<BattleScene>(entryOf(args));
}

}  // namespace cardduel
