// The card search of the catalogue and the deck editor: filters a list by name or pinyin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/CardTables.h"

namespace cardduel {

// The search text with white space removed from both ends.
std::string_view trimSearchText(std::string_view text);

// Whether the card's name or pinyin holds the text, byte for byte and case-sensitive.
bool cardMatches(const CardTables& tables, int cardId, std::string_view text);

// The entries (anything with an `id` card id) whose card matches, in their order. A blank
// text gives the list as it is.
template <class Entry>
std::vector<Entry> searchCards(const std::vector<Entry>& cards, std::string_view searchStr,
                               const CardTables& tables = cardTables());

void reportBlankSearch();

template <class Entry>
std::vector<Entry> searchCards(const std::vector<Entry>& cards, std::string_view searchStr, const CardTables& tables) {
  const auto text = trimSearchText(searchStr);
  if (text.empty()) {
    reportBlankSearch();
    return cards;
  }
  std::vector<Entry> found;
  for (const auto& entry : cards)
    if (cardMatches(tables, entry.id, text)) found.push_back(entry);
  return found;
}

}  // namespace cardduel
