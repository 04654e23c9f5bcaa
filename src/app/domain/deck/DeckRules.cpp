#include "app/domain/deck/DeckRules.h"

#include <algorithm>
#include <climits>

namespace cardduel {

namespace {
// Counts from the server may be any int: they add up in a wider type and end within an int.
int withinInt(long long sum) { return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)); }
}  // namespace

DeckPart partOfCard(const CardRecord& card) { return card.inExtraDeck() ? DeckPart::extra : DeckPart::main; }

int copiesIn(const DeckCards& part, int cardId) {
  long long copies = 0;
  for (const auto& entry : part)
    if (entry.id == cardId) copies += entry.cnt;
  return withinInt(copies);
}

int copiesIn(const DeckCards& part) {
  long long copies = 0;
  for (const auto& entry : part) copies += entry.cnt;
  return withinInt(copies);
}

}  // namespace cardduel
