// The response window: the rival of an attack or an activation may answer it with one of its
// set traps, asked as a chain question.
#include "app/data/DuelPhases.h"
#include "app/data/SystemText.h"
#include "duel/duel.pb.h"
#include "server/duel/Referee.h"

namespace cardduel::referee {

namespace {

constexpr int kChainQuestion = 1;

}  // namespace

bool Referee::trapAnswers(int player, const DuelCard& trap, int attackerUid) const {
  if (const CardEffect* effect = trap.record->activation())
    return conditionHolds(player, *effect) && hasTargets(player, trap, *effect, attackerUid);
  bool attackOnly = false;
  for (const auto& effect : trap.record->effects) {
    if (effect.trigger != EffectTrigger::AttackDeclared) continue;
    attackOnly = true;
    if (attackerUid != kNoCard && conditionHolds(player, effect) && hasTargets(player, trap, effect, attackerUid))
      return true;
  }
  // A continuous trap with nothing of its own to use is placed face-up in any window.
  return !attackOnly;
}

std::vector<Place> Referee::responders(int player, int attackerUid) const {
  std::vector<Place> traps;
  const auto& board = state_.boards[player];
  for (int seq = 0; seq < kSpellZones; ++seq) {
    const auto& slot = board.szone[static_cast<std::size_t>(seq)];
    // A trap waits a turn after it was set.
    if (slot && slot->isTrap() && !slot->faceUp() && slot->arrivedTurn < state_.turn &&
        trapAnswers(player, *slot, attackerUid))
      traps.push_back({player, LOCATION_SZONE, seq});
  }
  return traps;
}

void Referee::responseWindow(int responder, int causeCardId, int attackerUid, Next then) {
  auto traps = responders(responder, attackerUid);
  if (traps.empty()) return then();
  dlxduel_pb::RspSTOCSelectYNPB question;
  question.set_type(kChainQuestion);
  question.set_time(kPromptTimeMs);
  question.set_cur_chain_card(causeCardId);
  if (attackerUid == kNoCard) question.set_cur_chain_syscode(systext::kChainCardActivated);
  for (const auto& place : traps) {
    const DuelCard& card = *cardAt(place);
    auto& entry = *question.add_cards();
    entry.set_cardid(card.id());
    entry.set_controller(place.player);
    entry.set_location(place.location);
    entry.set_seq(place.seq);
    entry.set_cmdflag(COMMAND_ACTIVATE);
    const CardEffect* effect = card.record->activation();
    if (!effect && !card.record->effects.empty()) effect = &card.record->effects.front();
    if (effect) entry.set_descactive(effect->descCode(card.record->originalid));
  }
  Prompt prompt;
  prompt.kind = PromptKind::YesNo;
  prompt.player = responder;
  prompt.ynType = kChainQuestion;
  prompt.candidates = traps;
  prompt.message = outMessage(std::move(question));
  prompt.onAnswer = [this, responder, attackerUid, traps, message = prompt.message,
                     then = std::move(then)](const Answer& given) mutable {
    if (!given.yes) return then();
    askChainPick(responder, std::move(message), std::move(traps), attackerUid, std::move(then));
  };
  ask(std::move(prompt));
}

void Referee::askChainPick(int responder, OutMessage question, std::vector<Place> traps, int attackerUid, Next then) {
  Prompt pick;
  pick.kind = PromptKind::ChainPick;
  pick.player = responder;
  pick.candidates = traps;
  pick.message = question;
  // The yes already went out: this question waits for the card without a message of its own.
  pick.onAnswer = [this, responder, question, traps, attackerUid, then = std::move(then)](const Answer& given) mutable {
    if (given.cancelled) return then();
    if (given.chosen < 0) return askChainPick(responder, question, traps, attackerUid, std::move(then));
    activateTrap(traps[static_cast<std::size_t>(given.chosen)], attackerUid, std::move(then));
  };
  prompt_ = std::move(pick);
  prompt_->timeLeftMs = kPromptTimeMs;
}

}  // namespace cardduel::referee
