// A screen's help text: its title and numbered lines, which may carry rich-text markup.
#pragma once

#include <memory>

#include "app/utils/RuleInfo.h"
#include "app/utils/Window.h"

namespace cardduel {

class RuleInfoLayer : public Window {
 public:
  explicit RuleInfoLayer(const RuleEntry& data);

 private:
  void addRow(const std::string& text, float size, eng::Color4B colour, float wrap, float rowWidthLess, float gap);

  RuleEntry data_source_;
};

// The rules pop-up on the running scene at z-order 100.
std::shared_ptr<RuleInfoLayer> showRuleInfo(const RuleEntry& data);

}  // namespace cardduel
