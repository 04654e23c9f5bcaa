// Attacks: the declaration, the defender's response window and the damage.
#include "duel/duel.pb.h"
#include "server/duel/Referee.h"

namespace cardduel::referee {

// Spends the card's attack, tells both players, and leaves the damage to resolveBattle, which runs
// as the continuation of the defender's response window.
void Referee::declareAttack(Place attacker, std::optional<Place> target) {
  DuelCard& card = *cardAt(attacker);
  card.attacked = true;
  // Uids, not places, go into the continuation, because a response can move either card before
  // damage.
  const int attackerUid = card.uid;
  const int targetUid = target ? cardAt(*target)->uid : kNoCard;
  dlxduel_pb::RspSTOCAttackPB attack;
  attack.set_idattacker(attacker.player);
  attack.set_locationattacker(LOCATION_MZONE);
  attack.set_seqattacker(attacker.seq);
  attack.set_iddefender(target ? target->player : opponent(attacker.player));
  attack.set_locationdefender(target ? LOCATION_MZONE : 0);
  attack.set_seqdefender(target ? target->seq : 0);
  sendBoth(outMessage(std::move(attack)));
  // Cleared before the window opens: a NegateAttack effect resolved inside it sets the flag, and
  // resolveBattle reads it afterwards.
  attackNegated_ = false;
  responseWindow(opponent(attacker.player), card.id(), attackerUid,
                 [this, attackerUid, targetUid, direct = !target] { resolveBattle(attackerUid, targetUid, direct); });
}

void Referee::resolveBattle(int attackerUid, int targetUid, bool direct) {
  const auto attackerAt = find(attackerUid);
  if (attackNegated_ || !attackerAt || attackerAt->location != LOCATION_MZONE) return;
  const DuelCard& attacker = *cardAt(*attackerAt);
  if (attacker.position != POS_FACEUP_ATTACK) return;
  const int player = attackerAt->player;
  const int power = attackOf(attacker);
  if (direct) return changeLp(opponent(player), -power);

  // A target that left the monster zone ends the attack with no damage.
  const auto targetAt = find(targetUid);
  if (!targetAt || targetAt->location != LOCATION_MZONE) return;
  DuelCard& target = *cardAt(*targetAt);
  // Flipped before the comparison, so both players see the monster whose value is used.
  if (!target.faceUp()) {
    const int oldPosition = target.position;
    target.position = oldPosition == POS_FACEDOWN_ATTACK ? POS_FACEUP_ATTACK : POS_FACEUP_DEFENSE;
    sendPositionChange(*targetAt, oldPosition);
    sendMonsterData(targetAt->player);
  }
  const bool defending = (target.position & POS_DEFENSE) != 0;
  const int guard = defending ? defenseOf(target) : attackOf(target);
  const Place attackerPlace = *attackerAt;
  const Place targetPlace = *targetAt;
  if (power > guard) {
    // Attack 1800 into attack 1500 costs the target's player 300; into defense 1500 it costs
    // nothing.
    if (!defending) changeLp(targetPlace.player, guard - power);
    destroy(targetPlace, REASON_BATTLE);
  } else if (power < guard) {
    // Attack 1000 into defense 1500 costs the attacking player 500, but the attacker survives.
    changeLp(player, power - guard);
    if (!defending) destroy(attackerPlace, REASON_BATTLE);
  } else if (!defending && power > 0) {
    // Equal attacks destroy both monsters, unless both are 0.
    destroy(targetPlace, REASON_BATTLE);
    destroy(attackerPlace, REASON_BATTLE);
  }
}

}  // namespace cardduel::referee
