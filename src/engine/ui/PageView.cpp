/*
 * Makes each list item a page as large as the view and stops scrolling on whole pages. `current_`
 * is the page shown or being scrolled to, and `turnFrom_` the last one settled on. They differ
 * during a turn, and `onAutoScrollEnded` reports the change when the movement ends.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kTurnShare = 0.15f;  // of the view: a drag this long turns the page
constexpr float kFlickSpeed = 600;   // units per second: a quicker flick turns it however short
}  // namespace

PageView::PageView() {
  setDirection(ScrollDirection::Horizontal);
  // Releasing a drag picks a page in `onDragReleased`, so free gliding is off.
  setInertiaScrollEnabled(false);
  setScrollBarEnabled(false);
  setItemsMargin(0);
}

std::shared_ptr<PageView> PageView::create(Size viewSize) {
  auto v = std::make_shared<PageView>();
  v->setContentSize(viewSize);
  return v;
}

void PageView::setContentSize(Size s) {
  ListView::setContentSize(s);
  // Pages are resized before the layout, which reads their sizes; the jump then realigns the
  // current page.
  for (const Ptr& page : getItems()) prepareItem(*page);
  doLayout();
  setCurrentPageIndex(current_);
}

void PageView::prepareItem(Node& page) { page.setContentSize(getContentSize()); }

void PageView::removePage(size_t index) {
  removeItem(index);
  // Removing the last of four pages while it is current moves to index min(3, 2) = 2.
  if (getPageCount() > 0) setCurrentPageIndex(std::min(current_, getPageCount() - 1));
  else current_ = 0;
}

void PageView::removeAllPages() {
  removeAllItems();
  current_ = 0;
}

void PageView::setCurrentPageIndex(size_t index) {
  if (getPageCount() == 0) return;
  // Setting both together means a direct jump triggers no callback.
  current_ = turnFrom_ = std::min(index, getPageCount() - 1);
  jumpToItem(current_, {0, 0}, {0, 0});
}

void PageView::scrollToPage(size_t index, float seconds) {
  if (getPageCount() == 0) return;
  // `turnFrom_` keeps its old value, so the end of the scroll is seen as a turn.
  current_ = std::min(index, getPageCount() - 1);
  scrollToItem(current_, seconds, {0, 0}, {0, 0});
}

void PageView::onDragReleased(Vec2 velocity) {
  if (getPageCount() == 0) return ScrollView::onDragReleased(velocity);
  const bool across = getDirection() == ScrollDirection::Horizontal;
  const float moved = across ? dragDistance().x : dragDistance().y;
  const float speed = across ? velocity.x : velocity.y;
  const float view = across ? getContentSize().width : getContentSize().height;
  size_t page = current_;
  // In a view 400 wide, a drag beyond 60 turns the page, as does a shorter but quick flick. The
  // direction comes from the distance moved, not the speed.
  if (std::abs(moved) > view * kTurnShare || std::abs(speed) > kFlickSpeed) {
    // Pages run left to right and top to bottom: dragging left or up shows the next one.
    const bool forward = across ? moved < 0 : moved > 0;
    if (forward && page + 1 < getPageCount()) ++page;
    if (!forward && page > 0) --page;
  }
  current_ = page;
  // Also runs when the page is unchanged, to bring a short drag back into place.
  scrollToItem(page, kTurnSeconds, {0, 0}, {0, 0});
}

void PageView::onAutoScrollEnded() {
  if (current_ == turnFrom_) return;
  // Updated before the callback, which may itself start another turn. The local copy of the
  // callback and `keep` let it replace the callback or drop the view while running.
  turnFrom_ = current_;
  if (auto cb = pageCallback_) {
    Ptr keep = shared_from_this();
    cb(this);
  }
}

void PageView::copyPropertiesTo(Node& to) const {
  ListView::copyPropertiesTo(to);
  static_cast<PageView&>(to).current_ = current_;
}

}  // namespace eng
