#include "app/layer/shop/LayoutRows.h"

#include "app/component/TableView.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kRowName = "row";

}  // namespace

LayoutRows::LayoutRows(eng::Node* holder, std::string rowLayout, eng::Size rowSize, Fill fill)
    : list_(TableView::create(holder->getContentSize())), rowLayout_(std::move(rowLayout)), fill_(std::move(fill)) {
  list_->setDirection(eng::ScrollDirection::Vertical);
  holder->addChild(list_);
  auto& table = list_->table();
  table.registerCellSize([rowSize](int) { return rowSize; });
  table.registerCellNum([this] { return count_; });
  table.registerCellLoad([this, rowSize](int index) {
    auto cell = list_->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    eng::Node* row = cell->getChildByName(kRowName);
    if (!row) {
      auto made = eng::layout::load(rowLayout_);
      made->setName(kRowName);
      const eng::Size own = made->getContentSize();
      made->setPosition({(rowSize.width - own.width) / 2, (rowSize.height - own.height) / 2});
      cell->addChild(made);
      row = made.get();
    }
    if (fill_) fill_(*row, index);
    return cell;
  });
}

void LayoutRows::reload(bool keepPosition) {
  if (keepPosition)
    list_->reloadDataInPos();
  else
    list_->reloadData();
}

void LayoutRows::setVisible(bool visible) { list_->setVisible(visible); }

}  // namespace cardduel
