// The duel's numbered texts (desc.json): three sections, each from an integer code to a text.
//
// JSON form: {"!counter": {"code": text, ...}, "!system": {...}, "!victory": {...}}; codes are
// written as decimal keys.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cardduel {

inline constexpr std::string_view kCounterSection = "!counter";
inline constexpr std::string_view kSystemSection = "!system";
inline constexpr std::string_view kVictorySection = "!victory";

using TextSection = std::map<int, std::string>;

struct DuelTexts {
  std::map<std::string, TextSection, std::less<>> sections;

  const std::string* find(std::string_view section, int code) const {
    const auto group = sections.find(section);
    if (group == sections.end()) return nullptr;
    const auto text = group->second.find(code);
    return text == group->second.end() ? nullptr : &text->second;
  }
};

}  // namespace cardduel
