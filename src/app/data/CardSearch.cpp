/*
 * Trims search text and tests it against a card's pinyin and name as raw bytes; the trimmed view
 * points into the caller's buffer, which must outlive it.
 */
#include "app/data/CardSearch.h"

#include <fmt/format.h>

#include <cstdio>

namespace cardduel {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

}  // namespace

std::string_view trimSearchText(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// An id the tables lack never matches, while an empty text matches every card they hold.
bool cardMatches(const CardTables& tables, int cardId, std::string_view text) {
  const auto* card = tables.card(cardId);
  return card && (card->pinyinname.find(text) != std::string::npos || card->name.find(text) != std::string::npos);
}

void reportBlankSearch() { fmt::print(stderr, "搜索文字为空\n"); }

}  // namespace cardduel
