// What the screens' reusing lists share: a vertical table laid into a layout's
// holder, filled from the top, and a row layout kept by name in a cell so that
// a reused cell is only filled again. Also the two small writes every row
// makes: a named text and a named node's visibility.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/component/TableView.h"

namespace cardduel {

struct VerticalTable {
  std::optional<eng::Size> viewSize; // the holder's size when none is given
  std::optional<eng::Size>
      rowSize; // every row of this size; else the caller registers cellSize
  CellTable::CellNum count;
  CellTable::CellLoad load;
};

// The table, added to `holder` at its lower left corner.
std::shared_ptr<TableView> verticalTableIn(eng::Node &holder,
                                           VerticalTable rows);

// The cell's child called `name`, loaded from `layout` and added the first
// time.
eng::Node &rowLayoutIn(TableViewCell &cell, std::string_view layout,
                       std::string_view name);

// A text node or any node found under `under`, when there is one.
void setTextIn(eng::Node &under, std::string_view name,
               const std::string &text);
void setShownIn(eng::Node &under, std::string_view name, bool shown);
inline void setShown(eng::Node *node, bool shown) {
  if (node)
    node->setVisible(shown);
}

} // namespace cardduel
