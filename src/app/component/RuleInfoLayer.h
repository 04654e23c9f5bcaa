// A screen's help text: its title and numbered lines, which may carry rich-text markup.
#pragma once

#include <memory>

#include "app/utils/RuleInfo.h"
#include "app/utils/Window.h"

namespace eng {
class ListView;
}

namespace cardduel {

class RuleInfoLayer : public Window {
 public:
  explicit RuleInfoLayer(const RuleEntry& data);

 private:
  RuleEntry data_source_;
};

// Fills a list with a help entry: the title row, then one row per line; empty without an entry.
void fillRuleList(eng::ListView& list, const RuleEntry* entry);

// The rules pop-up on the running scene at z-order 100.
std::shared_ptr<RuleInfoLayer> showRuleInfo(const RuleEntry& data);

}  // namespace cardduel
