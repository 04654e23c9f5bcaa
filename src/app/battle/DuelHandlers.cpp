/*
 * Plays one referee message at a time: it updates the duel's records in frame_, has the stage show
 * the change, and calls done when the next message may follow. The choices get each message first,
 * then three dispatchers take it in turn, and one that returns false has left done alone. Instant
 * messages complete in the dispatcher, while animated ones pass done on to the stage. Records are
 * changed before the views are refreshed or animated, except after a hand shuffle, where the new
 * ids wait for the animation. A message that names an unknown player or card is mostly passed
 * over, but still completes, so the queue never stalls.
 */
#include "app/battle/DuelHandlers.h"

#include <algorithm>
#include <climits>
#include <map>

#include "app/battle/MoveModel.h"
#include "app/data/CardConstants.h"
#include "duel/duel.pb.h"
#include "engine/core/Log.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace duel = pbc::duel;

namespace {

constexpr int kMostCardsDrawn = 60;  // the largest main deck

constexpr double kRevealSeconds = 3.0;
constexpr double kRevealInTurnSeconds = 1.0;  // each card of a one-after-another reveal
// The face a field spell has to turn up from for onPosChange to change the background.
constexpr int kFieldSpellLeaveFace = POS_FACEDOWN;

// Reveal groups, by the `ext` of a revealed card.
constexpr int kRevealShown = 1;
constexpr int kRevealSilent = 2;
constexpr int kRevealRivalOnly = 3;
constexpr int kRevealInTurn = 4;

// A phase outside the table falls back to a plain "own turn" or "rival's turn" text. The returned
// views point at string literals, so they stay valid after the call.
std::string_view phaseText(int phase, bool own) {
  static const std::map<int, std::pair<std::string_view, std::string_view>> texts{
      {PHASE_DRAW, {"我方抽卡流程", "对方抽卡流程"}},
      {PHASE_STANDBY, {"我方准备流程", "对方准备流程"}},
      {PHASE_MAIN1, {"我方主要流程1", "对方主要流程1"}},
      {PHASE_BATTLE_START, {"我方攻击流程", "对方攻击流程"}},
      {PHASE_MAIN2, {"我方主要流程2", "对方主要流程2"}},
      {PHASE_END, {"我方结束流程", "对方结束流程"}},
  };
  auto it = texts.find(phase);
  if (it == texts.end()) return own ? "我方回合" : "对方回合";
  return own ? it->second.first : it->second.second;
}

// Both tests look at one part of a position mask, so a face-down defence counts as defence and not
// as face-up.
bool isDefence(int position) { return (position & POS_DEFENSE) != 0; }
bool isFaceUp(int position) { return (position & POS_FACEUP) != 0; }

// The ids that complete at once and change nothing: results that come later another way, reports
// the board does not draw, and choices the client leaves to the referee's time-out.
bool isSilent(pbc::MessageId id) {
  // Being listed changes only the log: an id that nobody handles completes either way, but one
  // missing here is reported as an illegal message.
  switch (id) {
    case duel::RspSTOCWinPB:
    case duel::RspSTOCSwapPB:
    case duel::RspSTOCShuffleSetPB:
    case duel::RspSTOCFieldDisabledPB:
    case duel::RspSTOCCounterPB:
    case duel::RspSTOCChainNegatedPB:
    case duel::RspSTOCEquipPB:
    case duel::RspSTOCTimeTurnPB:
    case duel::RspSTOCAnnounceRacePB:
    case duel::RspSTOCAnnounceNumberPB:
    case duel::RspSTOCSelectDisfieldPB:
    case duel::RspSTOCSortXPB:
    case duel::RspSTOCSelectCounterPB:
      return true;
    default:
      return false;
  }
}

// Gives the handler a message of its own, which it may change without touching the reply. If the
// payload has another type the copy is empty, so the handler sees zeros and empty lists instead of
// a null pointer.
template <class M>
M copyOf(const DuelReply& reply) {
  const M* message = reply.as<M>();
  return message ? *message : M{};
}

}  // namespace

DuelHandlers::DuelHandlers(DataFrame& frame, DuelStage& stage, ChoicePlayer& choices, Facts facts)
    : frame_(frame), stage_(stage), choices_(choices), facts_(std::move(facts)) {}

// Odd turns belong to player 0 and even ones to player 1: turn 1 gives (1 + 1) % 2 = 0, turn 2
// gives 3 % 2 = 1. Without a known turn the number is 0, which counts as player 1's. The sum is
// taken as long long so that the largest int doesn't overflow.
bool DuelHandlers::isOwnTurn() const {
  const auto turn = facts_.roundtime ? facts_.roundtime() : std::nullopt;
  const int number = turn ? turn->turn : 0;
  return (static_cast<long long>(number) + 1) % 2 == frame_.playerId;
}

// Offers the message to each dispatcher until one takes it. Whoever returns true has called done
// or passed it on, so it mustn't be called again here; only a message nobody took is completed at
// the end.
void DuelHandlers::onParseNetData(const DuelReply& reply, const Completion& done) {
  const pbc::MessageId id = reply.cmdid;
  // Any other message means the wait is over. A wait message sets the sign itself, and a clock
  // message says nothing about it.
  if (id != duel::RspSTOCWaitPB && id != duel::RspSTOCTimeTurnPB) stage_.showWait(false);
  if (choices_.play(reply, done)) return;
  if (playReport(reply, done) || playCardChange(reply, done) || playEffect(reply, done)) return;
  if (!isSilent(id)) eng::log("非法消息 {}", id);  // skipped, so the duel goes on
  done();
}

// Cases that break are finished at once and share the done call at the end. Restoring and counting
// life points take time, so they pass done on and return early. A payload of the wrong type shows
// nothing but still completes.
bool DuelHandlers::playReport(const DuelReply& reply, const Completion& done) {
  switch (reply.cmdid) {
    case duel::RspSTOCHandResultPB:
      if (const auto* result = reply.as<dlxduel_pb::RspSTOCHandResultPB>()) stage_.showGuessResult(*result);
      break;
    case duel::RspSTOCTurnPB:
      onTurn();
      break;
    case pbc::MSG_PushBattleOver:
      if (const auto* over = reply.as<server_pb::PushBattleOver>()) stage_.openResult(*over);
      break;
    case duel::RspSTOCEmoticonPB:
      // An emoticon id the client doesn't know is dropped; a known one appears on the rival's
      // side.
      if (const auto* emoticon = reply.as<dlxduel_pb::RspSTOCEmoticonPB>(); emoticon && emoticonById(emoticon->id()))
        stage_.showEmoticon(ENEMY, emoticon->id());
      break;
    case duel::RspSTOCRestorePB:
      if (const auto* restore = reply.as<dlxduel_pb::RspSTOCRestorePB>()) {
        stage_.restore(*restore, done);
        return true;
      }
      break;
    case duel::RspSTOCHandleablePB:
      onHandleable(reply);
      break;
    case duel::RspSTOCNewPhasePB:
      onNewPhase(reply);
      break;
    case duel::RspSTOCWaitPB:
      onWait();
      break;
    case duel::RspSTOCChangeLPPB:
      onChangeLP(reply, done);
      return true;
    default:
      return false;
  }
  done();
  return true;
}

// Works like playReport: a case that breaks has only changed records or views, while one that
// returns true has given done to an animation.
bool DuelHandlers::playCardChange(const DuelReply& reply, const Completion& done) {
  switch (reply.cmdid) {
    case duel::RspSTOCUpdateDataPB:
      onUpdateData(reply);
      break;
    case duel::RspSTOCDrawPB:
      onDraw(reply, done);
      return true;
    case duel::RspSTOCMoveCardPB:
      onMoveCard(reply, done);
      return true;
    case duel::RspSTOCPosChangePB:
      onPosChange(reply, done);
      return true;
    case duel::RspSTOCShowHandPB:
      onShowHand(reply);
      break;
    case duel::RspSTOCCardHintPB:
      onCardHint(reply);
      break;
    case duel::RspSTOCShuffleHandsPB:
      onShuffleHands(reply, done);
      return true;
    case duel::RspSTOCShuffleDeckPB:
      onShuffleDeck(reply, done);
      return true;
    default:
      return false;
  }
  done();
  return true;
}

// Has no shared done at the end: each case sees to it itself, so a new case that breaks out of the
// switch would leave the message uncompleted.
bool DuelHandlers::playEffect(const DuelReply& reply, const Completion& done) {
  switch (reply.cmdid) {
    case duel::RspSTOCSummoningPB:
    case duel::RspSTOCSpSummoningPB: {
      // The two summons arrive as different types, so at most one of these casts succeeds. If
      // neither does, the controller becomes -1 instead of 0, because 0 is a real player's number.
      const auto* summon = reply.as<dlxduel_pb::RspSTOCSummoningPB>();
      const auto* special = reply.as<dlxduel_pb::RspSTOCSpSummoningPB>();
      const int cardid = summon ? summon->cardid() : special ? special->cardid() : 0;
      const int controller = summon ? summon->controller() : special ? special->controller() : -1;
      if (auto side = frame_.actor(controller)) {
        stage_.playSummon(cardid, *side, done);
      } else {
        done();
      }
      return true;
    }
    case duel::RspSTOCFlipSummoningPB:
      onFlipSummon(reply, done);
      return true;
    case duel::RspSTOCAttackPB:
      onAttack(reply, done);
      return true;
    case duel::RspSTOCConfirmCardPB:
      onConfirmCards(reply, done);
      return true;
    case duel::RspSTOCTossCoinPB: {
      const auto coin = copyOf<dlxduel_pb::RspSTOCTossCoinPB>(reply);
      stage_.playCoin({coin.coins().begin(), coin.coins().end()}, done);
      return true;
    }
    case duel::RspSTOCTossDicePB: {
      const auto dice = copyOf<dlxduel_pb::RspSTOCTossDicePB>(reply);
      stage_.playDice({dice.dices().begin(), dice.dices().end()}, done);
      return true;
    }
    case duel::RspSTOCBeTargetPB:
      onBeTarget(reply, done);
      return true;
    default:
      return false;
  }
}

void DuelHandlers::onTurn() {
  stage_.closeCardPopup();
  stage_.clearAttackMarkers(PLAYER);
  stage_.clearAttackMarkers(ENEMY);
}

// The records are updated first, as the redraw below shows what they hold. Cards of the extra deck
// get their new data but no redraw.
void DuelHandlers::onUpdateData(const DuelReply& reply) {
  auto update = copyOf<dlxduel_pb::RspSTOCUpdateDataPB>(reply);
  frame_.updateData(update);
  const auto side = frame_.actor(update.controller());
  if (!side || update.location() == LOCATION_EXTRA) return;
  for (const auto& info : update.cardinfo())
    if (stage_.hasView(*side, update.location(), info.seq())) stage_.updateCard(*side, update.location(), info.seq());
}

// Adds the new records to the hand, then gives the same ones to the stage to animate, so a later
// change of a record reaches the drawn card too.
void DuelHandlers::onDraw(const DuelReply& reply, const Completion& done) {
  const auto draw = copyOf<dlxduel_pb::RspSTOCDrawPB>(reply);
  DuelPlayer* drawer = frame_.player(draw.id());
  if (draw.count() <= 0 || !drawer || !drawer->actor) {
    done();
    return;
  }
  const bool local = draw.id() == frame_.playerId;
  // A count from the wire builds one card each: no draw takes more than a whole deck.
  const int count = std::min(draw.count(), kMostCardsDrawn);
  std::vector<CardRef> cards;
  for (int k = 0; k < count; ++k) {
    auto card = std::make_shared<DuelCard>();
    card->playerid = draw.id();
    // With a count of 5 and only 3 ids, the last two cards get id 0 and stay hidden.
    card->id = k < draw.cardids_size() ? draw.cardids(k) : 0;  // the rival's draws come hidden
    card->location = LOCATION_HAND;
    card->position = local ? POS_FACEUP : POS_FACEDOWN;
    // Appended before the move below, which leaves card empty.
    drawer->hand.append(card);
    cards.push_back(std::move(card));
  }
  // Stops at 0: with 2 cards counted in the deck, a draw of 5 leaves 0 and not -3.
  drawer->deckcard = drawer->deckcard > count ? drawer->deckcard - count : 0;
  stage_.drawCards(*drawer->actor, cards, done);
}

// Takes in what the player may do now. The old offers are reset before updateState stores the new
// flags, because the other order could wipe what has just arrived.
void DuelHandlers::onHandleable(const DuelReply& reply) {
  auto handleable = copyOf<dlxduel_pb::RspSTOCHandleablePB>(reply);
  stage_.updateCenterBtn(handleable.has_phase() ? handleable.phase() : PHASE_NONE);
  stage_.resetCards(PLAYER);
  frame_.updateState(*handleable.mutable_cardstate());
  const int phase = stage_.curPhase();
  if (phase == PHASE_MAIN2 || phase == PHASE_NONE) {
    // The marker is set or removed by each card's flag, so a card that may no longer attack loses
    // it. Cards the message doesn't list keep what they had.
    for (const auto& state : handleable.cardstate()) {
      const auto side = frame_.actor(state.controller());
      if (side && stage_.hasView(*side, state.location(), state.seq()))
        stage_.setAttackMarker(*side, state.location(), state.seq(), (state.cmdflag() & COMMAND_ATTACK) != 0);
    }
  } else if (phase == PHASE_END) {
    stage_.clearAttackMarkers(PLAYER);
  }
}

void DuelHandlers::onNewPhase(const DuelReply& reply) {
  const auto newPhase = copyOf<dlxduel_pb::RspSTOCNewPhasePB>(reply);
  stage_.closeCardPopup();
  stage_.updateCenterBtn(std::nullopt);
  // Only the first main phase clears the board, and without the full reset that a new choice asks
  // for.
  if (newPhase.phase() == PHASE_MAIN1) stage_.resetBattle(false);
  stage_.showPhaseTip(phaseText(newPhase.phase(), isOwnTurn()));
}

// On the player's own turn this message takes the sign away instead of showing it.
void DuelHandlers::onWait() { stage_.showWait(!isOwnTurn()); }

void DuelHandlers::onFlipSummon(const DuelReply& reply, const Completion& done) {
  const auto flip = copyOf<dlxduel_pb::RspSTOCFlipSummoningPB>(reply);
  const auto side = frame_.actor(flip.controller());
  if (!side) {
    done();
    return;
  }
  const int seq = placeOf(flip.seq());
  // A card without a record only misses its update: the summon below needs just the id and the
  // side, so it's played anyway.
  if (CardRef card = frame_.getCard(flip.controller(), flip.location(), seq)) {
    card->id = flip.cardid();
    card->position = flip.newpos();
    stage_.updateCard(*side, flip.location(), seq);
  }
  stage_.playSummon(flip.cardid(), *side, done);
}

void DuelHandlers::onMoveCard(const DuelReply& reply, const Completion& done) {
  auto move = copyOf<dlxduel_pb::RspSTOCMoveCardPB>(reply);
  // Both places are converted inside the copy, because applyMove and the stage read the same
  // message and have to agree on the slots.
  move.set_seqfrom(placeOf(move.seqfrom()));
  move.set_seqto(placeOf(move.seqto()));
  MovedCard moved = applyMove(frame_, move);
  // Without a record there is nothing to animate, so the move completes at once.
  if (!moved.card) {
    done();
    return;
  }
  stage_.moveCard(move, moved.card, done);
}

void DuelHandlers::onPosChange(const DuelReply& reply, const Completion& done) {
  auto change = copyOf<dlxduel_pb::RspSTOCPosChangePB>(reply);
  change.set_seq(placeOf(change.seq()));
  const auto side = frame_.actor(change.controller());
  CardRef card = frame_.getCard(change.controller(), change.location(), change.seq());
  if (!side || !card) {
    done();
    return;
  }
  // Unset fields are passed over: an absent card id would read as 0 and hide a card that is
  // already known. The view below takes its position from the record, so it is right even when no
  // new one was sent.
  if (change.has_newpos()) card->position = change.newpos();
  if (change.has_cardid()) card->id = change.cardid();
  stage_.updatePos(*side, change.location(), change.seq(), card->position);
  // Only a card turning face-up in the field zone changes the background. The id is read from the
  // record, which by now holds the one this message brought.
  if (change.location() == LOCATION_SZONE && change.seq() == DataFrame::kFieldZoneSlot &&
      change.oldpos() == kFieldSpellLeaveFace && change.newpos() == POS_FACEUP)
    stage_.setBattleBg(card->id);
  stage_.playSpellActive(change, done);
}

// The value is a difference, not a new total. It's added as long long and then held between 0 and
// INT_MAX: 8000 with -9000 ends at 0, without overflow on the way.
void DuelHandlers::onChangeLP(const DuelReply& reply, const Completion& done) {
  const auto change = copyOf<dlxduel_pb::RspSTOCChangeLPPB>(reply);
  DuelPlayer* p = frame_.player(change.controller());
  if (!p || !p->actor) {
    done();
    return;
  }
  const int old = p->hp;
  const int now = static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + change.value(), 0, INT_MAX));
  // The maximum only grows: 8000 with 1000 added raises it to 9000, and later losses leave it
  // there.
  if (now > p->hpmax) p->hpmax = now;
  p->hp = now;
  // The old value is passed along because the record already holds the new one, and the count has
  // to start somewhere.
  stage_.countLife(*p->actor, old, now, done);
}

void DuelHandlers::onAttack(const DuelReply& reply, const Completion& done) {
  const auto attack = copyOf<dlxduel_pb::RspSTOCAttackPB>(reply);
  const auto attacker = frame_.actor(attack.idattacker());
  const auto opponent = DataFrame::otherid(attack.idattacker());
  if (!attacker || !opponent) {
    done();
    return;
  }
  AttackPlan plan;
  plan.attacker = *attacker;
  plan.location = attack.locationattacker();
  plan.seq = placeOf(attack.seqattacker());
  // The marker goes as soon as the attack is declared, before the animation starts.
  stage_.setAttackMarker(plan.attacker, plan.location, plan.seq, false);
  // No defender location means a direct attack on the player.
  if (attack.locationdefender() == 0) {
    plan.direct = true;
    // A direct attack that names the attacker as its own defender is turned on the opponent:
    // attacker 1 with defender 1 is aimed at player 0.
    const int aimed = attack.iddefender() == attack.idattacker() ? *opponent : attack.iddefender();
    plan.target = frame_.actor(aimed).value_or(otherActor(plan.attacker));
    plan.sound = "attackp.ogg";
    plan.shake = AttackPlan::Shake::screen;
  } else {
    plan.target = frame_.actor(attack.iddefender()).value_or(otherActor(plan.attacker));
    plan.targetLocation = attack.locationdefender();
    plan.targetSeq = placeOf(attack.seqdefender());
    CardRef target = frame_.getCard(*opponent, plan.targetLocation, plan.targetSeq);
    // A target without a record is treated as a face-down defence, which gives the defence sound
    // and no shake.
    const int position = target ? target->position : POS_FACEDOWN_DEFENSE;
    plan.sound = isDefence(position) ? "attackf.ogg" : "attackm.ogg";
    plan.shake = target && isFaceUp(position) ? AttackPlan::Shake::phone : AttackPlan::Shake::none;
  }
  // The callback holds the stage and done but not this, so it doesn't depend on the handler
  // object. It clears the board before done, so the next message starts from a clean state.
  DuelStage& stage = stage_;
  stage_.playAttack(plan, Completion([&stage, done] {
    stage.resetBattle(false);
    done();
  }));
}

// Ids belong to hand places by their index, and an id of 0 or less leaves its card as it is: for
// {0, 55} only the second card changes.
void DuelHandlers::onShowHand(const DuelReply& reply) {
  if (facts_.typePlay != 1) return;
  const auto show = copyOf<dlxduel_pb::RspSTOCShowHandPB>(reply);
  const auto side = frame_.actor(show.id());
  if (!side) return;
  for (int i = 0; i < show.hands_size(); ++i) {
    if (show.hands(i) <= 0) continue;
    if (CardRef card = frame_.getCard(show.id(), LOCATION_HAND, i + 1)) {
      card->id = show.hands(i);
      stage_.updateCard(*side, LOCATION_HAND, i + 1);
    }
  }
}

// Most reveals of one message run side by side, each holding a part of the counter, and done
// follows when all parts are back. Cards revealed in turn are gathered first and then played as
// one single part.
void DuelHandlers::onConfirmCards(const DuelReply& reply, const Completion& done) {
  const auto confirm = copyOf<dlxduel_pb::RspSTOCConfirmCardPB>(reply);
  auto counter = PartCounter::make(done);
  std::vector<dlxduel_pb::ClientCardState> inTurn;
  for (const auto& card : confirm.cards()) {
    const auto side = frame_.actor(card.controller());
    if (!side) continue;
    const int seq = placeOf(card.seq());
    // Cards in these piles are revealed on the pile itself, so no view of their own is needed.
    const bool pile = card.location() == LOCATION_DECK || card.location() == LOCATION_EXTRA;
    switch (card.ext()) {
      case kRevealShown:
        if (pile) {
          stage_.revealOnPile(*side, card.location(), card.cardid(), kRevealSeconds, Completion(PartCounter::part(counter)));
        } else if (stage_.hasView(*side, card.location(), seq)) {
          stage_.revealInPlace(*side, card.location(), seq, card.cardid(), kRevealSeconds,
                               Completion(PartCounter::part(counter)));
        }
        break;
      case kRevealRivalOnly:
        // This group shows the local player only the other side's cards; one's own are passed
        // over.
        if (card.controller() == frame_.playerId || !stage_.hasView(*side, card.location(), seq)) break;
        if (card.location() == LOCATION_HAND) {
          // A revealed hand card stays revealed.
          if (CardRef record = frame_.getCard(card.controller(), LOCATION_HAND, seq)) {
            record->id = card.cardid();
            record->position = POS_FACEUP;
          }
          // With no duration this reveal has no end to wait for, so it takes no part of the
          // counter; a part held here could keep the message from completing.
          stage_.revealInPlace(*side, card.location(), seq, card.cardid(), std::nullopt, Completion());
        } else {
          stage_.revealInPlace(*side, card.location(), seq, card.cardid(), kRevealSeconds,
                               Completion(PartCounter::part(counter)));
        }
        break;
      case kRevealInTurn:
        inTurn.push_back(card);
        break;
      case kRevealSilent:
      default:
        break;
    }
  }
  if (!inTurn.empty()) revealInTurn(std::move(inTurn), 0, Completion(PartCounter::part(counter)));
  // Called after the last part has been handed out, so done can't run while parts are still being
  // added. It also completes a message that showed nothing.
  counter->finished();
}

// Shows one card and calls itself with the next index when that reveal ends. Three cards run
// through indexes 0, 1 and 2, about a second each, and index 3 calls done.
void DuelHandlers::revealInTurn(std::vector<dlxduel_pb::ClientCardState> cards, std::size_t next, Completion done) {
  if (next >= cards.size()) {
    done();
    return;
  }
  const auto& card = cards[next];
  const Actor side = frame_.actor(card.controller()).value_or(ENEMY);
  // Read before the call below, where the list is moved into the callback and the reference card
  // may no longer be used.
  const int cardid = card.cardid();
  stage_.revealOnPile(side, LOCATION_DECK, cardid, kRevealInTurnSeconds,
                      Completion([this, cards = std::move(cards), next, done]() mutable {
                        revealInTurn(std::move(cards), next + 1, done);
                      }));
}

void DuelHandlers::onShuffleHands(const DuelReply& reply, const Completion& done) {
  const auto shuffle = copyOf<dlxduel_pb::RspSTOCShuffleHandsPB>(reply);
  const int playerid = shuffle.playerid();
  std::vector<int> ids(shuffle.cardids().begin(), shuffle.cardids().end());
  DataFrame& frame = frame_;
  DuelStage& stage = stage_;
  // The new ids are written only when the animation has ended, so the cards don't change while
  // still in view. Everything needed is captured by copy or as a reference to the frame and stage,
  // because the message is gone by then.
  stage_.playShuffle(std::nullopt, Completion([&frame, &stage, playerid, ids, done] {
    const auto side = frame.actor(playerid);
    // An unknown player skips the whole loop but not done, and an id beyond the end of the hand
    // finds no record and is ignored.
    for (std::size_t i = 0; side && i < ids.size(); ++i) {
      const int seq = static_cast<int>(i) + 1;
      if (CardRef card = frame.getCard(playerid, LOCATION_HAND, seq)) {
        card->id = ids[i];
        card->position = POS_FACEDOWN;
        stage.updateCard(*side, LOCATION_HAND, seq);
      }
    }
    done();
  }));
}

// Only the animation is played, for the side whose deck it is; no record changes.
void DuelHandlers::onShuffleDeck(const DuelReply& reply, const Completion& done) {
  const auto shuffle = copyOf<dlxduel_pb::RspSTOCShuffleDeckPB>(reply);
  if (const auto side = frame_.actor(shuffle.playerid())) {
    stage_.playShuffle(*side, done);
  } else {
    done();
  }
}

void DuelHandlers::onCardHint(const DuelReply& reply) {
  const auto hint = copyOf<dlxduel_pb::RspSTOCCardHintPB>(reply);
  const auto side = frame_.actor(hint.playerid());
  const int seq = placeOf(hint.seq());
  // Only a turn count above 0 on a visible card is shown; other kinds of hint are ignored, and a
  // count of 0 leaves the number as it was.
  if (side && hint.type() == CHINT_TURN && hint.num() > 0 && stage_.hasView(*side, hint.location(), seq))
    stage_.setNum(*side, hint.location(), seq, hint.num());
}

// All targets are marked at the same time, and the message completes when the last mark has
// finished. Targets without a view take no part, so they can't hold it up.
void DuelHandlers::onBeTarget(const DuelReply& reply, const Completion& done) {
  const auto target = copyOf<dlxduel_pb::RspSTOCBeTargetPB>(reply);
  auto counter = PartCounter::make(done);
  for (const auto& card : target.cards()) {
    const auto side = frame_.actor(card.controller());
    const int seq = placeOf(card.seq());
    if (side && stage_.hasView(*side, card.location(), seq))
      stage_.showTarget(*side, card.location(), seq, Completion(PartCounter::part(counter)));
  }
  counter->finished();
}

}  // namespace cardduel
