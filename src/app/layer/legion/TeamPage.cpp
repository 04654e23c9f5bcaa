#include "app/layer/legion/TeamPage.h"

#include "app/component/TableView.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

namespace cardduel {

std::shared_ptr<TableView> attachTable(eng::Node& holder, eng::Size viewSize, eng::Size cell, CellTable::CellNum count,
                                       CellTable::CellLoad load) {
  auto table = TableView::create(viewSize);
  table->setDirection(eng::ScrollDirection::Vertical);
  table->setFillOrder(TableViewFillOrder::topToBottom);
  holder.addChild(table);
  table->table().registerCellSize([cell](int) { return cell; });
  table->table().registerCellNum(std::move(count));
  table->table().registerCellLoad(std::move(load));
  return table;
}

void setLabel(eng::Node& under, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<eng::Text*>(under.findNode(name))) label->setString(text);
}

void setShown(eng::Node& under, std::string_view name, bool shown) {
  if (auto* node = under.findNode(name)) node->setVisible(shown);
}

TeamPage::TeamPage(std::string_view layout, eng::Node* content, eng::Node* opener)
    : Window(layout, Options{.modal = false, .dimOpacity = 0}), content_(content), world_(hubWorld()) {
  if (opener) opener_ = opener->shared_from_this();
  // The content area spans the window's layout, which already sits at the canvas origin.
  setPosition(eng::Vec2{} - eng::Director::get().canvas().layoutOrigin());
}

void TeamPage::back() {
  auto opener = opener_.lock();
  onExit();
  if (opener) opener->setVisible(true);
}

}  // namespace cardduel
