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

}  // namespace cardduel::referee
