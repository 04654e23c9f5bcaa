// Turns a duel description code into its text.
//
// A code below 10000 is a "!system" text, shown only from 0 to 2047. From 10000 on it is a
// card's prompt string: the card whose originalid is code / 16, string (code % 16) + 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cardduel {

inline constexpr std::string_view kNoDuelText = "请选择";
inline constexpr int kFirstCardTextCode = 10000;
inline constexpr int kSystemTextLimit = 2048;

constexpr int cardTextCode(int originalid, int stringIndex) { return originalid * 16 + stringIndex; }

// Uses the process-wide tables; a section names one of the three text sections.
std::string getDLXDesc(int code, std::optional<std::string_view> section = std::nullopt);

}  // namespace cardduel
