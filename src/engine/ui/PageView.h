// Pages the size of the view side by side: a swipe turns to the next or previous page, a short
// drag springs back, and a listener hears each turn.
#pragma once

#include <functional>

#include "engine/ui/ListView.h"

namespace eng {

class PageView : public ListView {
 public:
  using PageCallback = std::function<void(PageView*)>;

  PageView();
  static std::shared_ptr<PageView> create(Size viewSize);

  void setContentSize(Size s) override;
  void addPage(const Ptr& page) { pushBackItem(page); }
  void insertPage(const Ptr& page, size_t index) { insertItem(page, index); }
  void removePage(size_t index);
  void removeAllPages();
  size_t getPageCount() const { return getItemCount(); }
  size_t getCurrentPageIndex() const { return current_; }
  // Shows the page at once; no turn is reported.
  void setCurrentPageIndex(size_t index);
  void scrollToPage(size_t index, float seconds = kTurnSeconds);
  // Heard when a swipe or `scrollToPage` has brought a new page into place.
  void addPageEventListener(PageCallback cb) { pageCallback_ = std::move(cb); }

  static constexpr float kTurnSeconds = 0.3f;

 protected:
  void prepareItem(Node& page) override;
  void onDragReleased(Vec2 velocity) override;
  void onAutoScrollEnded() override;
  Ptr makeEmptyCopy() const override { return std::make_shared<PageView>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  size_t current_ = 0;
  size_t turnFrom_ = 0;  // the page last reported (or jumped to)
  PageCallback pageCallback_;
};

}  // namespace eng
