// The help texts of the screens, keyed by the screen's class name. A screen shows its help
// button only when it has an entry here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cardduel {

struct RuleEntry {
  std::string title;                // shown in square brackets
  std::vector<std::string> detail;  // numbered lines; they may carry rich-text markup
};

// The entry of a screen, or null when it has none.
const RuleEntry* ruleInfo(std::string_view screenClass);
// The entries of a screen whose help comes in parts, or null.
const std::vector<RuleEntry>* ruleInfoList(std::string_view screenClass);
// The draw shop's entry of one pool (1 gold draw, 2 standard pack, 3 theme pack, 4 theme box).
const RuleEntry* drawPoolRule(int poolTag);

}  // namespace cardduel
