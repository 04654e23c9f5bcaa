// Where a card is: the side, the location and the place within it (from 0, as on the wire).
#pragma once

#include "app/data/CardConstants.h"

namespace cardduel::referee {

inline constexpr int kMonsterZones = 5;
inline constexpr int kSpellZones = 5;
inline constexpr int kFieldZone = 5;  // the sixth spell and trap place
inline constexpr int kSpellPlaces = kSpellZones + 1;

struct Place {
  int player = 0;
  int location = 0;
  int seq = 0;

  bool operator==(const Place&) const = default;
  bool onField() const { return location == LOCATION_MZONE || location == LOCATION_SZONE; }
};

}  // namespace cardduel::referee
