// UTF-8 decoding that never fails: bad bytes come out as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::utf8 {

std::u32string decode(std::string_view text);
std::string encode(char32_t cp);
std::string encode(const std::u32string& text);
// Characters, not bytes.
size_t length(std::string_view text);
bool isValid(std::string_view text);
// The first `count` characters.
std::string prefix(std::string_view text, size_t count);
// Drops the last character.
std::string dropLast(std::string_view text);

}  // namespace eng::utf8
