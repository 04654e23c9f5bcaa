// The screens' virtual list: a scroll view that shows only the cells in sight and reuses those
// that leave it (the rules are CellTable's). The view hears its own scroll notices; register
// the screen's call-backs on `table()`.
#pragma once

#include <memory>

#include "app/component/CellTable.h"
#include "engine/ui/ScrollView.h"

namespace cardduel {

class TableView : public eng::ScrollView, private ScrollSurface {
 public:
  explicit TableView(eng::Size size = {});
  static std::shared_ptr<TableView> create(eng::Size size = {});

  CellTable& table() { return table_; }
  TableViewCellPtr dequeueCell() { return table_.dequeueCell(); }
  TableViewCell* cellAtIndex(int index) const { return table_.cellAtIndex(index); }
  void setFillOrder(TableViewFillOrder order) { table_.setFillOrder(order); }
  void reloadData() { table_.reloadData(); }
  void reloadDataInPos() { table_.reloadDataInPos(); }
  void jumpToBottom() { table_.jumpToBottom(); }
  void updateCellAtIndex(int index) { table_.updateCellAtIndex(index); }

 private:
  eng::Size viewSize() const override { return getContentSize(); }
  TableViewDirection scrollDirection() const override;
  eng::Size contentExtent() const override { return getInnerContainerSize(); }
  void setContentExtent(eng::Size s) override { setInnerContainerSize(s); }
  eng::Vec2 contentPosition() const override { return getInnerContainerPosition(); }
  void setContentPosition(eng::Vec2 p) override { setInnerContainerPosition(p); }
  eng::Node* content() override { return getInnerContainer(); }

  CellTable table_;
};

}  // namespace cardduel
