#include "app/component/TableView.h"

namespace cardduel {

TableView::TableView(eng::Size size) : table_(*this) {
  eng::ScrollView::setContentSize(size);
  setBounceEnabled(true);
  addEventListener([this](eng::ScrollView*, eng::ScrollEvent e) { table_.onScrollNotice(static_cast<int>(e)); });
}

std::shared_ptr<TableView> TableView::create(eng::Size size) { return std::make_shared<TableView>(size); }

TableViewDirection TableView::scrollDirection() const {
  switch (getDirection()) {
    case eng::ScrollDirection::Vertical: return TableViewDirection::vertical;
    case eng::ScrollDirection::Horizontal: return TableViewDirection::horizontal;
    default: return TableViewDirection::none;
  }
}

}  // namespace cardduel
