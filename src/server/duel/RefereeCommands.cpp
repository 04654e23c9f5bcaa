// What the turn player may do with each card right now: the command flags of the idle state.
#include "app/data/DuelPhases.h"
#include "server/duel/Referee.h"
#include "server/duel/SummonRules.h"

namespace cardduel::referee {

// Walks the turn player's hand, monster zones and spell places, and lists a card only if
// commandsFor grants it at least one flag.
std::vector<IdleCommand> Referee::idleCommands() const {
  const int player = state_.turnPlayer();
  const auto& board = state_.boards[player];
  std::vector<IdleCommand> commands;
  auto offer = [&](const DuelCard& card, Place place) {
    const int flags = commandsFor(card, place);
    if (flags == 0) return;
    IdleCommand command{place, card.id(), flags, 0};
    // The description code stays 0 unless the card has an activated effect and may use it now.
    if (const auto* effect = card.record->activation(); effect && (flags & COMMAND_ACTIVATE))
      command.descActive = effect->descCode(card.record->originalid);
    commands.push_back(command);
  };
  for (std::size_t i = 0; i < board.hand.size(); ++i)
    offer(board.hand[i], {player, LOCATION_HAND, static_cast<int>(i)});
  for (int seq = 0; seq < kMonsterZones; ++seq)
    if (const auto& slot = board.mzone[static_cast<std::size_t>(seq)]) offer(*slot, {player, LOCATION_MZONE, seq});
  for (int seq = 0; seq < kSpellPlaces; ++seq)
    if (const auto& slot = board.szone[static_cast<std::size_t>(seq)]) offer(*slot, {player, LOCATION_SZONE, seq});
  return commands;
}

// Computes the flags from phase, location and card state without changing anything, so it can be
// asked again after each move. Phases other than battle and the two main phases give 0.
int Referee::commandsFor(const DuelCard& card, Place place) const {
  const int player = place.player;
  const auto& board = state_.boards[player];
  const bool main = state_.phase == PHASE_MAIN1 || state_.phase == PHASE_MAIN2;
  int flags = 0;
  if (state_.phase == PHASE_BATTLE_START) {
    // No attack is offered on turn 1, and a monster that has attacked is not offered a second one.
    if (place.location == LOCATION_MZONE && card.position == POS_FACEUP_ATTACK && !card.attacked && state_.turn > 1)
      flags |= COMMAND_ATTACK;
    return flags;
  }
  if (!main) return 0;
  switch (place.location) {
    case LOCATION_HAND:
      if (card.isMonster()) {
        const int tributes = tributesFor(*card.record);
        // A free zone is needed only without tributes: with a full field, a two-tribute monster
        // still fits, because its tributes empty two zones first.
        if (normalSummonable(*card.record) && !board.normalSummonUsed && board.monsterCount() >= tributes &&
            (tributes > 0 || board.freeMonsterZone()))
          flags |= COMMAND_SUMMON | COMMAND_MSET;
        break;
      }
      // A field card needs its own slot empty to be set; other spells and traps need an ordinary
      // free spell zone.
      if (card.is(TYPE_FIELD) ? !board.szone[kFieldZone] : board.freeSpellZone().has_value()) flags |= COMMAND_SSET;
      if (card.is(TYPE_SPELL) && canActivate(player, card, true)) flags |= COMMAND_ACTIVATE;
      break;
    case LOCATION_MZONE:
      // A monster that arrived this turn, already changed position or attacked cannot be
      // repositioned.
      if (card.arrivedTurn != state_.turn && !card.positionChanged && !card.attacked) flags |= COMMAND_REPOS;
      if (card.faceUp() && card.record->activation() && !card.effectUsed && canActivate(player, card, false))
        flags |= COMMAND_ACTIVATE;
      break;
    case LOCATION_SZONE:
      // Set traps wait for a response window; set spells may be used in the main phase.
      if (!card.faceUp() && card.is(TYPE_SPELL) && canActivate(player, card, false)) flags |= COMMAND_ACTIVATE;
      break;
    default: break;
  }
  return flags;
}

}  // namespace cardduel::referee
