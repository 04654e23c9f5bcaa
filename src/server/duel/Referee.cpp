/*
 * Runs one duel from the hand toss to the result, with one open question at a time once play has
 * begun. Requests and elapsed time both lead to prompt_ being answered or timing out, and its
 * handler changes the board and may ask the next question. advance then settles life points and
 * triggers, and opens the turn player's idle prompt when nothing else is pending. Messages pile up
 * in a per-seat outbox_ until takeMessages. Seats are fixed, while player numbers follow from the
 * toss, so the two are translated where requests come in and results go out.
 */
#include "server/duel/Referee.h"

#include <algorithm>

#include "app/data/DuelPhases.h"
#include "app/data/SystemText.h"
#include "app/pbc/MessageTable.h"
#include "duel/duel.pb.h"
#include "server/duel/Activation.h"

namespace cardduel::referee {

// rng_ is seeded from setup_ because the parameter has already been moved from. Both the shuffle
// and the guesses of silent players draw on it, so the order of calls to random matters for a
// repeatable duel.
Referee::Referee(const Catalogue& catalogue, DuelSetup setup)
    : catalogue_(catalogue), setup_(std::move(setup)), rng_(setup_.seed) {}

Referee::~Referee() = default;

int Referee::random(int bound) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(bound)); }

std::vector<OutMessage> Referee::takeMessages(int seat) { return std::exchange(outbox_[seat], {}); }

bool Referee::asks(int seat) const {
  switch (stage_) {
    case Stage::Toss: return !toss_.hasGuessed(seat);
    case Stage::Order: return orderChooser_ == seat;
    case Stage::Duel: return prompt_ && seatOf(prompt_->player) == seat;
    case Stage::Over: return false;
  }
  return false;
}

std::optional<int> Referee::waitingSeat() const {
  for (int seat : {0, 1})
    if (asks(seat)) return seat;
  return std::nullopt;
}

namespace {

constexpr int kEmoteCount = 6;

// The id names the request's own class: the handlers read the message as that class.
bool wellFormed(const Request& request) {
  if (!request.message) return false;
  // The handlers' static_casts don't check the type, so a mismatch must stop here: an id with no
  // message in this direction, or a message of another class, is refused.
  const auto expected = pbc::createMessage(pbc::Direction::toServer, request.id);
  return expected && expected->GetDescriptor() == request.message->GetDescriptor();
}

}  // namespace

bool Referee::receive(int seat, const Request& request) {
  if ((seat != 0 && seat != 1) || !wellFormed(request)) return false;
  if (request.id == pbc::duel::ReqCTOSFirePB) return true;
  // Emotes are handled before the stage is looked at, so they pass during the toss and after the
  // end. They go to the rival's outbox only.
  if (request.id == pbc::duel::ReqCTOSEmoticonPB) {
    const int id = static_cast<const dlxduel_pb::ReqCTOSEmoticonPB&>(*request.message).id();
    if (id < 1 || id > kEmoteCount) return false;
    dlxduel_pb::RspSTOCEmoticonPB emote;
    emote.set_id(id);
    outbox_[1 - seat].push_back(outMessage(std::move(emote)));
    return true;
  }
  if (stage_ == Stage::Over) return false;
  // A surrender needs no open question of one's own, so either player may give up during the
  // rival's prompt.
  if (request.id == pbc::duel::ReqCTOSSurrenderPB && stage_ == Stage::Duel) {
    prompt_.reset();
    finish(opponent(playerOf(seat)), DuelEnd::Surrender);
    return true;
  }
  if (stage_ != Stage::Duel) return receiveToss(seat, request);
  const int player = playerOf(seat);
  if (!prompt_ || prompt_->player != player) return false;
  const bool accepted = prompt_->kind == PromptKind::Idle ? onIdle(player, request) : onAnswer(player, request);
  if (!accepted) resendPrompt();
  advance();
  return accepted;
}

void Referee::tick(int elapsedMs) {
  if (elapsedMs <= 0) return;
  if (stage_ == Stage::Toss || stage_ == Stage::Order) {
    tossTimeMs_ -= elapsedMs;
    if (tossTimeMs_ > 0) return;
    if (stage_ == Stage::Toss) {
      // Each missing hand is drawn as kScissors plus 0, 1 or 2, so settleToss finds both guesses.
      for (int seat : {0, 1})
        if (!toss_.hasGuessed(seat)) toss_.guess(seat, kScissors + random(3));
      settleToss();
    } else {
      chooseOrder(*orderChooser_, true);
    }
    return;
  }
  if (stage_ != Stage::Duel || !prompt_) return;
  prompt_->timeLeftMs -= elapsedMs;
  // The turn clock runs only on the turn player's idle prompts; it stands still while other
  // questions are open.
  if (prompt_->kind == PromptKind::Idle) state_.turnTimeLeftMs = std::max(0, prompt_->timeLeftMs);
  if (prompt_->timeLeftMs > 0) return;
  // Running out of idle time ends the turn, while another kind of question gets its default answer
  // through the same path as a real one.
  if (prompt_->kind == PromptKind::Idle) {
    prompt_.reset();
    endTurn();
  } else {
    sendTo(prompt_->player, outMessage(dlxduel_pb::RspSTOCCancelPB{}));
    answer(defaultAnswer(*prompt_));
  }
  advance();
}

// ---- toss and start

bool Referee::receiveToss(int seat, const Request& request) {
  if (stage_ == Stage::Toss && request.id == pbc::duel::ReqCTOSHandResultPB) {
    const auto& guess = static_cast<const dlxduel_pb::ReqCTOSHandResultPB&>(*request.message);
    if (!toss_.guess(seat, static_cast<int>(guess.guess()))) return false;
    if (toss_.settled()) settleToss();
    return true;
  }
  if (stage_ == Stage::Order && request.id == pbc::duel::ReqCTOSTPResultPB && orderChooser_ == seat) {
    chooseOrder(seat, static_cast<const dlxduel_pb::ReqCTOSTPResultPB&>(*request.message).isfirst() != 0);
    return true;
  }
  return false;
}

// Each seat is shown the pair from its own side. A draw keeps the stage at Toss with cleared
// guesses and a full clock, so both guess again.
void Referee::settleToss() {
  for (int seat : {0, 1}) {
    dlxduel_pb::RspSTOCHandResultPB shown;
    shown.set_myguess(static_cast<unsigned>(toss_.guessOf(seat)));
    shown.set_yourguess(toss_.guessOf(1 - seat));
    shown.set_result(tossResult(toss_.guessOf(seat), toss_.guessOf(1 - seat)));
    outbox_[seat].push_back(outMessage(std::move(shown)));
  }
  tossTimeMs_ = kTossTimeMs;
  const auto winner = toss_.winner();
  toss_.reset();
  if (!winner) return;
  orderChooser_ = *winner;
  stage_ = Stage::Order;
}

void Referee::chooseOrder(int seat, bool first) { startDuel(first ? seat : 1 - seat); }

void Referee::startDuel(int firstSeat) {
  stage_ = Stage::Duel;
  // Player 0 is the one who starts, as turnPlayer gives 0 for turn 1; with firstSeat 1 the table
  // is {1, 0}. It has to be set before the playerOf calls below.
  playerOfSeat_ = {firstSeat == 0 ? 0 : 1, firstSeat == 0 ? 1 : 0};
  for (int seat : {0, 1}) dealDeck(playerOf(seat), setup_.decks[seat]);
  for (auto& board : state_.boards) board.lp = setup_.lifePoints;
  for (int seat : {0, 1}) {
    dlxduel_pb::RspSTOCStartPB start;
    start.set_isfirst(playerOf(seat) == 0);
    start.set_hp0(state_.boards[0].lp);
    start.set_hp1(state_.boards[1].lp);
    start.set_deckc0(static_cast<int>(state_.boards[0].deck.size()));
    start.set_extrac0(static_cast<int>(state_.boards[0].extra.size()));
    start.set_deckc1(static_cast<int>(state_.boards[1].deck.size()));
    start.set_extrac1(static_cast<int>(state_.boards[1].extra.size()));
    outbox_[seat].push_back(outMessage(std::move(start)));
  }
  // The contents of an extra deck go to its owner alone; the start message gave the rival only the
  // count.
  for (int player : {0, 1}) {
    if (state_.boards[player].extra.empty()) continue;
    dlxduel_pb::RspSTOCUpdateDataPB extra;
    extra.set_controller(player);
    extra.set_location(LOCATION_EXTRA);
    const auto& pile = state_.boards[player].extra;
    for (std::size_t i = 0; i < pile.size(); ++i)
      fillInfo(*extra.add_cardinfo(), player, pile[i], LOCATION_EXTRA, static_cast<int>(i));
    sendTo(player, outMessage(std::move(extra)));
  }
  for (int player : {0, 1}) draw(player, kStartHand);
  beginTurn();
  advance();
}

// Ids missing from the catalogue are skipped. The card's own record decides between deck and extra
// deck, whichever list named it. Cards keep a pointer into the catalogue, so it must outlive the
// referee.
void Referee::dealDeck(int player, const DeckList& list) {
  auto& board = state_.boards[player];
  auto add = [&](int id) {
    const auto found = catalogue_.find(id);
    if (found == catalogue_.end()) return;
    DuelCard card{.uid = nextUid(), .record = &found->second, .owner = player};
    (card.record->inExtraDeck() ? board.extra : board.deck).push_back(card);
  };
  for (int id : list.main) add(id);
  for (int id : list.extra) add(id);
  if (!setup_.shuffle) {
    // The top card is the last one, so the list is reversed: A, B, C is stored as C, B, A and A is
    // drawn first.
    std::reverse(board.deck.begin(), board.deck.end());
    return;
  }
  // Fisher-Yates on the seeded generator, so a seed always deals the same duel.
  for (std::size_t i = board.deck.size(); i > 1; --i)
    std::swap(board.deck[i - 1], board.deck[static_cast<std::size_t>(random(static_cast<int>(i)))]);
}

// ---- turn flow

void Referee::beginTurn() {
  ++state_.turn;
  const int player = state_.turnPlayer();
  auto& board = state_.boards[player];
  board.normalSummonUsed = false;
  for (auto& side : state_.boards)
    for (auto& slot : side.mzone)
      if (slot) slot->attacked = slot->positionChanged = slot->effectUsed = false;
  state_.turnTotalMs = kTurnTimeMs;
  state_.turnTimeLeftMs = kTurnTimeMs;

  dlxduel_pb::RspSTOCTurnPB turn;
  turn.set_playerid(player);
  turn.set_turn(state_.turn);
  turn.set_time(kTurnTimeMs);
  turn.set_left(kTurnTimeMs);
  sendBoth(outMessage(std::move(turn)));

  enterPhase(PHASE_DRAW);
  // The first player draws nothing on the first turn.
  if (state_.turn > 1) {
    // Needing a card from an empty deck loses the duel; the return leaves out the phases and timer
    // that follow.
    if (board.deck.empty()) return finish(opponent(player), DuelEnd::DeckOut);
    draw(player, 1);
  }
  enterPhase(PHASE_STANDBY);
  enterPhase(PHASE_MAIN1);

  dlxduel_pb::RspSTOCTimeTurnPB timer;
  timer.set_who(player);
  timer.set_opened(true);
  timer.set_total(kTurnTimeMs);
  timer.set_elapsed(0);
  sendBoth(outMessage(std::move(timer)));
  sendTo(opponent(player), outMessage(dlxduel_pb::RspSTOCWaitPB{}));
}

void Referee::enterPhase(int phase) {
  state_.phase = phase;
  dlxduel_pb::RspSTOCNewPhasePB message;
  message.set_phase(phase);
  sendBoth(outMessage(std::move(message)));
}

// Stat boosts end on both sides, but turnsLeft counts down only for the turn player's face-up
// cards. A card with turnsLeft 2 gets a hint at the first own end phase and goes to the graveyard
// at the second; 0 means no limit.
void Referee::endTurn() {
  const int player = state_.turnPlayer();
  enterPhase(PHASE_END);
  for (auto& side : state_.boards)
    for (auto& slot : side.mzone)
      if (slot) slot->atkBoost = slot->defBoost = 0;
  auto& zone = state_.boards[player].szone;
  for (int seq = 0; seq < kSpellPlaces; ++seq) {
    auto& slot = zone[static_cast<std::size_t>(seq)];
    if (!slot || slot->turnsLeft <= 0 || !slot->faceUp()) continue;
    const Place at{player, LOCATION_SZONE, seq};
    if (--slot->turnsLeft == 0)
      sendToGrave(at, REASON_RULE);
    else
      sendTurnHint(at, *slot);
  }
  refreshStats();

  dlxduel_pb::RspSTOCTimeTurnPB timer;
  timer.set_who(player);
  timer.set_opened(false);
  timer.set_total(state_.turnTotalMs);
  // creditThinkingTime raises total and time left alike, so the difference stays the time the turn
  // player used: 100 with 40 left is 60, and after a credit of 20, 120 with 60 left is still 60.
  timer.set_elapsed(state_.turnTotalMs - state_.turnTimeLeftMs);
  timer.set_isfinished(true);
  sendBoth(outMessage(std::move(timer)));
  if (stage_ == Stage::Duel) beginTurn();
}

// Runs until a question is open or the duel is over. Life points are settled before triggers, and
// triggers before the idle prompt, so the turn player acts only once nothing is pending.
void Referee::advance() {
  // A call made from inside the loop returns at once; the outer loop carries on with whatever it
  // changed.
  if (advancing_) return;
  advancing_ = true;
  while (stage_ == Stage::Duel && !prompt_) {
    refreshStats();
    if (checkLifePoints()) break;
    if (!triggers_.empty()) {
      resolveTrigger();
      continue;
    }
    openIdle();
  }
  advancing_ = false;
}

// True means the duel is decided and finish has run. Life points may be below 0, so 0 and -500
// make a draw.
bool Referee::checkLifePoints() {
  const bool lost0 = state_.boards[0].lp <= 0;
  const bool lost1 = state_.boards[1].lp <= 0;
  if (!lost0 && !lost1) return false;
  // Both at 0 at once (two effects of one chain) is a drawn duel.
  if (lost0 && lost1) finish(std::nullopt, DuelEnd::LifePoints);
  else finish(lost0 ? 1 : 0, DuelEnd::LifePoints);
  return true;
}

void Referee::finish(std::optional<int> winner, DuelEnd reason) {
  // The first result stands; a later call changes nothing and sends no second win message.
  if (stage_ == Stage::Over) return;
  stage_ = Stage::Over;
  prompt_.reset();
  result_ = DuelResult{winner ? std::optional(seatOf(*winner)) : std::nullopt, reason, state_.turn};
  dlxduel_pb::RspSTOCWinPB win;
  win.set_winnerid(winner.value_or(kDrawnWinnerId));
  win.set_reason(static_cast<int>(reason));
  sendBoth(outMessage(std::move(win)));
}

// The phases run main 1, battle, main 2, end. Turn 1 has no battle, so main 1 leads straight to
// the end.
int Referee::offeredPhase() const {
  switch (state_.phase) {
    case PHASE_MAIN1: return state_.turn > 1 ? PHASE_BATTLE_START : PHASE_END;
    case PHASE_BATTLE_START: return PHASE_MAIN2;
    default: return PHASE_END;
  }
}

void Referee::openIdle() {
  Prompt idle;
  idle.kind = PromptKind::Idle;
  idle.player = state_.turnPlayer();
  idle.commands = idleCommands();
  idle.offeredPhase = offeredPhase();
  // The prompt carries on the turn's clock, which is why the idle handlers write timeLeftMs back
  // before clearing it.
  idle.timeLeftMs = state_.turnTimeLeftMs;
  dlxduel_pb::RspSTOCHandleablePB handleable;
  handleable.set_phase(idle.offeredPhase);
  for (const auto& command : idle.commands) {
    auto& entry = *handleable.add_cardstate();
    entry.set_cardid(command.cardId);
    entry.set_controller(command.place.player);
    entry.set_location(command.place.location);
    entry.set_seq(command.place.seq);
    entry.set_cmdflag(command.flags);
    if (command.descActive) entry.set_descactive(command.descActive);
  }
  idle.message = outMessage(std::move(handleable));
  ask(std::move(idle));
}

bool Referee::onIdle(int player, const Request& request) {
  if (request.id == pbc::duel::ReqCTOSSwitchPhasePB)
    return onSwitchPhase(static_cast<const dlxduel_pb::ReqCTOSSwitchPhasePB&>(*request.message).phase());
  if (request.id != pbc::duel::ReqCTOSOperationPB) return false;
  const auto& op = static_cast<const dlxduel_pb::ReqCTOSOperationPB&>(*request.message);
  // The request counts places from 1 and Place from 0, so seq 1 becomes 0.
  return onOperation(player, op.location(), op.seq() - 1, op.cmdid());
}

bool Referee::onSwitchPhase(int phase) {
  const int offered = prompt_->offeredPhase;
  // The end of the turn may be asked for at any time; the other switches only when offered.
  if (phase != offered && phase != PHASE_END) return false;
  state_.turnTimeLeftMs = prompt_->timeLeftMs;
  prompt_.reset();
  if (phase == PHASE_END) {
    endTurn();
  } else {
    enterPhase(phase == PHASE_BATTLE_START ? PHASE_BATTLE_START : PHASE_MAIN2);
  }
  return true;
}

// command must be a single bit that the card at this place offers: 4 & 3 is 0 and passes, 6 & 5 is
// 4 and is refused.
bool Referee::onOperation(int player, int location, int seq, int command) {
  const auto& commands = prompt_->commands;
  const auto found = std::find_if(commands.begin(), commands.end(), [&](const IdleCommand& c) {
    return c.place.location == location && c.place.seq == seq;
  });
  // One command at a time, and only one the card offers now.
  if (found == commands.end() || command == 0 || (command & (command - 1)) != 0 || !(found->flags & command))
    return false;
  // Copied because found points into the prompt's list, which the reset below destroys. The reset
  // comes before the action, as the action may open a prompt of its own that a later reset would
  // wipe.
  const Place place = found->place;
  state_.turnTimeLeftMs = prompt_->timeLeftMs;
  prompt_.reset();
  switch (command) {
    case COMMAND_SUMMON: normalSummon(place, false); break;
    case COMMAND_MSET: normalSummon(place, true); break;
    case COMMAND_SSET: setSpellTrap(place); break;
    case COMMAND_REPOS:
      if (cardAt(place)->position == POS_FACEDOWN_DEFENSE)
        flipSummon(place);
      else
        changePosition(place);
      break;
    case COMMAND_ATTACK: {
      // With no rival monster the attack is declared at once without a target; otherwise the
      // target is asked for, and declareAttack runs from the answer.
      const auto& foes = state_.boards[opponent(player)];
      std::vector<Place> targets;
      for (int i = 0; i < kMonsterZones; ++i)
        if (foes.mzone[static_cast<std::size_t>(i)]) targets.push_back({opponent(player), LOCATION_MZONE, i});
      if (targets.empty()) {
        declareAttack(place, std::nullopt);
      } else {
        selectCards(player, targets, 1, 1, true, false, systext::kSelectAttackTarget,
                    [this, place](std::vector<Place> chosen) { declareAttack(place, chosen.front()); });
      }
      break;
    }
    case COMMAND_ACTIVATE:
      if (location == LOCATION_HAND)
        activateFromHand(place);
      else
        activateOnField(place);
      break;
    default: return false;
  }
  return true;
}

// ---- prompts

void Referee::ask(Prompt prompt) {
  // A duel decided halfway through an effect asks nothing more.
  if (stage_ != Stage::Duel || checkLifePoints()) return;
  // Idle prompts bring the turn's time; the others built here leave it at 0 and get kPromptTimeMs,
  // the figure their messages state.
  if (prompt.timeLeftMs <= 0) prompt.timeLeftMs = kPromptTimeMs;
  sendTo(prompt.player, prompt.message);
  prompt_ = std::move(prompt);
}

void Referee::resendPrompt() {
  if (prompt_) sendTo(prompt_->player, prompt_->message);
}

bool Referee::onAnswer(int, const Request& request) {
  const auto checked = checkAnswer(*prompt_, request);
  if (!checked) return false;
  answer(*checked);
  return true;
}

void Referee::answer(const Answer& given) {
  creditThinkingTime();
  // The handler lives in the prompt and may ask the next question. It is moved out and the prompt
  // cleared first, so that a new prompt_ isn't wiped and the handler isn't destroyed while it
  // runs.
  auto handler = std::move(prompt_->onAnswer);
  prompt_.reset();
  if (handler) handler(given);
}

void Referee::creditThinkingTime() {
  // Time the opponent spends answering during a turn is given back to the turn player.
  if (prompt_->player == state_.turnPlayer()) return;
  const int used = kPromptTimeMs - std::max(0, prompt_->timeLeftMs);
  const int total = std::min(kMaxTurnTimeMs, state_.turnTotalMs + used);
  if (total <= state_.turnTotalMs) return;
  // Only the part under the cap is added: total 100, used 30 and a cap of 120 add 20 to both
  // figures.
  state_.turnTimeLeftMs += total - state_.turnTotalMs;
  state_.turnTotalMs = total;
  dlxduel_pb::RspSTOCAddTimePB added;
  added.set_who(state_.turnPlayer());
  added.set_total(total);
  added.set_left(state_.turnTimeLeftMs);
  sendBoth(outMessage(std::move(added)));
}

// Picks are places in candidates, so its order must match the cards in the message. Each candidate
// must hold a card, since the result of cardAt is used without a check.
void Referee::selectCards(int player, std::vector<Place> candidates, int min, int max, bool cancelable, bool panel,
                          int hint, std::function<void(std::vector<Place>)> then, Next onCancel) {
  Prompt prompt;
  prompt.kind = PromptKind::SelectCard;
  prompt.player = player;
  prompt.min = min;
  prompt.max = max;
  prompt.cancelable = cancelable;
  dlxduel_pb::RspSTOCSelectCardPB message;
  message.set_select_cancelable(cancelable);
  message.set_select_min(min);
  message.set_select_max(max);
  message.set_ispanel(panel);
  message.set_select_hint(hint);
  message.set_time(kPromptTimeMs);
  for (const auto& place : candidates) {
    const DuelCard* card = cardAt(place);
    auto& entry = *message.add_cards();
    // The asked player sees its own candidates, deck cards included.
    entry.set_cardid(card->owner == player ? card->id() : visibleId(player, *card, place.location));
    entry.set_controller(place.player);
    entry.set_location(place.location);
    entry.set_seq(place.seq);
    prompt.weights.push_back(1);
  }
  prompt.candidates = std::move(candidates);
  prompt.message = outMessage(std::move(message));
  // The handler keeps its own copy of the places, because the prompt is gone when it runs; pick 1
  // of A, B gives B.
  prompt.onAnswer = [this, then = std::move(then), onCancel = std::move(onCancel),
                     places = prompt.candidates](const Answer& given) {
    if (given.cancelled) {
      if (onCancel) onCancel();
      return;
    }
    std::vector<Place> chosen;
    for (int pick : given.picks) chosen.push_back(places[static_cast<std::size_t>(pick)]);
    then(std::move(chosen));
  };
  ask(std::move(prompt));
}

void Referee::selectPosition(int player, int cardId, int positions, std::function<void(int)> then) {
  Prompt prompt;
  prompt.kind = PromptKind::Position;
  prompt.player = player;
  prompt.positions = positions;
  dlxduel_pb::RspSTOCSelectPositionPB message;
  message.set_playerid(player);
  message.set_cardid(cardId);
  message.set_positions(positions);
  message.set_time(kPromptTimeMs);
  prompt.message = outMessage(std::move(message));
  prompt.onAnswer = [then = std::move(then)](const Answer& given) { then(given.value); };
  ask(std::move(prompt));
}

// Each card id goes through visibleId for the asked player, own cards included. With no cards the
// question goes out alone.
void Referee::askYesNo(int player, int type, int hint, std::vector<Place> cards, std::function<void(bool)> then) {
  Prompt prompt;
  prompt.kind = PromptKind::YesNo;
  prompt.player = player;
  prompt.ynType = type;
  dlxduel_pb::RspSTOCSelectYNPB message;
  message.set_type(type);
  if (hint) message.set_select_hint(hint);
  message.set_time(kPromptTimeMs);
  for (const auto& place : cards) {
    auto& entry = *message.add_cards();
    entry.set_cardid(visibleId(player, *cardAt(place), place.location));
    entry.set_controller(place.player);
    entry.set_location(place.location);
    entry.set_seq(place.seq);
  }
  prompt.message = outMessage(std::move(message));
  prompt.onAnswer = [then = std::move(then)](const Answer& given) { then(given.yes); };
  ask(std::move(prompt));
}

}  // namespace cardduel::referee
