// One player's side of the duel: life points and every pile and zone of cards.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "server/duel/DuelCard.h"
#include "server/duel/Place.h"

namespace cardduel::referee {

inline constexpr int kStartLp = 8000;

struct PlayerBoard {
  int lp = kStartLp;
  std::vector<DuelCard> deck;  // the top card is the last one
  std::vector<DuelCard> hand;
  std::array<std::optional<DuelCard>, kMonsterZones> mzone;
  std::array<std::optional<DuelCard>, kSpellPlaces> szone;
  std::vector<DuelCard> grave;
  std::vector<DuelCard> removed;
  std::vector<DuelCard> extra;
  bool normalSummonUsed = false;

  int monsterCount() const;
  std::optional<int> freeMonsterZone() const;
  std::optional<int> freeSpellZone() const;
  int cardCount() const;

  // The ordered piles by location; null for the two zones.
  std::vector<DuelCard>* pile(int location);
  const std::vector<DuelCard>* pile(int location) const;
};

}  // namespace cardduel::referee
