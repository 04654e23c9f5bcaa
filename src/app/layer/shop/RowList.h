// A vertical list of rows of one layout over a holder: each row node is loaded once and refilled
// whenever its cell is reused.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/component/TableView.h"

namespace cardduel {

using RowCount = std::function<int()>;
using RowFill = std::function<void(int row, eng::Node& rowNode)>;  // rows count from 1

std::shared_ptr<TableView> makeRowList(eng::Node& holder, eng::Size rowSize, std::string rowLayout, RowCount count, RowFill fill);

}  // namespace cardduel
