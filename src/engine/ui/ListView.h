// A scroll view whose items stand in one column (or row) with a gap between them, in the order
// they were added: push, insert, remove, jump or scroll to an item, and find the item at a point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng {

// Where the items sit across the list: the first three for a column, the others for a row.
enum class ListGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

class ListView : public ScrollView {
 public:
  ListView();
  static std::shared_ptr<ListView> create(Size viewSize);

  void setDirection(ScrollDirection d) override;
  void setItemsMargin(float gap);
  float getItemsMargin() const { return gap_; }
  void setGravity(ListGravity g);
  ListGravity getGravity() const { return gravity_; }
  void setContentSize(Size s) override;

  // Indexes are 0-based; out-of-range indexes are ignored (insertion clamps to the end).
  // While a keeper holds the rows (below), each of these ten fails for everyone else.
  void pushBackItem(const Ptr& item);
  void insertItem(const Ptr& item, size_t index);
  // The model is copied for each default item.
  void setItemModel(const Ptr& model) { model_ = model; }
  void pushBackDefaultItem();
  void insertDefaultItem(size_t index);
  void removeItem(size_t index);
  void removeLastItem();
  void removeAllItems();
  Node* getItem(size_t index) const {
    checkRowAccess();
    return index < items_.size() ? items_[index].get() : nullptr;
  }
  const std::vector<Ptr>& getItems() const {
    checkRowAccess();
    return items_;
  }
  size_t getItemCount() const { return items_.size(); }
  std::optional<size_t> getIndex(const Node* item) const;

  // Hands the rows to one keeper (a list made virtual over the view): from then on the row
  // operations above throw `refusal` unless the keeper calls them inside a `KeeperAccess`.
  // A null keeper gives them back.
  void keepRows(const void* keeper, std::string refusal);
  bool isKept() const { return keeper_ != nullptr; }
  class KeeperAccess {
   public:
    // Throws when `keeper` is not the one holding the rows.
    KeeperAccess(const ListView& list, const void* keeper);
    ~KeeperAccess() { --list_.keeperInside_; }
    KeeperAccess(const KeeperAccess&) = delete;
    KeeperAccess& operator=(const KeeperAccess&) = delete;

   private:
    const ListView& list_;
  };

  // Places the items now; it happens by itself before drawing and before any query below.
  void doLayout();
  // Item sizes changed: lay out again before the next frame.
  void requestDoLayout() { dirty_ = true; }

  // Shows item `index` so that the point `itemAnchor` of the item (0..1 on each axis) lies at
  // `inView` (0..1 of the view), as far as the ends of the list allow.
  void jumpToItem(size_t index, Vec2 inView = {0, 1}, Vec2 itemAnchor = {0, 1});
  void scrollToItem(size_t index, float seconds, Vec2 inView = {0, 1}, Vec2 itemAnchor = {0, 1});
  // The item under a canvas point, or null.
  Node* getItemAt(Vec2 world);

  void addLayoutChild(const Ptr& child) override { pushBackItem(child); }
  void visit(Renderer& r, const DrawState& parent) override;
  // Finds the items in sight by halving, so a long list costs what a short one does.
  void visitContent(Renderer& r, const DrawState& content, const Rect& shown) override;

 protected:
  // Before an item takes its place (a page view sizes its pages here).
  virtual void prepareItem(Node&) {}
  std::optional<Vec2> positionForItem(size_t index, Vec2 inView, Vec2 itemAnchor);
  Ptr makeEmptyCopy() const override { return std::make_shared<ListView>(); }
  void copyPropertiesTo(Node& to) const override;
  void afterClone() override;

 private:
  bool vertical() const { return getDirection() != ScrollDirection::Horizontal; }
  void checkRowAccess() const;
  void insertItemNow(const Ptr& item, size_t index);
  void removeItemNow(size_t index);
  // The first item that is not wholly before `p` along the list (above it, or left of it).
  size_t firstReaching(Vec2 p) const;

  std::vector<Ptr> items_;
  std::vector<size_t> cloneOrder_;  // on a copy: where each item stands among the copied children
  Ptr model_;
  float gap_ = 0;
  ListGravity gravity_ = ListGravity::CenterHorizontal;
  bool dirty_ = false;
  const void* keeper_ = nullptr;
  std::string refusal_;
  mutable int keeperInside_ = 0;
};

}  // namespace eng
