// The shop's row list (RowList.h) with the count it shows and its redraws kept together.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace cardduel {

class TableView;

class LayoutRows {
 public:
  // Fills the row node of the 1-based item `index`; a reused row comes back with its old content.
  using Fill = std::function<void(eng::Node& row, int index)>;

  LayoutRows(eng::Node* holder, std::string rowLayout, eng::Size rowSize, Fill fill);

  void setCount(int count) { count_ = count; }
  int count() const { return count_; }
  // Redraws from the top, or holding the scroll position.
  void reload(bool keepPosition);
  void setVisible(bool visible);
  TableView& view() { return *list_; }

 private:
  std::shared_ptr<TableView> list_;
  std::string rowLayout_;
  Fill fill_;
  int count_ = 0;
};

}  // namespace cardduel
