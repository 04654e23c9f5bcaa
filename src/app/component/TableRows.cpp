/*
 * Small helpers that screens call to set up a reusing list and to fill its rows.
 */
#include "app/component/TableRows.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"

namespace cardduel {

// Only registers the call-backs that were given and adds the table; reloading is left to the
// caller.
std::shared_ptr<TableView> verticalTableIn(eng::Node &holder,
                                           VerticalTable rows) {
  auto table =
      TableView::create(rows.viewSize.value_or(holder.getContentSize()));
  table->setDirection(eng::ScrollDirection::Vertical);
  table->setFillOrder(TableViewFillOrder::topToBottom);
  if (rows.rowSize)
    table->table().registerCellSize(
        [size = *rows.rowSize](int) { return size; });
  if (rows.count)
    table->table().registerCellNum(std::move(rows.count));
  if (rows.load)
    table->table().registerCellLoad(std::move(rows.load));
  holder.addChild(table);
  return table;
}

eng::Node &rowLayoutIn(TableViewCell &cell, std::string_view layout,
                       std::string_view name) {
  // A kept child is returned whatever `layout` says, so each layout used in one cell needs its own
  // name.
  if (auto *kept = cell.getChildByName(name))
    return *kept;
  auto row = eng::layout::load(layout);
  if (!row)
    throw std::runtime_error("a list row has no layout: " +
                             std::string(layout));
  // The name is what lets the next call find this row instead of loading another.
  row->setName(std::string(name));
  cell.addChild(row);
  return *row;
}

void setTextIn(eng::Node &under, std::string_view name,
               const std::string &text) {
  // A missing node, or one that is not a text, is silently skipped.
  if (auto *label = dynamic_cast<eng::Text *>(under.findNode(name)))
    label->setString(text);
}

void setShownIn(eng::Node &under, std::string_view name, bool shown) {
  if (auto *node = under.findNode(name))
    node->setVisible(shown);
}

} // namespace cardduel
