/*
 * Picks the text for a description code from the system texts, a named section or a card's prompt
 * strings, falling back to kNoDuelText.
 */
#include "app/data/DuelText.h"

#include "app/data/CardTables.h"

namespace cardduel {
namespace {

constexpr int kStringIndexBits = 4;
constexpr int kStringIndexMask = 0xF;

}  // namespace

std::string CardTables::describe(int code, std::optional<std::string_view> section) const {
  const bool system = section ? *section == kSystemSection : code < kFirstCardTextCode;
  if (system) {
    const auto* text = code >= 0 && code < kSystemTextLimit ? texts_.find(kSystemSection, code) : nullptr;
    return std::string(text ? *text : kNoDuelText);
  }
  if (section) {
    const auto* text = texts_.find(*section, code);
    return std::string(text ? *text : kNoDuelText);
  }
  // Code 160035 splits into originalid 10002 and index 3, which is str4. The mask limits the index
  // to 0 to 15, so it always fits the 16 strings.
  const auto* card = cardByOriginalId(code >> kStringIndexBits);
  if (!card) return std::string(kNoDuelText);
  const auto& text = card->str[code & kStringIndexMask];
  return text ? *text : std::string(kNoDuelText);
}

std::string getDLXDesc(int code, std::optional<std::string_view> section) {
  return cardTables().describe(code, section);
}

}  // namespace cardduel
