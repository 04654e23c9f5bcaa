/*
 * Converts bytes to Base64 text and back by way of a 24-bit group: three bytes on one side, four
 * 6-bit characters on the other. The decoder is strict and refuses the whole text at the first
 * fault, while empty input gives an empty result in both directions.
 */
#include "app/domain/deck/Base64.h"

#include <array>
#include <cstdint>

namespace cardduel {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> reverseAlphabet() {
  std::array<int, 256> table{};
  table.fill(kNotInAlphabet);
  // The cast matters because a plain char may be signed, and a negative index would fall outside
  // the table.
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

constexpr auto kReverse = reverseAlphabet();

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Missing bytes stay zero in the group and their characters become padding. "Ma" gives
    // 0x4D6100, whose 6-bit values 19, 22 and 4 write "TWE=".
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : kPad;
    out += left > 2 ? kAlphabet[group & 63] : kPad;
  }
  return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last two places of the final group. Anywhere else "=" falls
      // through to the table, which does not hold it, and is refused.
      if (c == kPad && last && k >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      const int value = kReverse[static_cast<unsigned char>(c)];
      // The padding test refuses a character after "=", as in "TW=E".
      if (value == kNotInAlphabet || padding > 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    out += static_cast<char>((group >> 16) & 0xFF);
    // One "=" leaves two bytes and two leave one: "TWE=" gives back "Ma".
    if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(group & 0xFF);
  }
  return out;
}

}  // namespace cardduel
