/*
 * Chooses the sound and the card animation for a move, a position change, a summon or an attack,
 * and returns the choice without playing it. An activation is recognised in two ways, a hand card
 * arriving face-up in the spell zone or a face-down card there turning face-up, and both end in
 * activated. Animations must pass isEffectCard and then the options' own test that the card has
 * one; sounds need neither.
 */
#include "app/battle/SFX.h"

#include <algorithm>

#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"
#include "duel/duel.pb.h"

namespace cardduel::SFX {

namespace {

constexpr int kLastZoneSeq = 6;  // the five spell and trap zones and the field zone
constexpr int kLastSpellZoneSeq = 5;

bool ownTurnPhase(int phase) {
  return phase == PHASE_MAIN1 || phase == PHASE_BATTLE_START || phase == PHASE_BATTLE || phase == PHASE_MAIN2 ||
         phase == PHASE_END;
}

bool rivalBound(const Options& options, int cardid) {
  return std::find(options.rivalBound.begin(), options.rivalBound.end(), cardid) != options.rivalBound.end();
}

std::optional<std::string> activationSound(const Options& options, int cardid) {
  // With no cardType function the type is 0, so neither bit matches and the activation stays
  // silent.
  const int type = options.cardType ? options.cardType(cardid) : 0;
  if ((type & TYPE_SPELL) != 0) return "usemofa.ogg";
  if ((type & TYPE_TRAP) != 0) return "usexianjing.ogg";
  return std::nullopt;
}

Activation activated(const Options& options, int playerid, const DuelCard& card, int cardid) {
  Activation result;
  // The sound follows the id in the board's record, the animation the id in the message.
  result.sound = activationSound(options, card.id);
  const bool animated = isEffectCard(options, playerid, cardid, kOtherKind) && options.hasAnimation &&
                        options.hasAnimation(cardid, false);
  if (animated) result.animationOf = cardid;
  return result;
}

}  // namespace

bool isEffectCard(const Options& options, int playerid, int cardid, int kind) {
  if (!options.effectsOn) return false;
  const bool own = options.ownBound && options.ownBound(cardid);
  // A summon is judged by the phase and not by playerid: in the phases of ownTurnPhase the local
  // player's bindings count, in others the rival's. In PHASE_MAIN1, a card that only the rival has
  // bound gives false.
  if (kind == kSummonKind) return ownTurnPhase(options.curPhase) ? own : rivalBound(options, cardid);
  if (playerid == options.playerid) return own;
  if (playerid == options.enemyid) return rivalBound(options, cardid);
  return false;
}

Activation onMove(const DataFrame& frame, const dlxduel_pb::RspSTOCMoveCardPB& move, const Options& options) {
  if (move.locationfrom() == LOCATION_HAND && move.locationto() == LOCATION_SZONE) {
    CardRef card = frame.getCard(move.idto(), LOCATION_SZONE, move.seqto());
    // A card set face-down fails the position test and brings nothing here; its turn comes in
    // onPosChange, when it is flipped.
    if (card && card->seq <= kLastZoneSeq && card->position == POS_FACEUP)
      return activated(options, move.idto(), *card, move.cardid());
    return {};
  }
  Activation result;
  if (move.locationto() == LOCATION_GRAVE) {
    result.sound = "tomudi.ogg";
  } else if (move.locationto() == LOCATION_REMOVED) {
    result.sound = "toyikongjian.ogg";
  }
  return result;
}

Activation onPosChange(const DataFrame& frame, const dlxduel_pb::RspSTOCPosChangePB& change, const Options& options) {
  // Places up to 5 count here, whereas onMove also takes the field zone at 6.
  if (change.location() != LOCATION_SZONE || change.seq() > kLastSpellZoneSeq || change.newpos() != POS_FACEUP ||
      change.oldpos() != POS_FACEDOWN)
    return {};
  CardRef card = frame.getCard(change.controller(), LOCATION_SZONE, change.seq());
  if (!card) return {};
  return activated(options, change.controller(), *card, change.cardid());
}

std::optional<int> summonAnimation(const Options& options, int controller, int cardid) {
  if (isEffectCard(options, controller, cardid, kSummonKind) && options.hasAnimation && options.hasAnimation(cardid, true))
    return cardid;
  return std::nullopt;
}

std::optional<int> attackSlideIn(const Options& options, int attacker, int cardid) {
  if (isEffectCard(options, attacker, cardid, kOtherKind) && options.hasSlideIn && options.hasSlideIn(cardid))
    return cardid;
  return std::nullopt;
}

}  // namespace cardduel::SFX
