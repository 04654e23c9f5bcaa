// One card as the referee holds it during a duel: its catalogue record and what the duel
// has done to it since it reached its current place.
#pragma once

#include "app/data/CardRecord.h"

namespace cardduel::referee {

inline constexpr int kNoCard = -1;

struct DuelCard {
  int uid = kNoCard;  // unique within the duel, so that links survive moves
  const CardRecord* record = nullptr;
  int owner = 0;
  int position = POS_FACEDOWN_DEFENSE;
  int arrivedTurn = 0;  // the turn it reached its current place
  bool attacked = false;
  bool positionChanged = false;
  bool effectUsed = false;  // a monster's once-per-turn activation
  int atkBoost = 0;         // until the end of the turn
  int defBoost = 0;
  int equippedTo = kNoCard;  // an equip spell: the uid of the monster it boosts
  int turnsLeft = 0;         // a continuous card that leaves after so many own end phases
  int reason = 0;  // REASON_* bits of its last move

  int id() const { return record->id; }
  bool faceUp() const { return (position & POS_FACEUP) != 0; }
  bool is(int typeBits) const { return record->is(typeBits); }
  bool isMonster() const { return is(TYPE_MONSTER); }
  bool isTrap() const { return is(TYPE_TRAP); }

  // Back to a fresh state, as when a card changes place.
  void resetTurnState() {
    attacked = false;
    positionChanged = false;
    effectUsed = false;
    atkBoost = 0;
    defBoost = 0;
    equippedTo = kNoCard;
    turnsLeft = 0;
  }
};

}  // namespace cardduel::referee
