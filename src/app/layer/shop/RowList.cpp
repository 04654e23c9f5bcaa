/*
 * Builds both the row lists and the tab bars from one kind of table, whose cells keep their loaded
 * layout. makeRowList and makeTabBar differ in direction, layout, cell size, the step run on a new
 * cell and where the count comes from.
 */
#include "app/layer/shop/RowList.h"

#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kRowName = "row";
constexpr const char* kTabCell = "ui/MainScene/layout_gift_tabbar_item.csb";
constexpr eng::Size kTabCellSize{232, 132};

// A table over `holder` whose cells each hold one node of `layout`, loaded once per cell.
std::shared_ptr<TableView> layoutTable(eng::Node& holder, eng::ScrollDirection direction, eng::Size cellSize,
                                       std::string layout, RowCount count, CellMade made, RowFill fill) {
  auto list = TableView::create(holder.getContentSize());
  list->setDirection(direction);
  auto& table = list->table();
  table.registerCellSize([cellSize](int) { return cellSize; });
  table.registerCellNum(std::move(count));
  // The load function is stored in the table, so holding the list strongly here would keep it
  // alive for good.
  std::weak_ptr<TableView> weak = list;
  table.registerCellLoad([weak, layout = std::move(layout), made = std::move(made), fill = std::move(fill)](int index) {
    auto owner = weak.lock();
    // Null when no cell can be reused; a new one is then loaded and `made` runs on it once.
    auto cell = owner ? owner->dequeueCell() : nullptr;
    if (!cell) {
      cell = TableViewCell::create();
      auto look = eng::layout::load(layout);
      made(*look);
      cell->addChild(look);
    }
    // Runs for reused cells too, and relies on the layout being the cell's first child.
    fill(index, *cell->getChildren().front());
    return cell;
  });
  holder.addChild(list);
  return list;
}

}  // namespace

std::shared_ptr<TableView> makeRowList(eng::Node& holder, eng::Size rowSize, std::string rowLayout, RowCount count, RowFill fill) {
  return layoutTable(holder, eng::ScrollDirection::Vertical, rowSize, std::move(rowLayout), std::move(count),
                     [](eng::Node& row) { row.setName(kRowName); }, std::move(fill));
}

std::shared_ptr<TableView> makeTabBar(eng::Node& holder, int count, CellMade made, RowFill fill) {
  return layoutTable(holder, eng::ScrollDirection::Horizontal, kTabCellSize, kTabCell, [count] { return count; },
                     std::move(made), std::move(fill));
}

}  // namespace cardduel
