/*
 * Helpers for filling layouts by name, where a missing node or one of the wrong type is skipped.
 */
#include "app/layer/social/SocialWidgets.h"

#include "app/component/TableView.h"
#include "engine/ui/Controls.h"

namespace cardduel {

void setTextIn(eng::Node& under, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<eng::Text*>(under.findNode(name))) label->setString(text);
}

void setShown(eng::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

std::shared_ptr<TableView> verticalListIn(eng::Node* holder, std::optional<eng::Size> rowSize) {
  auto list = TableView::create(holder->getContentSize());
  list->setDirection(eng::ScrollDirection::Vertical);
  list->setFillOrder(TableViewFillOrder::topToBottom);
  // Keeps its own copy of the size, because the callback outlives this call and its rowSize
  // parameter.
  if (rowSize) list->table().registerCellSize([size = *rowSize](int) { return size; });
  holder->addChild(list);
  return list;
}

}  // namespace cardduel
