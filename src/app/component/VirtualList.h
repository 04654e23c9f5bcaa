// A list view of a layout made virtual (see RowVirtualiser.h). The owner keeps this object for as
// long as the list view lives. While it does, the list's rows are its own: the screen's calls of
// the list's row operations fail. It hears the scroll notices first; the list's listener, set by
// the screen, hears each after it.
#pragma once

#include <memory>
#include <vector>

#include "app/component/RowVirtualiser.h"
#include "engine/ui/ListView.h"

namespace cardduel {

class VirtualList : private RowHost {
 public:
  VirtualList(eng::ListView* listView, RowVirtualiser::SizeSource size, RowVirtualiser::LoadSource load,
              RowVirtualiser::UnloadSource unload);
  ~VirtualList() override;
  VirtualList(const VirtualList&) = delete;
  VirtualList& operator=(const VirtualList&) = delete;

  // Makes the list view virtual; attaching again through `attach` only replaces the call-backs
  // (a second VirtualList on the same list is a programming error).
  static std::unique_ptr<VirtualList> attachTo(eng::ListView* listView, RowVirtualiser::SizeSource size,
                                               RowVirtualiser::LoadSource load, RowVirtualiser::UnloadSource unload) {
    return std::make_unique<VirtualList>(listView, std::move(size), std::move(load), std::move(unload));
  }
  void attach(RowVirtualiser::SizeSource size, RowVirtualiser::LoadSource load, RowVirtualiser::UnloadSource unload) {
    rows_.attach(std::move(size), std::move(load), std::move(unload));
  }

  RowVirtualiser& rows() { return rows_; }
  void initDefaultItems(int total) { rows_.initDefaultItems(total); }
  void jumpTo(int index) { rows_.jumpTo(index); }

 private:
  eng::Size viewSize() const override { return list_->getContentSize(); }
  bool isVertical() const override { return list_->getDirection() != eng::ScrollDirection::Horizontal; }
  size_t rowCount() const override { return list_->getItemCount(); }
  eng::Node* row(size_t i) const override;
  void insertRow(size_t i, eng::Size size) override;
  void removeRow(size_t i) override;
  void removeAllRows() override;
  eng::Vec2 contentPosition() const override;
  void setContentPosition(eng::Vec2 p) override { list_->setInnerContainerPosition(p); }
  void nextFrame(std::function<void()> fn) override;
  void cancelPending() override;

  eng::ListView* list_;
  std::vector<eng::TimerHandle> pending_;
  RowVirtualiser rows_;
};

}  // namespace cardduel
