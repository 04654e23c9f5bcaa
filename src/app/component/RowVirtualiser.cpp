/*
 * Fills the rows of a scrolling list with content only around the visible part. The host holds a
 * sized row for every index, while content is a named child that comes and goes. head_ and tail_
 * bound the filled range, counted from 1, and an unset one has yet to be found again. Scroll
 * notices queue a pass for the next frame, which compares the position with innerP_ and shifts the
 * range. After initDefaultItems scrolling fills nothing until a jump has set innerP_.
 */
#include "app/component/RowVirtualiser.h"

#include <cmath>
#include <stdexcept>

namespace cardduel {

namespace {
constexpr int kFirstMoveNotice = 4;
constexpr const char* kContentName = "row_content";
}  // namespace

RowVirtualiser::RowVirtualiser(RowHost& host, SizeSource size, LoadSource load, UnloadSource unload)
    : host_(host), window_(host.viewSize()) {
  attach(std::move(size), std::move(load), std::move(unload));
}

void RowVirtualiser::attach(SizeSource size, LoadSource load, UnloadSource unload) {
  sizeSource_ = std::move(size);
  loadSource_ = std::move(load);
  unloadSource_ = std::move(unload);
}

float RowVirtualiser::axisPosition() const {
  const eng::Vec2 p = host_.contentPosition();
  return host_.isVertical() ? p.y : p.x;
}

// Within half a view of the visible part, touching included, on both axes.
bool RowVirtualiser::inWindow(int index) const {
  if (index < 1 || index > static_cast<int>(host_.rowCount())) return false;
  const eng::Node* r = host_.row(static_cast<size_t>(index - 1));
  const eng::Size s = r->getContentSize();
  const eng::Vec2 at = r->getPosition() + host_.contentPosition();
  const float cx = at.x + s.width / 2, cy = at.y + s.height / 2;
  // With a view 400 high and a row of 100, the row's centre may lie from -250 to 650, so its
  // nearer edge is at most 200 outside.
  return std::abs(cx - window_.width / 2) <= s.width / 2 + window_.width &&
         std::abs(cy - window_.height / 2) <= s.height / 2 + window_.height;
}

bool RowVirtualiser::isLoaded(int index) const {
  if (index < 1 || index > static_cast<int>(host_.rowCount())) return false;
  return host_.row(static_cast<size_t>(index - 1))->getChildByName(kContentName) != nullptr;
}

void RowVirtualiser::load(int index) {
  // Makes repeated calls harmless to a filled row. The index itself is not checked before
  // host_.row, so callers must keep it from 1 to the row count.
  if (isLoaded(index)) return;
  eng::Node::Ptr content = loadSource_ ? loadSource_(index) : nullptr;
  if (!content) return;
  content->setAnchorPoint({0, 0});
  content->setPosition({0, 0});
  content->setName(kContentName);
  host_.row(static_cast<size_t>(index - 1))->addChild(content);
}

void RowVirtualiser::unload(int index) {
  if (index < 1 || index > static_cast<int>(host_.rowCount())) return;
  if (eng::Node* content = host_.row(static_cast<size_t>(index - 1))->getChildByName(kContentName))
    content->removeFromParent();
  // The source is told even if the row held no content.
  if (unloadSource_) unloadSource_(index);
}

void RowVirtualiser::initDefaultItems(int total) {
  // Has to run before the rows are removed, since unload ignores indexes past the row count.
  if (head_ && tail_)
    for (int i = *head_; i <= *tail_; ++i) unload(i);
  // 0 and -1 form an empty range, over which the loops from head to tail do nothing.
  head_ = 0;
  tail_ = -1;
  innerP_.reset();
  host_.removeAllRows();
  for (int i = 1; i <= total; ++i) host_.insertRow(static_cast<size_t>(i - 1), sizeSource_ ? sizeSource_(i) : eng::Size{});
}

void RowVirtualiser::onScrollNotice(int code) {
  if (code >= kFirstMoveNotice) host_.nextFrame([this] { pass(); });
  if (scrollCB_) scrollCB_(code);
}

void RowVirtualiser::pass() {
  const int rows = static_cast<int>(host_.rowCount());
  if (!head_) {  // after a long jump: the head grows back from the tail
    // forward() leaves this state when it finds no row in the window; tail_ then stands at the
    // last row.
    for (int i = *tail_; i >= 1 && inWindow(i) && !isLoaded(i); --i) {
      load(i);
      head_ = i;
    }
    return;
  }
  if (!tail_) {
    for (int i = *head_; i <= rows && inWindow(i) && !isLoaded(i); ++i) {
      load(i);
      tail_ = i;
    }
    return;
  }
  if (!innerP_) return;
  const float p = axisPosition();
  // Going forward raises y in a vertical list and lowers x in a horizontal one. An unchanged
  // position counts as backward.
  const bool moved = host_.isVertical() ? p > *innerP_ : p < *innerP_;
  innerP_ = p;
  if (moved) forward();
  else backward();
}

void RowVirtualiser::forward() {
  const int rows = static_cast<int>(host_.rowCount());
  // While the tail is still in the window the range just slides: 3 to 7 becomes 4 to 8 when row 8
  // comes in and row 3 leaves.
  if (*tail_ >= 1 && inWindow(*tail_)) {
    while (*tail_ + 1 <= rows && inWindow(*tail_ + 1)) load(++*tail_);
    while (*head_ <= *tail_ && !inWindow(*head_)) unload((*head_)++);
    return;
  }
  for (int i = *head_; i <= *tail_; ++i) unload(i);
  head_.reset();
  bool found = false;
  // The whole range was passed, so the next visible row is searched for after it. From tail 7 with
  // rows 20 to 24 in the window, tail_ walks over 8 to 19, row 20 sets head_, and the search ends
  // at 25.
  for (int i = *tail_ + 1; i <= rows; ++i) {
    if (inWindow(i)) {
      load(i);
      tail_ = i;
      if (!found) head_ = i;
      found = true;
    } else if (found) {
      break;
    } else {
      tail_ = i;
    }
  }
}

void RowVirtualiser::backward() {
  if (*head_ >= 1 && *head_ <= static_cast<int>(host_.rowCount()) && inWindow(*head_)) {
    while (*head_ - 1 >= 1 && inWindow(*head_ - 1)) load(--*head_);
    while (*tail_ >= *head_ && !inWindow(*tail_)) unload((*tail_)--);
    return;
  }
  for (int i = *head_; i <= *tail_; ++i) unload(i);
  tail_.reset();
  bool found = false;
  // The mirror of forward(): the first row found sets tail_, and head_ walks on towards row 1.
  for (int i = *head_ - 1; i >= 1; --i) {
    if (inWindow(i)) {
      load(i);
      head_ = i;
      if (!found) tail_ = i;
      found = true;
    } else if (found) {
      break;
    } else {
      head_ = i;
    }
  }
}

void RowVirtualiser::jumpTo(int index) {
  host_.cancelPending();
  // A wrong index throws in that later frame, not in this call.
  host_.nextFrame([this, index] { doJump(index); });
}

void RowVirtualiser::doJump(int index) {
  const int oldHead = head_.value_or(0), oldTail = tail_.value_or(-1);
  if (index < 1 || index > static_cast<int>(host_.rowCount())) throw std::out_of_range("Wrong index range");
  const eng::Node* r = host_.row(static_cast<size_t>(index - 1));
  const eng::Size view = host_.viewSize();
  eng::Vec2 p = host_.contentPosition();
  // Brings the row's top edge to the top of the view: view 400, row at 900 and 100 high give -600.
  // The cap at 0 applies to rows near the content's lower end.
  if (host_.isVertical()) p.y = std::min(0.f, view.height - r->getPosition().y - r->getContentSize().height);
  else p.x = std::min(0.f, view.width - r->getPosition().x - r->getContentSize().width);
  host_.setContentPosition(p);
  innerP_ = axisPosition();
  int head = index, tail = index;
  while (head - 1 >= 1 && inWindow(head - 1)) --head;
  while (tail + 1 <= static_cast<int>(host_.rowCount()) && inWindow(tail + 1)) ++tail;
  head_ = head;
  tail_ = tail;
  // New rows are filled before old ones are emptied, and rows in both ranges keep their content.
  for (int i = head; i <= tail; ++i) load(i);
  for (int i = oldHead; i <= oldTail; ++i)
    if (i >= 1 && (i < head || i > tail)) unload(i);
}

void RowVirtualiser::insertRow(int index) {
  if (index < 1 || index > static_cast<int>(host_.rowCount()) + 1) return;
  host_.insertRow(static_cast<size_t>(index - 1), sizeSource_ ? sizeSource_(index) : eng::Size{});
  if (!head_ || !tail_ || index > *tail_) return;
  // Content from index on has moved up by one. With 3 to 6 filled, inserting at 2 leaves it in 4
  // to 7, so row 3 is filled and the range becomes 3 to 7.
  if (index <= *head_) load(*head_);
  else load(index);
  ++*tail_;
}

void RowVirtualiser::deleteRow(int index) {
  if (index < 1 || index > static_cast<int>(host_.rowCount())) return;
  host_.removeRow(static_cast<size_t>(index - 1));
  if (!head_ || !tail_ || index > *tail_) return;
  // Filled rows 3 to 6 become 2 to 5 when row 1 goes; the head follows, and row 6 is filled below.
  if (index < *head_) --*head_;
  else if (unloadSource_) unloadSource_(index);
  if (*tail_ <= static_cast<int>(host_.rowCount())) load(*tail_);
  else --*tail_;
}

std::vector<eng::Node*> RowVirtualiser::getCurrentItems() const {
  std::vector<eng::Node*> rows;
  // Every row of the host is returned, filled or not.
  for (size_t i = 0; i < host_.rowCount(); ++i) rows.push_back(host_.row(i));
  return rows;
}

}  // namespace cardduel
