/*
 * Connects a CellTable to an engine scroll view, either one built as a TableView or an existing
 * one wrapped by AttachedTable.
 */
#include "app/component/TableView.h"

#include <stdexcept>

namespace cardduel {

TableViewDirection ScrollViewSurface::scrollDirection() const {
  switch (view_.getDirection()) {
    case eng::ScrollDirection::Vertical: return TableViewDirection::vertical;
    case eng::ScrollDirection::Horizontal: return TableViewDirection::horizontal;
    default: return TableViewDirection::none;
  }
}

// The view must already be owned by a shared_ptr, or shared_from_this throws. Holding it keeps the
// surface's reference valid.
AttachedTable::AttachedTable(eng::ScrollView& view)
    : view_(std::static_pointer_cast<eng::ScrollView>(view.shared_from_this())), surface_(view), table_(surface_) {
  view.setNoticeWatcher([this](eng::ScrollView*, eng::ScrollEvent e) { table_.onScrollNotice(static_cast<int>(e)); });
}

// The watcher captures this object, so it is cleared before the table goes.
AttachedTable::~AttachedTable() { view_->setNoticeWatcher({}); }

TableView::TableView(eng::Size size) : surface_(*this), table_(surface_) {
  eng::ScrollView::setContentSize(size);
  setBounceEnabled(true);
}

std::shared_ptr<TableView> TableView::create(eng::Size size) { return std::make_shared<TableView>(size); }

std::unique_ptr<AttachedTable> TableView::attachTo(eng::Node* scrollView) {
  auto* view = dynamic_cast<eng::ScrollView*>(scrollView);
  // A null node ends here too, since the cast of null yields null.
  if (!view) throw std::logic_error("only a scroll view can become a table view");
  return std::make_unique<AttachedTable>(*view);
}

}  // namespace cardduel
