#include "app/layer/shop/RowList.h"

#include "engine/ui/Layout.h"

namespace cardduel {

namespace {
constexpr const char* kRowName = "row";
}

std::shared_ptr<TableView> makeRowList(eng::Node& holder, eng::Size rowSize, std::string rowLayout, RowCount count, RowFill fill) {
  auto list = TableView::create(holder.getContentSize());
  list->setDirection(eng::ScrollDirection::Vertical);
  auto& table = list->table();
  table.registerCellSize([rowSize](int) { return rowSize; });
  table.registerCellNum(std::move(count));
  std::weak_ptr<TableView> weak = list;
  table.registerCellLoad([weak, rowLayout = std::move(rowLayout), fill = std::move(fill)](int index) {
    auto owner = weak.lock();
    auto cell = owner ? owner->dequeueCell() : nullptr;
    if (!cell) {
      cell = TableViewCell::create();
      auto row = eng::layout::load(rowLayout);
      row->setName(kRowName);
      cell->addChild(row);
    }
    fill(index, *cell->getChildByName(kRowName));
    return cell;
  });
  holder.addChild(list);
  return list;
}

}  // namespace cardduel
