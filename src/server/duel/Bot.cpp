/*
 * Plays one seat of a duel by turning the referee's open question into a single request.
 * BotSeat::tick waits out the thinking time, asks Bot::decide for an answer and passes it to the
 * referee. Each answer is worked out afresh from the current board; the one thing carried between
 * questions is the attacker chosen in idle, which selectCards needs when the target is asked for.
 * Seats and players are numbered separately, so the board index comes from playerOf, and the rival
 * is 1 minus it.
 */
#include "server/duel/Bot.h"

#include <algorithm>
#include <limits>

#include "app/data/DuelPhases.h"
#include "app/data/SystemText.h"
#include "duel/duel.pb.h"
#include "server/duel/SummonRules.h"

namespace cardduel::referee {

namespace {

// What the bot guesses for a face-down monster it cannot see.
constexpr int kUnseenDefense = 1500;
// Yes has two encodings: prompts with ynType 1 take 2, the others take 1.
constexpr int kChainYes = 2;
constexpr int kYes = 1;
// selectSum tries every subset, so this bounds the work at 65,535 sets. Candidates past the
// sixteenth are not considered.
constexpr std::size_t kMaxSumCandidates = 16;

int cardAttack(const Referee& referee, const DuelCard& card) { return referee.attackOf(card); }

// Returns null for an empty zone or a place past the end of a pile. The pointer leads into the
// referee's own state, so it must not be kept once a request has been received.
const DuelCard* cardAt(const Referee& referee, Place at) {
  const auto& board = referee.state().boards[at.player];
  const auto seq = static_cast<std::size_t>(at.seq);
  switch (at.location) {
    case LOCATION_MZONE: return board.mzone[seq] ? &*board.mzone[seq] : nullptr;
    case LOCATION_SZONE: return board.szone[seq] ? &*board.szone[seq] : nullptr;
    default: {
      const auto* pile = board.pile(at.location);
      return pile && seq < pile->size() ? &(*pile)[seq] : nullptr;
    }
  }
}

Request operation(Place place, int command) {
  dlxduel_pb::ReqCTOSOperationPB op;
  op.set_location(place.location);
  // Places count from 0 here and from 1 in the messages; pickCards makes the same shift.
  op.set_seq(place.seq + 1);
  op.set_cmdid(command);
  return request(std::move(op));
}

Request switchPhase(int phase) {
  dlxduel_pb::ReqCTOSSwitchPhasePB message;
  message.set_phase(phase);
  return request(std::move(message));
}

Request pickCards(const std::vector<int>& places) {
  dlxduel_pb::ReqCTOSSelectCardPB message;
  for (int place : places) message.add_cardseqs(place + 1);
  return request(std::move(message));
}

int hintOf(const Prompt& prompt) {
  const auto* select = prompt.message.as<dlxduel_pb::RspSTOCSelectCardPB>();
  return select ? select->select_hint() : 0;
}

}  // namespace

// Gives no answer when the seat is not being asked. The toss and order stages are handled first
// because they are answered without a prompt; past them an open prompt is taken for granted.
std::optional<Request> Bot::decide(const Referee& referee) {
  if (!referee.asks(seat_)) return std::nullopt;
  if (referee.stage() == Stage::Toss) {
    dlxduel_pb::ReqCTOSHandResultPB guess;
    guess.set_guess(static_cast<unsigned>(kScissors + static_cast<int>(rng_() % 3)));
    return request(std::move(guess));
  }
  if (referee.stage() == Stage::Order) {
    dlxduel_pb::ReqCTOSTPResultPB order;
    order.set_isfirst(1);
    return request(std::move(order));
  }
  const Prompt& prompt = *referee.openPrompt();
  switch (prompt.kind) {
    case PromptKind::Idle: return idle(referee, prompt);
    case PromptKind::SelectCard: return selectCards(referee, prompt);
    case PromptKind::SelectSum: return selectSum(referee, prompt);
    case PromptKind::YesNo: {
      dlxduel_pb::ReqCTOSSelectYNPB yes;
      yes.set_result(prompt.ynType == 1 ? kChainYes : kYes);
      return request(std::move(yes));
    }
    case PromptKind::ChainPick: return operation(prompt.candidates.front(), COMMAND_ACTIVATE);
    case PromptKind::Option: {
      dlxduel_pb::ReqCTOSSelectOptionPB option;
      option.set_option(1 + static_cast<int>(rng_() % prompt.options.size()));
      return request(std::move(option));
    }
    case PromptKind::Position: return position(referee, prompt);
    case PromptKind::Attribute: return attribute(referee, prompt);
  }
  return std::nullopt;
}

// Face-down monsters are left out, and the result is 0 when no monster is face up. Monsters in
// defence count with their attack too.
int Bot::strongestRival(const Referee& referee) const {
  const int me = referee.playerOf(seat_);
  int strongest = 0;
  for (const auto& slot : referee.state().boards[1 - me].mzone)
    if (slot && slot->faceUp()) strongest = std::max(strongest, cardAttack(referee, *slot));
  return strongest;
}

// Returns the best monster to attack, or nothing when no fight is won outright. An equal fight is
// declined, and of equal gains the lowest zone is kept.
std::optional<Place> Bot::bestAttackTarget(const Referee& referee, const DuelCard& attacker) const {
  const int me = referee.playerOf(seat_);
  const int power = cardAttack(referee, attacker);
  std::optional<Place> best;
  int bestGain = 0;
  for (int seq = 0; seq < kMonsterZones; ++seq) {
    const auto& slot = referee.state().boards[1 - me].mzone[static_cast<std::size_t>(seq)];
    if (!slot) continue;
    const bool defending = (slot->position & POS_DEFENSE) != 0;
    const int guard = !slot->faceUp() ? kUnseenDefense
                      : defending     ? referee.defenseOf(*slot)
                                      : cardAttack(referee, *slot);
    if (power <= guard) continue;
    // Prefer the blow that takes the most life points, then the strongest monster removed.
    const int gain = (defending ? 0 : power - guard) * 2 + guard + 1;
    if (gain > bestGain) {
      bestGain = gain;
      best = Place{1 - me, LOCATION_MZONE, seq};
    }
  }
  return best;
}

bool Bot::worthActivating(const Referee& referee, const IdleCommand& command) const {
  const DuelCard* card = cardAt(referee, command.place);
  if (!card) return false;
  const CardEffect* effect = card->record->activation();
  if (!effect) return true;  // continuous and field cards only help their owner
  const int me = referee.playerOf(seat_);
  const auto& mine = referee.state().boards[me];
  const auto& theirs = referee.state().boards[1 - me];
  switch (effect->action) {
    case EffectAction::Recover: return mine.lp < kStartLp;
    case EffectAction::Destroy:
      // Needs a strict majority on the rival's side: two monsters against two is not enough.
      if (effect->target == EffectTarget::AllMonsters) return theirs.monsterCount() > mine.monsterCount();
      return true;
    case EffectAction::Modify: return referee.state().phase == PHASE_MAIN1 && mine.monsterCount() > 0;
    default: return true;
  }
}

// Chooses one action per question, in a fixed order of preference: activate, summon or set a
// monster, set a trap, change a position, move on. The next idle prompt starts again from the top
// with the new board.
std::optional<Request> Bot::idle(const Referee& referee, const Prompt& prompt) {
  const int phase = referee.state().phase;
  if (phase == PHASE_BATTLE_START) {
    for (const auto& command : prompt.commands) {
      if (!(command.flags & COMMAND_ATTACK)) continue;
      const DuelCard& attacker = *cardAt(referee, command.place);
      const int me = referee.playerOf(seat_);
      // Attacks when the rival has no monsters or when some fight can be won; otherwise the next
      // command is tried.
      if (referee.state().boards[1 - me].monsterCount() == 0 || bestAttackTarget(referee, attacker)) {
        // Remembered for the target question that may follow, since that prompt is answered in a
        // separate call.
        attacker_ = command.place;
        return operation(command.place, COMMAND_ATTACK);
      }
    }
    return switchPhase(prompt.offeredPhase);
  }
  for (const auto& command : prompt.commands)
    if ((command.flags & COMMAND_ACTIVATE) && worthActivating(referee, command))
      return operation(command.place, COMMAND_ACTIVATE);

  // The strongest monster the bot may summon; it is set instead when it would lose a fight.
  const IdleCommand* best = nullptr;
  for (const auto& command : prompt.commands)
    if ((command.flags & COMMAND_SUMMON) &&
        (!best || cardAt(referee, command.place)->record->atk > cardAt(referee, best->place)->record->atk))
      best = &command;
  if (best) {
    const DuelCard& monster = *cardAt(referee, best->place);
    const bool outmatched = monster.record->atk < strongestRival(referee);
    return operation(best->place, outmatched ? COMMAND_MSET : COMMAND_SUMMON);
  }
  for (const auto& command : prompt.commands)
    if ((command.flags & COMMAND_SSET) && cardAt(referee, command.place)->isTrap())
      return operation(command.place, COMMAND_SSET);
  for (const auto& command : prompt.commands) {
    if (!(command.flags & COMMAND_REPOS)) continue;
    const DuelCard& monster = *cardAt(referee, command.place);
    // A monster of 1600 facing 1800 leaves face-up attack, and one of 1800 or more goes into it.
    // One already in the wanted state is passed over, so the bot does not keep turning it.
    const bool wantsAttack = monster.record->atk >= strongestRival(referee);
    if (wantsAttack != (monster.position == POS_FACEUP_ATTACK)) return operation(command.place, COMMAND_REPOS);
  }
  return switchPhase(prompt.offeredPhase);
}

Request Bot::selectCards(const Referee& referee, const Prompt& prompt) {
  const int hint = hintOf(prompt);
  const int me = referee.playerOf(seat_);
  std::vector<int> order(prompt.candidates.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  auto power = [&](int i) {
    const DuelCard* card = cardAt(referee, prompt.candidates[static_cast<std::size_t>(i)]);
    // A card the bot may not see, one that is not a monster or an empty place counts as 1500, so
    // hidden information does not influence the choice.
    return card && card->isMonster() && (card->faceUp() || card->owner == me) ? card->record->atk : kUnseenDefense;
  };
  if (hint == systext::kSelectAttackTarget) {
    // The fight is judged again with the remembered attacker. If there is no such attacker or the
    // target is not among the candidates, the general ordering below decides.
    const DuelCard* attacker = attacker_ ? cardAt(referee, *attacker_) : nullptr;
    const auto target = attacker ? bestAttackTarget(referee, *attacker) : std::nullopt;
    for (std::size_t i = 0; i < prompt.candidates.size(); ++i)
      if (target && prompt.candidates[i] == *target) return pickCards({static_cast<int>(i)});
  }
  // Releases take the weakest; everything else the strongest.
  const bool weakest = hint == systext::kSelectRelease;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return weakest ? power(a) < power(b) : power(a) > power(b); });
  std::vector<int> picks;
  int weight = 0;
  for (int i : order) {
    // Stops once the weights reach the minimum, not the number of cards: with a minimum of 2, one
    // card of weight 2 is enough. A minimum of 0 picks nothing.
    if (weight >= prompt.min) break;
    picks.push_back(i);
    weight += prompt.weights[static_cast<std::size_t>(i)];
  }
  return pickCards(picks);
}

Request Bot::selectSum(const Referee& referee, const Prompt& prompt) {
  // The cheapest fitting set: hand cards before monsters on the field, weak before strong.
  const std::size_t n = std::min(prompt.candidates.size(), kMaxSumCandidates);
  std::vector<int> best;
  int bestCost = std::numeric_limits<int>::max();
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    int total = 0;
    int smallest = std::numeric_limits<int>::max();
    int cost = 0;
    std::vector<int> picks;
    for (std::size_t i = 0; i < n; ++i) {
      if (!(mask & (1u << i))) continue;
      const int level = prompt.weights[i];
      total += level;
      smallest = std::min(smallest, level);
      const DuelCard* card = cardAt(referee, prompt.candidates[i]);
      // A monster on the field costs kStartLp on top of its attack, which steers the choice
      // towards cards in hand.
      cost += card ? card->record->atk + (prompt.candidates[i].location == LOCATION_MZONE ? kStartLp : 0) : 0;
      picks.push_back(static_cast<int>(i));
    }
    // In the at-least case no card may be superfluous. For a sum of 7, levels 4 and 4 fit, as 8 -
    // 4 is below 7; adding a level 1 does not, as 9 - 1 still reaches it. Otherwise the total must
    // be exact.
    const bool fits = prompt.atLeast ? total >= prompt.sum && total - smallest < prompt.sum : total == prompt.sum;
    if (fits && cost < bestCost) {
      bestCost = cost;
      best = picks;
    }
  }
  dlxduel_pb::ReqCTOSSelectCardPB message;
  for (int pick : best) message.add_cardseqs(pick + 1);
  return request(std::move(message));
}

Request Bot::position(const Referee& referee, const Prompt& prompt) {
  // The card is one of the bot's own, still in its pile while its position is asked.
  const auto* asked = prompt.message.as<dlxduel_pb::RspSTOCSelectPositionPB>();
  const auto& mine = referee.state().boards[referee.playerOf(seat_)];
  const CardRecord* card = nullptr;
  for (const auto* pile : {&mine.deck, &mine.hand, &mine.grave})
    for (const auto& held : *pile)
      if (asked && held.id() == asked->cardid()) card = held.record;
  // Attack is preferred unless the card is both weaker than the rival's best and stronger in
  // defence: 1200/2000 against 1800 defends. A card that was not found is treated as an attacker.
  const bool attacking = !card || card->atk >= strongestRival(referee) || card->atk >= card->def;
  int wanted = attacking ? POS_FACEUP_ATTACK : POS_FACEUP_DEFENSE;
  // The offered positions are a bit set. When the wanted one is missing, attack is taken if
  // offered, else defence.
  if (!(prompt.positions & wanted))
    wanted = prompt.positions & POS_FACEUP_ATTACK ? POS_FACEUP_ATTACK : POS_FACEUP_DEFENSE;
  dlxduel_pb::ReqCTOSSelectPositionPB message;
  message.set_position(wanted);
  return request(std::move(message));
}

Request Bot::attribute(const Referee& referee, const Prompt& prompt) {
  // The attribute most of the rival's face-up monsters share.
  const int me = referee.playerOf(seat_);
  // Stays the answer when no face-up rival monster has an offered attribute; ties keep the one
  // offered first.
  int best = prompt.attributes.front();
  int bestCount = 0;
  for (int attr : prompt.attributes) {
    int count = 0;
    for (const auto& slot : referee.state().boards[1 - me].mzone)
      count += slot && slot->faceUp() && (slot->record->attribute & attr) ? 1 : 0;
    if (count > bestCount) {
      bestCount = count;
      best = attr;
    }
  }
  dlxduel_pb::ReqCTOSAnnounceAttrPB message;
  for (int i = 0; i < prompt.max; ++i) message.add_attrs(best);
  return request(std::move(message));
}

// Returns true when an answer was handed to the referee. Elapsed time adds up while the seat is
// asked: with 1000 ms to think and ticks of 300, the fourth tick answers.
bool BotSeat::tick(Referee& referee, int elapsedMs) {
  if (!referee.asks(bot_.seat())) {
    // Cleared whenever the seat is not asked, so time left over from one question does not shorten
    // the next.
    waitedMs_ = 0;
    return false;
  }
  waitedMs_ += elapsedMs;
  if (waitedMs_ < thinkMs_) return false;
  waitedMs_ = 0;
  const auto answer = bot_.decide(referee);
  if (!answer) return false;
  referee.receive(bot_.seat(), *answer);
  return true;
}

}  // namespace cardduel::referee
