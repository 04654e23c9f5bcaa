// Makes a list view virtual: one empty placeholder row per item, sized for it, so scrolling and
// the scroll bar behave as for the full list, while a row's content is built only when the row
// comes within half a view of the visible part and dropped when it moves away again.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Node.h"

namespace cardduel {

// What the virtualiser needs of the list view it runs on. Rows count from 0 here; the screen's
// call-backs count from 1.
class RowHost {
 public:
  virtual ~RowHost() = default;
  virtual eng::Size viewSize() const = 0;
  virtual bool isVertical() const = 0;
  virtual size_t rowCount() const = 0;
  // The placeholder, laid out inside the content (anchored at its lower-left corner).
  virtual eng::Node* row(size_t i) const = 0;
  virtual void insertRow(size_t i, eng::Size size) = 0;
  virtual void removeRow(size_t i) = 0;
  virtual void removeAllRows() = 0;
  virtual eng::Vec2 contentPosition() const = 0;
  virtual void setContentPosition(eng::Vec2 p) = 0;
  // Runs `fn` on the next frame; cancelPending drops every such call not yet run.
  virtual void nextFrame(std::function<void()> fn) = 0;
  virtual void cancelPending() = 0;
};

class RowVirtualiser {
 public:
  using SizeSource = std::function<eng::Size(int index)>;
  using LoadSource = std::function<eng::Node::Ptr(int index)>;
  using UnloadSource = std::function<void(int index)>;
  using ScrollCallback = std::function<void(int code)>;

  RowVirtualiser(RowHost& host, SizeSource size, LoadSource load, UnloadSource unload);
  // A second attach only replaces the call-backs.
  void attach(SizeSource size, LoadSource load, UnloadSource unload);
  void setScrollCallback(ScrollCallback cb) { scrollCB_ = std::move(cb); }

  // Drops every loaded row and builds `total` placeholders; nothing loads until jumpTo.
  void initDefaultItems(int total);
  // On the next frame: shows row `index` and loads the window about it.
  void jumpTo(int index);
  // After the screen inserted or removed the item at `index`.
  void insertRow(int index);
  void deleteRow(int index);
  std::vector<eng::Node*> getCurrentItems() const;

  // A scroll notice of the list view; codes from 4 on schedule a pass for the next frame.
  void onScrollNotice(int code);

  std::optional<int> headIndex() const { return head_; }
  std::optional<int> tailIndex() const { return tail_; }
  bool isLoaded(int index) const;

 private:
  bool inWindow(int index) const;
  void load(int index);
  void unload(int index);
  void pass();
  void forward();
  void backward();
  void doJump(int index);
  float axisPosition() const;

  RowHost& host_;
  SizeSource sizeSource_;
  LoadSource loadSource_;
  UnloadSource unloadSource_;
  ScrollCallback scrollCB_;
  std::optional<int> head_ = 0;
  std::optional<int> tail_ = -1;
  std::optional<float> innerP_;
  eng::Size window_;  // the view's size, fixed when attached
};

}  // namespace cardduel
