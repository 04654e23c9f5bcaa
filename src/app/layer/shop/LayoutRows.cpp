/*
 * Ties a row list to a stored count and fill function; setCount only stores the number, so call
 * reload after it.
 */
#include "app/layer/shop/LayoutRows.h"

#include "app/layer/shop/RowList.h"

namespace cardduel {

LayoutRows::LayoutRows(eng::Node* holder, std::string rowLayout, eng::Size rowSize, Fill fill)
    : rowLayout_(std::move(rowLayout)), fill_(std::move(fill)) {
  // Both callbacks hold `this`, so the object must stay at its address while the list lives.
  list_ = makeRowList(*holder, rowSize, rowLayout_, [this] { return count_; },
                      [this](int index, eng::Node& row) {
                        if (fill_) fill_(row, index);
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
