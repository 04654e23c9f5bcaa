/*
 * Walks UTF-8 text one character at a time through next, which decoding, counting, cutting and
 * checking share. Since next moves on by at least one byte per call, these loops end on any input.
 * encode goes the other way, from code points to bytes.
 */
#include "engine/core/Utf8.h"

namespace eng::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at `i`, advancing it; malformed input yields U+FFFD and one byte.
char32_t next(std::string_view s, size_t& i) {
  // The caller must keep i below s.size().
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return ++i, b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
  else return ++i, kReplacement;
  // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text is
  // rejected before it is read.
  if (i + static_cast<size_t>(extra) >= s.size()) return ++i, kReplacement;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return ++i, kReplacement;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF: C0 80 decodes to 0, below the
  // 0x80 that two bytes must reach.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ++i, kReplacement;
  i += static_cast<size_t>(extra) + 1;
  return cp;
}
}  // namespace

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(next(text, i));
  return out;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
std::string encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) out += encode(c);
  return out;
}

size_t length(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) next(text, i);
  return n;
}

bool isValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t c = next(text, i);
    // A genuine U+FFFD in the text takes three bytes, while malformed input moves on by one, which
    // tells them apart.
    if (c == kReplacement && !(i - at == 3 && text.substr(at, 3) == "\xEF\xBF\xBD")) return false;
  }
  return true;
}

// Cuts only between characters; a count beyond the end gives the whole text.
std::string prefix(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) next(text, i);
  return std::string(text.substr(0, i));
}

std::string dropLast(std::string_view text) {
  size_t i = 0, last = 0;
  while (i < text.size()) {
    // Ends as the start of the final character; for empty text it stays 0 and the result is empty.
    last = i;
    next(text, i);
  }
  return std::string(text.substr(0, last));
}

}  // namespace eng::utf8
