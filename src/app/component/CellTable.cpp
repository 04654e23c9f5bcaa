/*
 * Lays out a list by 1-based index and keeps cells only for the items in sight. Rebuilds measure
 * all items into cellsPos_, set the content's extent and position, and then let visibilityPass
 * swap cells between the shown list and the free stack. Scrolling runs that pass alone, on the
 * offsets already stored. Offsets must therefore match the screen's data before a cell is placed,
 * which is why inserts and removals re-measure first. cellsUsed_ and cellsIndex_ describe the same
 * shown cells and have to change together.
 */
#include "app/component/CellTable.h"

#include <algorithm>

namespace cardduel {

namespace {
// Scroll notices from this code on follow a movement of the content; those below report edges.
constexpr int kFirstMoveNotice = 4;
}  // namespace

// The surface is kept by reference and must outlive the table. The default loader set here reuses
// a freed cell, or creates one when the stack is empty.
CellTable::CellTable(ScrollSurface& surface) : surface_(surface) {
  cellLoad_ = [this](int) {
    TableViewCellPtr cell = dequeueCell();
    return cell ? cell : TableViewCell::create();
  };
  placeAtStart();
}

// A dequeued cell is hidden and has index 0, but reset() leaves its children alone, so a loader
// has to refill whatever the last item put there.
TableViewCellPtr CellTable::dequeueCell() {
  if (cellsFreed_.empty()) return nullptr;
  TableViewCellPtr cell = cellsFreed_.back();
  cellsFreed_.pop_back();
  return cell;
}

TableViewCell* CellTable::cellAtIndex(int index) const {
  for (const auto& cell : cellsUsed_)
    if (cell->getIndex() == index) return cell.get();
  return nullptr;
}

std::vector<int> CellTable::shownIndexes() const {
  std::vector<int> out;
  for (const auto& cell : cellsUsed_) out.push_back(cell->getIndex());
  std::sort(out.begin(), out.end());
  return out;
}

void CellTable::setFillOrder(TableViewFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  // With no cells shown there is nothing to rebuild; the new order takes effect at the next
  // reload.
  if (!cellsUsed_.empty()) reloadData();
}

// The order keeps its parity and follows the scroll view's direction: the first of a pair
// (top-to-bottom, left-to-right) or the second (bottom-to-top, right-to-left).
void CellTable::correctFillOrder() {
  const TableViewDirection d = surface_.scrollDirection();
  if (d != TableViewDirection::vertical && d != TableViewDirection::horizontal) return;
  const int parity = (static_cast<int>(fillOrder_) - 1) % 2;
  // For example rightToLeft (4) on a vertical view has parity 1 and becomes 1 + 1 + 0 = 2,
  // bottomToTop; topToBottom (1) on a horizontal view has parity 0 and becomes 3, leftToRight.
  fillOrder_ = static_cast<TableViewFillOrder>(parity + 1 + 2 * (static_cast<int>(d) - 1));
  // This also makes a following placeAtStart() return at once, which reloadDataInPos relies on and
  // reloadData undoes.
  direction_ = d;
}

// Stores one entry more than there are cells: heights 100, 50 and 80 give 0, 100, 150, 230. Cell i
// spans entries i-1 to i, so the last cell needs no special case.
void CellTable::computeOffsets() {
  cellsPos_.clear();
  const int n = count();
  if (n <= 0) return;
  const bool v = surface_.scrollDirection() == TableViewDirection::vertical;
  float total = 0;
  for (int i = 1; i <= n; ++i) {
    cellsPos_.push_back(total);
    const eng::Size s = cellSize_ ? cellSize_(i) : eng::Size{};
    total += v ? s.height : s.width;
  }
  cellsPos_.push_back(total);
}

void CellTable::applyExtent() {
  if (cellsPos_.empty()) return;
  const eng::Size view = surface_.viewSize();
  eng::Size content = surface_.contentExtent();
  // The content is never shorter than the view, so a short list still starts at its proper edge
  // and view minus content stays at or below zero.
  if (surface_.scrollDirection() == TableViewDirection::vertical) content.height = std::max(view.height, cellsPos_.back());
  else content.width = std::max(view.width, cellsPos_.back());
  surface_.setContentExtent(content);
}

void CellTable::placeAtStart() {
  const TableViewDirection d = surface_.scrollDirection();
  // direction_ remembers the direction last placed for, so the content jumps to the start only
  // after a change of direction or a reset to none.
  if (direction_ == d) return;
  const eng::Size view = surface_.viewSize();
  const eng::Size content = surface_.contentExtent();
  if (d == TableViewDirection::horizontal) {
    surface_.setContentPosition(
        {fillOrder_ == TableViewFillOrder::rightToLeft ? view.width - content.width : 0.f, 0.f});
  } else if (d == TableViewDirection::vertical) {
    surface_.setContentPosition(
        {0.f, fillOrder_ == TableViewFillOrder::topToBottom ? view.height - content.height : 0.f});
  }
  direction_ = d;
}

// Gives the lower-left corner of a cell; index must lie within the computed offsets. Content
// coordinates grow upwards while a top-to-bottom list grows downwards, so with content height 230
// a cell starting at 100 and 50 high sits at y = 230 - 100 - 50 = 80.
eng::Vec2 CellTable::slotOf(int index, eng::Size cellSize) const {
  const float start = cellsPos_[static_cast<size_t>(index - 1)];
  const eng::Size content = surface_.contentExtent();
  switch (fillOrder_) {
    case TableViewFillOrder::topToBottom: return {0, content.height - start - cellSize.height};
    case TableViewFillOrder::rightToLeft: return {content.width - start - cellSize.width, 0};
    default: return vertical() ? eng::Vec2{0, start} : eng::Vec2{start, 0};
  }
}

// Converts a content point to the measure used by cellsPos_, so one search serves all four fill
// orders.
float CellTable::distanceFromStart(eng::Vec2 point) const {
  const eng::Size content = surface_.contentExtent();
  switch (fillOrder_) {
    case TableViewFillOrder::topToBottom: return content.height - point.y;
    case TableViewFillOrder::rightToLeft: return content.width - point.x;
    default: return vertical() ? point.y : point.x;
  }
}

// Binary search over the starts; both ends inclusive, so a border may give either neighbour.
std::optional<int> CellTable::indexAtDistance(float d) const {
  int low = 1, high = static_cast<int>(cellsPos_.size()) - 1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const float from = cellsPos_[static_cast<size_t>(mid - 1)], to = cellsPos_[static_cast<size_t>(mid)];
    if (from <= d && d <= to) return mid;
    if (d < from) high = mid - 1;
    else low = mid + 1;
  }
  // A distance before the start gives the first cell. One past the end gives nothing, and
  // visibilityPass then takes the last index. With offsets 0, 100, 150, 230, a distance of 120
  // gives 2, -10 gives 1 and 300 gives nothing.
  if (low <= 1) return 1;
  return std::nullopt;
}

void CellTable::moveOut(size_t place) {
  // This copy keeps the cell alive across the erase. The cell stays a hidden child of the content,
  // so reusing it needs no new addChild.
  TableViewCellPtr cell = cellsUsed_[place];
  cellsUsed_.erase(cellsUsed_.begin() + static_cast<long>(place));
  cellsFreed_.push_back(cell);
  const int index = cell->getIndex();
  cellsIndex_.erase(index);
  usedDirty_ = true;
  // The index was read before reset() clears it, so the callback still learns which item left.
  if (cellUnload_) cellUnload_(index);
  cell->reset();
  cell->setVisible(false);
}

void CellTable::visibilityPass() {
  const int n = count();
  if (n <= 0) return;
  // The loops below look only at the front and back cells, which works only while the list is
  // sorted by index.
  if (usedDirty_) {
    std::sort(cellsUsed_.begin(), cellsUsed_.end(), [](const auto& a, const auto& b) { return a->getIndex() < b->getIndex(); });
    usedDirty_ = false;
  }
  const eng::Vec2 p = surface_.contentPosition();
  const eng::Size view = surface_.viewSize();
  // The negated content position gives the view's rectangle in content coordinates. With a view
  // height of 300, content height of 1000 and y = -700 it spans 700 to 1000; a top-to-bottom list
  // then covers distances 0 to 300, which is cells 1 to 3 at 100 each.
  const float left = -p.x, right = -p.x + view.width, bottom = -p.y, top = -p.y + view.height;
  eng::Vec2 leading, trailing;
  switch (fillOrder_) {
    case TableViewFillOrder::topToBottom: leading = {left, top}, trailing = {left, bottom}; break;
    case TableViewFillOrder::bottomToTop: leading = {left, bottom}, trailing = {left, top}; break;
    case TableViewFillOrder::leftToRight: leading = {left, bottom}, trailing = {right, bottom}; break;
    case TableViewFillOrder::rightToLeft: leading = {right, bottom}, trailing = {left, bottom}; break;
  }
  const int maxIdx = std::max(n, 1);
  const int start = indexAtDistance(distanceFromStart(leading)).value_or(maxIdx);
  const int end = indexAtDistance(distanceFromStart(trailing)).value_or(maxIdx);
  while (!cellsUsed_.empty() && cellsUsed_.front()->getIndex() < start) moveOut(0);
  while (!cellsUsed_.empty() && cellsUsed_.back()->getIndex() > end && cellsUsed_.back()->getIndex() <= maxIdx)
    moveOut(cellsUsed_.size() - 1);
  // Loading follows the two release loops, so the cells that just left are already on the free
  // stack for the loader to take.
  for (int i = start; i <= end; ++i)
    if (!cellsIndex_.count(i)) updateCellAtIndex(i);
}

void CellTable::updateCellAtIndex(int index) {
  const int n = count();
  if (index < 1 || n == 0 || index > n) return;
  for (size_t i = 0; i < cellsUsed_.size(); ++i) {
    if (cellsUsed_[i]->getIndex() == index) {
      // Freeing the shown cell first puts it on top of the stack, so the default loader hands the
      // same cell back for the refresh.
      moveOut(i);
      break;
    }
  }
  // The loader must return a cell, and should go by its argument: the cell's own index is set only
  // afterwards.
  TableViewCellPtr cell = cellLoad_(index);
  const eng::Size size = cellSize_ ? cellSize_(index) : eng::Size{};
  cell->setAnchorPoint({0, 0});
  cell->setPosition(slotOf(index, size));
  cell->setIndex(index);
  cell->setVisible(true);
  if (cell->getParent() != surface_.content()) surface_.content()->addChild(cell);
  cellsUsed_.push_back(cell);
  cellsIndex_.insert(index);
  usedDirty_ = true;
}

// Cells are freed from the back, so when the shown list is sorted the first one ends on top of the
// stack and is reused first.
void CellTable::releaseAll() {
  while (!cellsUsed_.empty()) {
    TableViewCellPtr cell = cellsUsed_.back();
    cellsUsed_.pop_back();
    if (cellUnload_) cellUnload_(cell->getIndex());
    cell->setVisible(false);
    cellsFreed_.push_back(cell);
    cell->reset();
  }
  cellsIndex_.clear();
  usedDirty_ = false;
}

void CellTable::reloadData() {
  correctFillOrder();
  // correctFillOrder has just stored the current direction; clearing it makes placeAtStart move
  // the content back to the start.
  direction_ = TableViewDirection::none;
  releaseAll();
  computeOffsets();
  applyExtent();
  placeAtStart();
  if (count() > 0) visibilityPass();
}

void CellTable::reloadDataInPos() {
  correctFillOrder();
  // Position and extent are read before applyExtent replaces the extent, as the shift below needs
  // both old values.
  const eng::Vec2 oldPos = surface_.contentPosition();
  const eng::Size oldSize = surface_.contentExtent();
  releaseAll();
  computeOffsets();
  applyExtent();
  placeAtStart();
  const eng::Size view = surface_.viewSize();
  const eng::Size size = surface_.contentExtent();
  // The inner min keeps the lower bound at or below 0, as std::clamp needs, even if the content is
  // smaller than the view.
  auto clampY = [&](float y) { return std::clamp(y, std::min(0.f, view.height - size.height), 0.f); };
  auto clampX = [&](float x) { return std::clamp(x, std::min(0.f, view.width - size.width), 0.f); };
  eng::Vec2 p = oldPos;
  switch (fillOrder_) {
    // The start edge is the top, so position plus height must stay constant. With a view of 300, y
    // = -500 and a height going from 1000 to 1200, y becomes -700 and the top is still 200 away.
    // Shrinking to 400 would give 100, which is clamped to 0.
    case TableViewFillOrder::topToBottom: p.y = clampY(oldPos.y + oldSize.height - size.height); break;
    case TableViewFillOrder::bottomToTop: p.y = clampY(oldPos.y); break;
    case TableViewFillOrder::rightToLeft: p.x = clampX(oldPos.x + oldSize.width - size.width); break;
    case TableViewFillOrder::leftToRight: p.x = clampX(oldPos.x); break;
  }
  surface_.setContentPosition(p);
  if (count() > 0) visibilityPass();
}

void CellTable::jumpToBottom() {
  correctFillOrder();
  releaseAll();
  computeOffsets();
  applyExtent();
  placeAtStart();
  // For bottom-to-top and left-to-right lists this same position is the start.
  surface_.setContentPosition({0, 0});
  if (count() > 0) visibilityPass();
}

// Shown cells keep their items: those after the change shift by one index and move to their
// new slots, and the view keeps its distance from the list's start edge.
void CellTable::insertCellAtIndex(int index) {
  if (index < 1 || count() == 0) return;
  // count() must already include the new item. With 3, 4, 5 shown, an insert at 4 renumbers them
  // 3, 5, 6 and leaves 4 free for the new cell.
  for (const auto& cell : cellsUsed_)
    if (cell->getIndex() >= index) cell->setIndex(cell->getIndex() + 1);
  reslotShown();
  updateCellAtIndex(index);
  visibilityPass();
}

void CellTable::removeCellAtIndex(int index) {
  // An empty count still goes on while cells are shown, so removing the last item also releases
  // its cell.
  if (index < 1 || (count() == 0 && cellsUsed_.empty())) return;
  for (size_t i = 0; i < cellsUsed_.size(); ++i) {
    if (cellsUsed_[i]->getIndex() == index) {
      // The removed cell must go before the renumbering: with 3, 4, 5 shown and 4 removed, 5
      // becomes 4 and would otherwise share that index.
      moveOut(i);
      break;
    }
  }
  for (const auto& cell : cellsUsed_)
    if (cell->getIndex() > index) cell->setIndex(cell->getIndex() - 1);
  reslotShown();
  visibilityPass();
}

void CellTable::reslotShown() {
  const eng::Vec2 oldPos = surface_.contentPosition();
  const eng::Size oldSize = surface_.contentExtent();
  computeOffsets();
  applyExtent();
  const eng::Size view = surface_.viewSize();
  const eng::Size size = surface_.contentExtent();
  // Only these two orders measure from the far edge, so only they need a shift when the extent
  // changes; the other two start at 0 and keep their position.
  if (fillOrder_ == TableViewFillOrder::topToBottom)
    surface_.setContentPosition(
        {oldPos.x, std::clamp(oldPos.y + oldSize.height - size.height, std::min(0.f, view.height - size.height), 0.f)});
  else if (fillOrder_ == TableViewFillOrder::rightToLeft)
    surface_.setContentPosition(
        {std::clamp(oldPos.x + oldSize.width - size.width, std::min(0.f, view.width - size.width), 0.f), oldPos.y});
  cellsIndex_.clear();
  const int n = count();
  // Cells numbered past the new count must leave before the loop below, because slotOf would read
  // beyond the offsets for them.
  std::erase_if(cellsUsed_, [&](const TableViewCellPtr& cell) {
    if (cell->getIndex() <= n) return false;
    cell->reset();
    cell->setVisible(false);
    cellsFreed_.push_back(cell);
    return true;
  });
  for (const auto& cell : cellsUsed_) {
    cellsIndex_.insert(cell->getIndex());
    cell->setPosition(slotOf(cell->getIndex(), cellSize_ ? cellSize_(cell->getIndex()) : eng::Size{}));
  }
  usedDirty_ = true;
}

void CellTable::onScrollNotice(int code) {
  if (code < kFirstMoveNotice) return;
  // Cells are brought up to date first, so the screen's scroll callback sees the ones now in
  // sight.
  visibilityPass();
  if (viewScroll_) viewScroll_();
}

}  // namespace cardduel
