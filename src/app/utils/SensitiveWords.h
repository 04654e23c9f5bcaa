// The words players may not use in names, legion texts and chat, and the check against them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardduel {

// The word lists in the order they are consulted; an absent list ends the scan, and an empty
// entry ends its own list. Each entry is a search pattern (see WordPattern.h).
inline constexpr size_t kWordListSlots = 15;
using WordList = std::vector<std::string_view>;
using WordLists = std::array<std::optional<WordList>, kWordListSlots>;

const WordLists& sensitiveWordLists();

// Whether some entry occurs in `text`: case-sensitive, on the text as it stands.
bool isHaveSensitiveWord(std::string_view text);
bool isHaveSensitiveWord(std::string_view text, const WordLists& lists);

// `text` without white space at either end.
std::string trim(std::string_view text);

}  // namespace cardduel
