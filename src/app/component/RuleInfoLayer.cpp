/*
 * Turns a help entry into rows of a list view, either in a pop-up window or in a list the caller
 * supplies. The pop-up keeps its own copy of the entry and fills its list while it is constructed;
 * showRuleInfo then adds it to the running scene, or returns null when there is none.
 */
#include "app/component/RuleInfoLayer.h"

#include "app/component/RichLabel.h"
#include "app/utils/Popups.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "layer_ruleinfo.csb";
constexpr const char* kFont = "fonts/msyh.ttc";
constexpr float kTitleSize = 38;
constexpr eng::Color4B kTitleColour{205, 195, 211, 255};
constexpr float kTitleGap = 30;
constexpr float kLineSize = 32;
constexpr eng::Color4B kLineColour{241, 231, 247, 255};
constexpr float kLineGap = 20;
constexpr float kLineIndent = 10;

}  // namespace

RuleInfoLayer::RuleInfoLayer(const RuleEntry& data) : Window(kLayout, Options{.modal = false}), data_source_(data) {
  eng::log("rules: {}", data_source_.title);
  onTap("btn_close", [this] { close(); });
  auto* list = find<eng::ListView>("list_view");
  list->setVisible(true);
  find("list_view_panel")->setVisible(true);
  fillRuleList(*list, &data_source_);
}

namespace {

// One row under the last: the label sits on the row's bottom, 10 units in.
void addRow(eng::ListView& list, const std::string& text, float size, eng::Color4B colour, float wrap,
            float rowWidthLess, float gap) {
  auto label = RichLabel::create({.fontName = kFont, .fontSize = size, .fontColor = colour, .maxWidth = wrap});
  label->setString(text);
  // Measured only after the text is set, because the row's height follows the wrapped label: a
  // line measuring 96 high gets a row of 96 + 20 = 116.
  const eng::Size s = label->getSize();
  auto row = eng::Node::create();
  row->setContentSize({s.width - rowWidthLess, s.height + gap});
  label->setPosition({kLineIndent, s.height});
  row->addChild(label);
  list.pushBackItem(row);
}

}  // namespace

void fillRuleList(eng::ListView& list, const RuleEntry* entry) {
  // Cleared before the null check, so a missing entry empties the list and a second fill replaces
  // the rows.
  list.removeAllItems();
  if (!entry) return;
  const float width = list.getContentSize().width;
  addRow(list, entry->title, kTitleSize, kTitleColour, width, 0, kTitleGap);
  // Lines start 10 units in, so they wrap 10 units earlier: at 590 in a list 600 wide.
  for (const std::string& line : entry->detail)
    addRow(list, line, kLineSize, kLineColour, width - kLineIndent, kLineIndent, kLineGap);
}

std::shared_ptr<RuleInfoLayer> showRuleInfo(const RuleEntry& data) {
  eng::Scene* scene = eng::Director::get().runningScene();
  if (!scene) return nullptr;
  auto layer = std::make_shared<RuleInfoLayer>(data);
  scene->addChild(layer, tbZIndex);
  return layer;
}

}  // namespace cardduel
