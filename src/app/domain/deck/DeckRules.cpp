#include "app/domain/deck/DeckRules.h"

#include <algorithm>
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
  return std::accumulate(part.begin(), part.end(), 0, [](int sum, const DeckCard& entry) { return sum + entry.cnt; });
}

int copyLimit(const CardEntry& card) { return card.limitCnt.value_or(kMostCopiesOfACard); }

bool checkRestrictedCard(const CardEntry& card, int cardCnt, const DeckCards& part, const RestrictedGroups& groups) {
  const int limit = copyLimit(card);
  if (cardCnt + copiesIn(part, card.id) > limit) return false;
  const auto group = std::ranges::find_if(groups, [&](const auto& ids) { return std::ranges::count(ids, card.id) > 0; });
  if (group == groups.end()) return true;
  int together = 0;
  for (int member : *group) together += copiesIn(part, member);
  return cardCnt + together <= limit;
}

bool deckHouseIsLimit(const std::vector<HouseRow>& rows, int capacity) {
  int largest = 0;
  for (const auto& row : rows) largest = std::max(largest, row.num);
  return capacity == largest + 1;
}

std::optional<int> expansionPrice(const std::vector<HouseRow>& rows, int capacity) {
  const auto row = std::ranges::find(rows, capacity, &HouseRow::num);
  if (row == rows.end()) return std::nullopt;
  return row->price;
}

}  // namespace cardduel
