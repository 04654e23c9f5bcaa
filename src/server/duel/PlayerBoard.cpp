/*
 * Answers questions about one side of the field: its free zones, its card counts and the pile that
 * belongs to a location.
 */
#include "server/duel/PlayerBoard.h"

#include <utility>

namespace cardduel::referee {

namespace {

// The lowest empty index below count, or none. count can be less than N: szone has 6 places, but
// freeSpellZone passes 5 and so skips kFieldZone.
template <std::size_t N>
std::optional<int> firstFree(const std::array<std::optional<DuelCard>, N>& zone, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!zone[i]) return static_cast<int>(i);
  return std::nullopt;
}

template <std::size_t N>
int filled(const std::array<std::optional<DuelCard>, N>& zone) {
  int n = 0;
  for (const auto& slot : zone) n += slot.has_value();
  return n;
}

}  // namespace

int PlayerBoard::monsterCount() const { return filled(mzone); }

std::optional<int> PlayerBoard::freeMonsterZone() const { return firstFree(mzone, kMonsterZones); }

std::optional<int> PlayerBoard::freeSpellZone() const { return firstFree(szone, kSpellZones); }

int PlayerBoard::cardCount() const {
  // The field place counts too, since filled walks all of szone.
  return static_cast<int>(deck.size() + hand.size() + grave.size() + removed.size() + extra.size()) + filled(mzone) +
         filled(szone);
}

std::vector<DuelCard>* PlayerBoard::pile(int location) {
  // The const overload does the lookup; dropping const is allowed because the board isn't const
  // here.
  return const_cast<std::vector<DuelCard>*>(std::as_const(*this).pile(location));
}

const std::vector<DuelCard>* PlayerBoard::pile(int location) const {
  switch (location) {
    case LOCATION_DECK: return &deck;
    case LOCATION_HAND: return &hand;
    case LOCATION_GRAVE: return &grave;
    case LOCATION_REMOVED: return &removed;
    case LOCATION_EXTRA: return &extra;
    default: return nullptr;
  }
}

}  // namespace cardduel::referee
