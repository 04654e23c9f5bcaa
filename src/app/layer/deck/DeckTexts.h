// The text rules of the deck screens: deck names and search texts.
#pragma once

#include <string_view>

namespace cardduel {

inline constexpr std::size_t kDeckNameLength = 8;
inline constexpr std::size_t kSearchTextLength = 12;

// One to eight characters with no white space, ASCII punctuation or control character.
bool validDeckName(std::string_view name);
// Empty (which clears a search), or one to twelve characters under the same rule.
bool validSearchText(std::string_view text);

}  // namespace cardduel
