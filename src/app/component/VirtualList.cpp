/*
 * Lends a list view to a row virtualiser by serving as its RowHost. The constructor claims the
 * list's rows and passes scroll notices to rows_, which works on the list through the private
 * overrides. Each override that fetches or changes rows opens a KeeperAccess for its own scope,
 * because the rows are kept under this object's key.
 */
#include "app/component/VirtualList.h"

#include <stdexcept>

#include "engine/ui/Controls.h"

namespace cardduel {

namespace {
constexpr const char* kProtected = "The ListView method is protected by TableView";
}  // namespace

VirtualList::VirtualList(eng::ListView* listView, RowVirtualiser::SizeSource size, RowVirtualiser::LoadSource load,
                         RowVirtualiser::UnloadSource unload)
    : list_(listView), rows_(*this, std::move(size), std::move(load), std::move(unload)) {
  // Its virtualiser takes new call-backs through attach(); a second one would fight it for the rows.
  if (list_->isKept()) throw std::logic_error("the list view is already virtual");
  // The rows are ours from now on; the list's listener stays the screen's and hears every
  // notice after us.
  list_->keepRows(this, kProtected);
  list_->setNoticeWatcher([this](eng::ScrollView*, eng::ScrollEvent e) { rows_.onScrollNotice(static_cast<int>(e)); });
}

// The timers and the notice watcher capture `this`, so both go before the members do; then the
// rows are handed back.
VirtualList::~VirtualList() {
  cancelPending();
  list_->setNoticeWatcher({});
  list_->keepRows(nullptr, {});
}

// Inserting and removing only request a layout, so it is run here before a row is read.
eng::Node* VirtualList::row(size_t i) const {
  list_->doLayout();
  eng::ListView::KeeperAccess ours(*list_, this);
  return list_->getItem(i);
}

void VirtualList::removeAllRows() {
  eng::ListView::KeeperAccess ours(*list_, this);
  list_->removeAllItems();
}

eng::Vec2 VirtualList::contentPosition() const {
  list_->doLayout();
  return list_->getInnerContainerPosition();
}

void VirtualList::insertRow(size_t i, eng::Size size) {
  auto placeholder = eng::Panel::create(size);
  placeholder->setAnchorPoint({0, 0});
  eng::ListView::KeeperAccess ours(*list_, this);
  list_->insertItem(placeholder, i);
  list_->requestDoLayout();
}

void VirtualList::removeRow(size_t i) {
  eng::ListView::KeeperAccess ours(*list_, this);
  list_->removeItem(i);
  list_->requestDoLayout();
}

// The call-back must know its own handle, which exists only once scheduleOnce returns; the shared
// slot carries it in.
void VirtualList::nextFrame(std::function<void()> fn) {
  auto handle = std::make_shared<eng::TimerHandle>(0);
  *handle = list_->scheduleOnce(
      [this, handle, fn = std::move(fn)] {
        // Forgotten before fn runs, so that fn may itself call nextFrame or cancelPending without
        // meeting a spent timer.
        std::erase(pending_, *handle);
        fn();
      },
      0);
  pending_.push_back(*handle);
}

void VirtualList::cancelPending() {
  for (eng::TimerHandle h : pending_) list_->unschedule(h);
  pending_.clear();
}

}  // namespace cardduel
