/*
 * Lays out items in a single column or row inside the scroll view's inner container. `items_`
 * holds the list order, while the inner container holds the same nodes as children, possibly in
 * another order. Changes only set `dirty_`; `doLayout` runs later, before drawing or a position
 * query. Because laid-out items are sorted along the list, drawing and hit tests can use the
 * binary search in `firstReaching`. A keeper can lock the row operations, which then throw unless
 * a KeeperAccess is alive.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {
// The space an item takes includes its own scale: 100 by 40 at scale 0.5 counts as 50 by 20.
// Rotation is not considered.
Size scaledSize(const Node& n) {
  const Size s = n.getContentSize();
  return {s.width * n.getScaleX(), s.height * n.getScaleY()};
}
}  // namespace

ListView::ListView() { setDirection(ScrollDirection::Vertical); }

std::shared_ptr<ListView> ListView::create(Size viewSize) {
  auto v = std::make_shared<ListView>();
  v->setContentSize(viewSize);
  return v;
}

void ListView::setDirection(ScrollDirection d) {
  // A list runs one way only.
  if (d == ScrollDirection::Both) d = ScrollDirection::Vertical;
  ScrollView::setDirection(d);
  // These comparisons rely on the order of ListGravity: values up to CenterHorizontal belong to
  // columns, later ones to rows. A gravity of the wrong group becomes the centre of the right one,
  // so Left turns into CenterVertical for a row.
  if (d == ScrollDirection::Horizontal && gravity_ <= ListGravity::CenterHorizontal)
    gravity_ = ListGravity::CenterVertical;
  if (d != ScrollDirection::Horizontal && gravity_ > ListGravity::CenterHorizontal)
    gravity_ = ListGravity::CenterHorizontal;
  dirty_ = true;
}

void ListView::setItemsMargin(float gap) {
  // A negative gap would let items overlap and upset the ordering that `firstReaching` searches
  // by.
  gap_ = std::max(0.f, gap);
  dirty_ = true;
}

void ListView::setGravity(ListGravity g) {
  gravity_ = g;
  dirty_ = true;
}

void ListView::setContentSize(Size s) {
  ScrollView::setContentSize(s);
  dirty_ = true;
}

void ListView::keepRows(const void* keeper, std::string refusal) {
  keeper_ = keeper;
  refusal_ = keeper ? std::move(refusal) : std::string();
}

// The check comes before the increment, so a refused access leaves the count untouched. Accesses
// may nest, since each adds one and its destructor takes one away; the list must outlive them.
ListView::KeeperAccess::KeeperAccess(const ListView& list, const void* keeper) : list_(list) {
  if (!keeper || keeper != list.keeper_) throw std::logic_error("row access by one that does not keep the rows");
  ++list_.keeperInside_;
}

// Passes when there is no keeper or at least one KeeperAccess is alive.
void ListView::checkRowAccess() const {
  if (keeper_ && keeperInside_ == 0) throw std::logic_error(refusal_);
}

void ListView::pushBackItem(const Ptr& item) {
  checkRowAccess();
  insertItemNow(item, items_.size());
}

void ListView::insertItem(const Ptr& item, size_t index) {
  checkRowAccess();
  insertItemNow(item, index);
}

// The unguarded insertion behind the public calls, which check access first. A null item is
// ignored and an index past the end appends.
void ListView::insertItemNow(const Ptr& item, size_t index) {
  if (!item) return;
  if (item->getParent()) item->removeFromParent();
  index = std::min(index, items_.size());
  // The hook runs before the item joins the list, so a page already has its size when it is laid
  // out.
  prepareItem(*item);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
  // The child goes to the end of the inner container whatever `index` was, which is why the two
  // orders can differ.
  inner_->addChild(item);
  dirty_ = true;
}

void ListView::pushBackDefaultItem() {
  checkRowAccess();
  // Each default item is a fresh clone; without a model nothing is added.
  if (model_) insertItemNow(model_->clone(), items_.size());
}

void ListView::insertDefaultItem(size_t index) {
  checkRowAccess();
  if (model_) insertItemNow(model_->clone(), index);
}

void ListView::removeItem(size_t index) {
  checkRowAccess();
  removeItemNow(index);
}

void ListView::removeItemNow(size_t index) {
  if (index >= items_.size()) return;
  // This copy keeps the node alive after the erase, until it has left its parent.
  Ptr item = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  item->removeFromParent();
  dirty_ = true;
}

void ListView::removeLastItem() {
  checkRowAccess();
  if (!items_.empty()) removeItemNow(items_.size() - 1);
}

void ListView::removeAllItems() {
  checkRowAccess();
  // The list is emptied before the nodes are detached, and `clear` is needed because a moved-from
  // vector has no guaranteed content.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) item->removeFromParent();
  dirty_ = true;
}

std::optional<size_t> ListView::getIndex(const Node* item) const {
  checkRowAccess();
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return i;
  return std::nullopt;
}

// Sums the scaled lengths and gaps, sizes the inner container, then places the items one by one.
// Three items 40 high with gap 10 need 3 * 40 + 2 * 10 = 140.
void ListView::doLayout() {
  dirty_ = false;
  const Size view = getContentSize();
  float length = 0;
  for (const Ptr& item : items_) length += vertical() ? scaledSize(*item).height : scaledSize(*item).width;
  if (items_.size() > 1) length += gap_ * static_cast<float>(items_.size() - 1);
  setInnerContainerSize(vertical() ? Size{view.width, length} : Size{length, view.height});
  const Size inner = getInnerContainerSize();
  // Starts from the container's actual height, not the summed length. In a container 200 high,
  // those three items get lower edges at 160, 110 and 60.
  float along = vertical() ? inner.height : 0;  // the column fills from the top, the row from the left
  for (const Ptr& item : items_) {
    const Size s = scaledSize(*item);
    const Vec2 a = item->getAnchorPoint();
    Vec2 corner;  // the item's lower-left corner
    if (vertical()) {
      along -= s.height;
      // A gravity meant for the other direction matches neither test and centres the item.
      const float x = gravity_ == ListGravity::Left    ? 0
                      : gravity_ == ListGravity::Right ? inner.width - s.width
                                                       : (inner.width - s.width) / 2;
      corner = {x, along};
      along -= gap_;
    } else {
      const float y = gravity_ == ListGravity::Bottom ? 0
                      : gravity_ == ListGravity::Top  ? inner.height - s.height
                                                      : (inner.height - s.height) / 2;
      corner = {along, y};
      along += s.width + gap_;
    }
    // A position refers to the anchor, so the anchor's share of the size is added: a 100 by 40
    // item with a centred anchor and its corner at (0, 160) is placed at (50, 180).
    item->setPosition(corner + Vec2{a.x * s.width, a.y * s.height});
  }
}

// Gives the inner container position that brings the item's anchor point to the wanted point of
// the view. With a view 200 high and both anchors at the top, an item whose top is at 500 needs y
// = 200 - 500 = -300, before clamping to the ends.
std::optional<Vec2> ListView::positionForItem(size_t index, Vec2 inView, Vec2 itemAnchor) {
  if (dirty_) doLayout();
  if (index >= items_.size()) return std::nullopt;
  const Rect box = items_[index]->getBoundingBox();
  const Size view = getContentSize();
  const Vec2 point{box.x + box.w * itemAnchor.x, box.y + box.h * itemAnchor.y};
  const Vec2 target{view.width * inView.x, view.height * inView.y};
  return clampPosition(target - point);
}

void ListView::jumpToItem(size_t index, Vec2 inView, Vec2 itemAnchor) {
  if (auto p = positionForItem(index, inView, itemAnchor)) setInnerContainerPosition(*p);
}

void ListView::scrollToItem(size_t index, float seconds, Vec2 inView, Vec2 itemAnchor) {
  if (auto p = positionForItem(index, inView, itemAnchor)) scrollTo(*p, seconds);
}

// Binary search that needs a current layout, so callers lay out first. With lower edges 160, 110
// and 60 and p.y = 100, it skips the second item (110 > 100) and returns index 2. Returns the item
// count when every item lies before the point.
size_t ListView::firstReaching(Vec2 p) const {
  size_t lo = 0, hi = items_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const Rect b = items_[mid]->getBoundingBox();
    const bool before = vertical() ? b.y > p.y : b.right() < p.x;
    if (before) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

Node* ListView::getItemAt(Vec2 world) {
  if (dirty_) doLayout();
  // An item may reach beyond the view; a point out there must not hit it.
  if (!hitTest(world)) return nullptr;
  const Vec2 p = inner_->convertToNodeSpace(world);
  const size_t i = firstReaching(p);
  if (i >= items_.size()) return nullptr;
  Node* item = items_[i].get();
  // In a gap the search yields the next item, whose box does not contain the point, so the result
  // is null.
  return item->getBoundingBox().contains(p) ? item : nullptr;
}

void ListView::visitContent(Renderer& r, const DrawState& content, const Rect& shown) {
  // Nodes added to the inner container by hand may lie anywhere: look at every child then.
  if (inner_->getChildrenCount() != items_.size()) return ScrollView::visitContent(r, content, shown);
  const Vec2 leading = vertical() ? Vec2{shown.x, shown.top()} : Vec2{shown.x, shown.y};
  for (size_t i = firstReaching(leading); i < items_.size(); ++i) {
    const Rect b = items_[i]->getBoundingBox();
    // Items are sorted, so the first one wholly past the shown area ends the loop.
    if (vertical() ? b.top() < shown.y : b.x > shown.right()) break;
    items_[i]->visit(r, content);
  }
}

void ListView::visit(Renderer& r, const DrawState& parent) {
  if (dirty_) doLayout();
  ScrollView::visit(r, parent);
}

void ListView::copyPropertiesTo(Node& to) const {
  ScrollView::copyPropertiesTo(to);
  auto& v = static_cast<ListView&>(to);
  v.gap_ = gap_;
  v.gravity_ = gravity_;
  // The copy shares the model node. The keeper is not passed on, so the copy's rows are free.
  v.model_ = model_;
  const auto& kids = inner_->getChildren();
  // Records the list order as child indexes. If X was inserted before A and B, the children are A,
  // B, X and the order is 2, 0, 1.
  for (const Ptr& item : items_)
    v.cloneOrder_.push_back(static_cast<size_t>(std::find(kids.begin(), kids.end(), item) - kids.begin()));
}

// Rebuilds `items_` from those indexes once the children exist in the copy; this relies on them
// standing in the same order as in the source.
void ListView::afterClone() {
  ScrollView::afterClone();
  const auto& kids = inner_->getChildren();
  for (size_t at : cloneOrder_)
    if (at < kids.size()) items_.push_back(kids[at]);
  cloneOrder_.clear();
  dirty_ = true;
}

}  // namespace eng
