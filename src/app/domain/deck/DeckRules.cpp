/*
 * Sorts cards into deck parts and counts copies. A card spread over several lines is summed: {5,
 * 2} and {5, 1} make 3 copies of card 5.
 */
#include "app/domain/deck/DeckRules.h"

namespace cardduel {

DeckPart partOfCard(const CardRecord& card) { return card.inExtraDeck() ? DeckPart::extra : DeckPart::main; }

std::int64_t copiesIn(const DeckCards& part, int cardId) {
  std::int64_t copies = 0;
  for (const auto& entry : part)
    if (entry.id == cardId) copies += entry.cnt;
  return copies;
}

std::int64_t copiesIn(const DeckCards& part) {
  std::int64_t copies = 0;
  for (const auto& entry : part) copies += entry.cnt;
  return copies;
}

}  // namespace cardduel
