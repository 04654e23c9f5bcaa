// The cell-reusing list behind TableView: it asks the screen for the number of items, their
// sizes and their cells, shows only the cells in sight, and reuses the cells that leave the view
// for the items coming into it. It works on any scroll surface that reports its content's moves.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/scene/Node.h"

namespace cardduel {

// The scroll view's own direction numbers.
enum class TableViewDirection { none = 0, vertical = 1, horizontal = 2 };
enum class TableViewFillOrder { topToBottom = 1, bottomToTop = 2, leftToRight = 3, rightToLeft = 4 };
enum class TableViewFuncType { cellSize, cellNum, cellLoad, cellUnload, viewScroll };

// A cell shows the item of its 1-based index, or none (0) while it waits for reuse.
class TableViewCell : public eng::Node {
 public:
  static std::shared_ptr<TableViewCell> create() { return std::make_shared<TableViewCell>(); }
  void setIndex(int index) { index_ = index; }
  int getIndex() const { return index_; }
  void reset() { index_ = 0; }

 private:
  int index_ = 0;
};
using TableViewCellPtr = std::shared_ptr<TableViewCell>;

// What the cell table needs of the scroll view it lives on. Positions are the offset of the
// content's lower-left corner from the view's, from (view - content) up to (0, 0).
class ScrollSurface {
 public:
  virtual ~ScrollSurface() = default;
  virtual eng::Size viewSize() const = 0;
  virtual TableViewDirection scrollDirection() const = 0;
  virtual eng::Size contentExtent() const = 0;
  virtual void setContentExtent(eng::Size s) = 0;
  virtual eng::Vec2 contentPosition() const = 0;
  virtual void setContentPosition(eng::Vec2 p) = 0;
  virtual eng::Node* content() = 0;
};

class CellTable {
 public:
  using CellSize = std::function<eng::Size(int index)>;
  using CellNum = std::function<int()>;
  using CellLoad = std::function<TableViewCellPtr(int index)>;
  using CellUnload = std::function<void(int index)>;
  using ViewScroll = std::function<void()>;

  explicit CellTable(ScrollSurface& surface);

  void registerCellSize(CellSize fn) { cellSize_ = std::move(fn); }
  void registerCellNum(CellNum fn) { cellNum_ = std::move(fn); }
  void registerCellLoad(CellLoad fn) { cellLoad_ = std::move(fn); }
  void registerCellUnload(CellUnload fn) { cellUnload_ = std::move(fn); }
  void registerViewScroll(ViewScroll fn) { viewScroll_ = std::move(fn); }
  // The same by slot: registerFunc<TableViewFuncType::cellNum>(fn).
  template <TableViewFuncType Slot, class F>
  void registerFunc(F&& fn) {
    if constexpr (Slot == TableViewFuncType::cellSize) registerCellSize(std::forward<F>(fn));
    else if constexpr (Slot == TableViewFuncType::cellNum) registerCellNum(std::forward<F>(fn));
    else if constexpr (Slot == TableViewFuncType::cellLoad) registerCellLoad(std::forward<F>(fn));
    else if constexpr (Slot == TableViewFuncType::cellUnload) registerCellUnload(std::forward<F>(fn));
    else registerViewScroll(std::forward<F>(fn));
  }

  // The cell released last, off the free stack, or null.
  TableViewCellPtr dequeueCell();
  // The shown cell of that index, or null.
  TableViewCell* cellAtIndex(int index) const;

  void setFillOrder(TableViewFillOrder order);
  TableViewFillOrder fillOrder() const { return fillOrder_; }

  // Rebuild and go back to the start of the list.
  void reloadData();
  // Rebuild and keep the distance from the list's start edge (clamped).
  void reloadDataInPos();
  // Rebuild with the content at (0, 0): the end of a top-to-bottom list.
  void jumpToBottom();
  void updateCellAtIndex(int index);
  // After the screen's data gained or lost the item at `index`.
  void insertCellAtIndex(int index);
  void removeCellAtIndex(int index);

  // A scroll notice of the surface (codes below 4 say an edge was reached and are ignored).
  void onScrollNotice(int code);

  // The start of every cell along the scroll axis, and the total length last.
  const std::vector<float>& offsets() const { return cellsPos_; }
  std::vector<int> shownIndexes() const;
  size_t freeCount() const { return cellsFreed_.size(); }

  // The most rows a table holds: a count taken from a reply (listing slots, say) may be anything up
  // to INT_MAX, and every row costs an offset. No list of the game comes near the bound.
  static constexpr int kMostCells = 100000;

 private:
  int count() const { return cellNum_ ? std::clamp(cellNum_(), 0, kMostCells) : 0; }
  bool vertical() const { return direction_ == TableViewDirection::vertical; }
  void correctFillOrder();
  void computeOffsets();
  void applyExtent();
  void placeAtStart();
  eng::Vec2 slotOf(int index, eng::Size cellSize) const;
  std::optional<int> indexAtDistance(float d) const;
  float distanceFromStart(eng::Vec2 point) const;
  void visibilityPass();
  void moveOut(size_t shownPlace);
  void releaseAll();
  // After an insert or removal: new offsets and extent, the shown cells in their new slots.
  void reslotShown();

  ScrollSurface& surface_;
  CellSize cellSize_;
  CellNum cellNum_;
  CellLoad cellLoad_;
  CellUnload cellUnload_;
  ViewScroll viewScroll_;

  std::vector<float> cellsPos_;
  std::vector<TableViewCellPtr> cellsUsed_;
  std::set<int> cellsIndex_;
  std::vector<TableViewCellPtr> cellsFreed_;
  bool usedDirty_ = false;
  TableViewDirection direction_ = TableViewDirection::none;
  TableViewFillOrder fillOrder_ = TableViewFillOrder::topToBottom;
};

}  // namespace cardduel
