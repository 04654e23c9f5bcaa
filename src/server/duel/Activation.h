// One effect on its way to resolution: whose it is, the card it comes from and what it was
// aimed at when it was activated.
#pragma once

#include <vector>

#include "server/duel/Referee.h"

namespace cardduel::referee {

struct Referee::Activation {
  int player = 0;
  int sourceUid = kNoCard;
  const CardRecord* card = nullptr;
  const CardEffect* effect = nullptr;
  std::vector<int> targets;  // uids chosen or hit
  int attackerUid = kNoCard;
  int attribute = 0;  // the attribute named, when the effect names one
  bool negated = false;
};

// Whether a card passes the filter of an effect that aims at it or summons it.
inline bool filterPasses(const CardEffect& effect, const DuelCard& card) {
  return effect.filter.matches(card.record->race, card.record->attribute, card.record->level);
}

}  // namespace cardduel::referee
