// A vertical list of rows of one layout over a holder: each row node is loaded once and refilled
// whenever its cell is reused. The shop screens' tab bars are the same machinery laid across.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/component/TableView.h"

namespace cardduel {

using RowCount = std::function<int()>;
using RowFill = std::function<void(int row, eng::Node& rowNode)>;  // rows count from 1
using CellMade = std::function<void(eng::Node& look)>;

std::shared_ptr<TableView> makeRowList(eng::Node& holder, eng::Size rowSize, std::string rowLayout, RowCount count, RowFill fill);
// A horizontal bar of `count` cells of the shared tab layout at its own size, 232 x 132: `made`
// runs once on each new cell's look (what it keeps, such as a tap binding), `fill` whenever a
// cell shows the tab `index` (from 1), a reused cell included.
std::shared_ptr<TableView> makeTabBar(eng::Node& holder, int count, CellMade made, RowFill fill);

}  // namespace cardduel
