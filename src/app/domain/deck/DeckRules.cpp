#include "app/domain/deck/DeckRules.h"

#include <numeric>

namespace cardduel {

DeckPart partOfCard(const CardRecord& card) { return card.inExtraDeck() ? DeckPart::extra : DeckPart::main; }

int copiesIn(const DeckCards& part, int cardId) {
  int copies = 0;
  for (const auto& entry : part)
    if (entry.id == cardId) copies += entry.cnt;
  return copies;
}

int copiesIn(const DeckCards& part) {
  return std::accumulate(part.begin(), part.end(), 0, [](int sum, const DeckPartLine& entry) { return sum + entry.cnt; });
}

}  // namespace cardduel
