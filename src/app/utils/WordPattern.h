// Search patterns of the sensitive-word lists: a small byte-wise pattern language (any byte '.',
// escapes and classes with '%', sets in brackets, the repeats * + - ?, anchors ^ and $,
// parentheses that only group). Not regular expressions: there is no alternation and a repeat
// applies to one single-byte item.
#pragma once

#include <optional>
#include <string_view>

namespace cardduel {

// The byte offset of the first place where `pattern` matches in `text`, or nothing. A malformed
// pattern (a trailing '%', an unclosed set) matches nowhere.
std::optional<size_t> findPattern(std::string_view text, std::string_view pattern);

// Whether the pattern is well formed.
bool isValidPattern(std::string_view pattern);

}  // namespace cardduel
