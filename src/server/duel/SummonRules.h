// How many monsters a normal summon or set releases: none up to level 4, one for levels 5
// and 6, two from level 7.
#pragma once

#include "app/data/CardRecord.h"

namespace cardduel::referee {

inline constexpr int kOneTributeLevel = 5;
inline constexpr int kTwoTributeLevel = 7;

constexpr int tributesFor(int level) {
  if (level >= kTwoTributeLevel) return 2;
  return level >= kOneTributeLevel ? 1 : 0;
}

inline int tributesFor(const CardRecord& monster) { return tributesFor(monster.level); }

// Ritual and fusion monsters reach the field only through their own summons.
inline bool normalSummonable(const CardRecord& monster) {
  return monster.is(TYPE_MONSTER) && !monster.is(TYPE_RITUAL) && !monster.is(TYPE_FUSION);
}

}  // namespace cardduel::referee
