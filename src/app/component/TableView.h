// The screens' virtual list: a scroll view that shows only the cells in sight and reuses those
// that leave it (the rules are CellTable's). The view hears its own scroll notices; register
// the screen's call-backs on `table()`. `attachTo` gives a scroll view of a layout the same
// machinery without making it a new node.
#pragma once

#include <memory>

#include "app/component/CellTable.h"
#include "engine/ui/ScrollView.h"

namespace cardduel {

// A cell table's view of an engine scroll view.
class ScrollViewSurface : public ScrollSurface {
 public:
  explicit ScrollViewSurface(eng::ScrollView& view) : view_(view) {}
  eng::Size viewSize() const override { return view_.getContentSize(); }
  TableViewDirection scrollDirection() const override;
  eng::Size contentExtent() const override { return view_.getInnerContainerSize(); }
  void setContentExtent(eng::Size s) override { view_.setInnerContainerSize(s); }
  eng::Vec2 contentPosition() const override { return view_.getInnerContainerPosition(); }
  void setContentPosition(eng::Vec2 p) override { view_.setInnerContainerPosition(p); }
  eng::Node* content() override { return view_.getInnerContainer(); }

 private:
  eng::ScrollView& view_;
};

// A scroll view that already exists, run as a cell table: it keeps its size, hears its notices
// before the view's own listener does, and stays a table for as long as this object lives. It
// offers what a table needs to show and refresh its rows; the chat's jump to the end and the
// one-row insert and removal stay with TableView.
class AttachedTable {
 public:
  explicit AttachedTable(eng::ScrollView& view);
  ~AttachedTable();
  AttachedTable(const AttachedTable&) = delete;
  AttachedTable& operator=(const AttachedTable&) = delete;

  template <TableViewFuncType Slot, class F>
  void registerFunc(F&& fn) {
    table_.registerFunc<Slot>(std::forward<F>(fn));
  }
  TableViewCellPtr dequeueCell() { return table_.dequeueCell(); }
  TableViewCell* cellAtIndex(int index) const { return table_.cellAtIndex(index); }
  void setFillOrder(TableViewFillOrder order) { table_.setFillOrder(order); }
  void reloadData() { table_.reloadData(); }
  void reloadDataInPos() { table_.reloadDataInPos(); }
  void updateCellAtIndex(int index) { table_.updateCellAtIndex(index); }
  std::vector<int> shownIndexes() const { return table_.shownIndexes(); }

 private:
  std::shared_ptr<eng::ScrollView> view_;
  ScrollViewSurface surface_;
  CellTable table_;
};

class TableView : public eng::ScrollView {
 public:
  explicit TableView(eng::Size size = {});
  static std::shared_ptr<TableView> create(eng::Size size = {});
  // Turns a scroll view (of a layout, say) into a table; anything else is a programming error.
  static std::unique_ptr<AttachedTable> attachTo(eng::Node* scrollView);

  CellTable& table() { return table_; }
  TableViewCellPtr dequeueCell() { return table_.dequeueCell(); }
  TableViewCell* cellAtIndex(int index) const { return table_.cellAtIndex(index); }
  void setFillOrder(TableViewFillOrder order) { table_.setFillOrder(order); }
  void reloadData() { table_.reloadData(); }
  void reloadDataInPos() { table_.reloadDataInPos(); }
  void jumpToBottom() { table_.jumpToBottom(); }
  void updateCellAtIndex(int index) { table_.updateCellAtIndex(index); }

 protected:
  void onScrollEvent(eng::ScrollEvent e) override { table_.onScrollNotice(static_cast<int>(e)); }

 private:
  ScrollViewSurface surface_;
  CellTable table_;
};

}  // namespace cardduel
