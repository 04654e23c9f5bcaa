/*
 * Tests the loading of list rows on demand, first against an in-memory host whose frames the test
 * steps by hand, then on a real list view in a scene. The virtualiser fills the host with sized
 * placeholders, and a jump or a move notice asks for a pass on the next frame, which loads rows in
 * and near the view and unloads those left behind. The host counts rows from 0, the virtualiser
 * from 1. Row callbacks record their indexes, so the tests can compare the loaded range with
 * positions worked out by hand.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/component/RowVirtualiser.h"
#include "app/component/VirtualList.h"
#include "engine/ui/Controls.h"

using namespace cardduel;

namespace {

// A vertical (or horizontal) list of rows laid out from the top (or left), like a list view.
class FakeRows : public RowHost {
 public:
  eng::Size view{100, 300};
  bool vertical = true;
  std::vector<eng::Node::Ptr> rows;
  eng::Vec2 position{0, 0};
  // Work put off to the next frame; nothing here runs until frame() is called.
  std::vector<std::function<void()>> pending;

  eng::Size viewSize() const override { return view; }
  bool isVertical() const override { return vertical; }
  size_t rowCount() const override { return rows.size(); }
  eng::Node* row(size_t i) const override { return rows[i].get(); }
  void insertRow(size_t i, eng::Size size) override {
    auto r = eng::Node::create();
    r->setContentSize(size);
    rows.insert(rows.begin() + static_cast<long>(i), r);
    layout();
  }
  void removeRow(size_t i) override {
    rows.erase(rows.begin() + static_cast<long>(i));
    layout();
  }
  void removeAllRows() override { rows.clear(); }
  eng::Vec2 contentPosition() const override { return position; }
  // Just stores the position. No notice goes to the virtualiser, so a test that scrolls has to
  // send one itself.
  void setContentPosition(eng::Vec2 p) override { position = p; }
  void nextFrame(std::function<void()> fn) override { pending.push_back(std::move(fn)); }
  void cancelPending() override { pending.clear(); }

  void frame() {
    // The queue is taken out before running, so a callback that asks for another frame waits for
    // the next frame() call and does not change the vector being walked.
    auto now = std::move(pending);
    pending.clear();
    for (auto& fn : now) fn();
  }
  float extent() const {
    float total = 0;
    for (const auto& r : rows) total += vertical ? r->getContentSize().height : r->getContentSize().width;
    return total;
  }
  void layout() {
    // Content shorter than the view is treated as if it filled it, which keeps rows at the top:
    // two rows of 100 in a view of 300 get y 200 and 100.
    const float total = std::max(extent(), vertical ? view.height : view.width);
    float at = 0;
    for (const auto& r : rows) {
      const eng::Size s = r->getContentSize();
      // With y pointing up, the first row gets the highest position: of 20 rows of 100, row 0 lies
      // at 1900 and the last at 0.
      if (vertical) r->setPosition({0, total - at - s.height});
      else r->setPosition({at, 0});
      at += vertical ? s.height : s.width;
    }
  }
};

class RowVirtualiserTest : public ::testing::Test {
 protected:
  // `rows` is declared before `list` because the list takes it on construction. The recording
  // vectors come after, so the callbacks must not run before the constructor has finished.
  RowVirtualiserTest()
      : list(rows, [](int) { return eng::Size{100, 100}; },
             [this](int i) {
               loaded.push_back(i);
               return eng::Node::create();
             },
             [this](int i) { unloaded.push_back(i); }) {}
  std::vector<int> loadedRows() const {
    std::vector<int> out;
    for (int i = 1; i <= static_cast<int>(rows.rowCount()); ++i)
      if (list.isLoaded(i)) out.push_back(i);
    return out;
  }
  // Scrolls a vertical list so that `y` units of it lie above the view's top.
  void scrolledBy(float y) {
    // For 20 rows of 100 the top is at 300 - 2000 = -1700 and the end at 0; y = 250 gives -1450.
    rows.position.y = rows.view.height - rows.extent() + y;
    list.onScrollNotice(4);
    rows.frame();
  }
  FakeRows rows;
  RowVirtualiser list;
  std::vector<int> loaded, unloaded;
};

TEST_F(RowVirtualiserTest, NothingLoadsBeforeTheFirstJump) {
  // This creates placeholders alone. Until a jump has set a starting place, move notices load
  // nothing.
  list.initDefaultItems(20);
  EXPECT_EQ(rows.rowCount(), 20u);
  scrolledBy(500);
  EXPECT_TRUE(loadedRows().empty());
}

TEST_F(RowVirtualiserTest, JumpToTheFirstRowLoadsHalfAViewBelow) {
  list.initDefaultItems(20);
  list.jumpTo(1);
  EXPECT_TRUE(loadedRows().empty());  // it happens on the next frame
  rows.frame();
  EXPECT_EQ(rows.position.y, 300 - 2000);
  EXPECT_EQ(loadedRows(), (std::vector<int>{1, 2, 3, 4, 5}));  // three in view, two reaching into the half view below
}

TEST_F(RowVirtualiserTest, JumpNearTheEndShowsTheEndAtTheBottom) {
  list.initDefaultItems(20);
  list.jumpTo(19);
  rows.frame();
  // Row 19 at the top of the view would need position 100, past the end, so it is held at 0.
  EXPECT_EQ(rows.position.y, 0);
  EXPECT_EQ(loadedRows().back(), 20);
  // An index below 1 is noticed when the jump is carried out, so the exception comes from the
  // frame and not from this call.
  list.jumpTo(0);
  EXPECT_THROW(rows.frame(), std::out_of_range);
}

TEST_F(RowVirtualiserTest, ScrollingLoadsAheadAndDropsBehind) {
  list.initDefaultItems(20);
  list.jumpTo(1);
  rows.frame();
  // Half a view, 150, is kept on both sides. At 250 the range is 100 to 700, and row 8, starting
  // right at 700, is loaded too. At 400 it begins at 250, inside row 3.
  scrolledBy(250);
  EXPECT_EQ(loadedRows().front(), 1);
  EXPECT_EQ(loadedRows().back(), 8);
  scrolledBy(400);
  EXPECT_EQ(loadedRows().front(), 3);
  scrolledBy(400);  // no movement: the backward branch changes nothing
  EXPECT_EQ(loadedRows().front(), 3);
  scrolledBy(100);  // back up
  EXPECT_EQ(loadedRows().front(), 1);
}

TEST_F(RowVirtualiserTest, AFlingPastTheWindowReloadsAroundTheNewPlace) {
  list.initDefaultItems(40);
  list.jumpTo(1);
  rows.frame();
  unloaded.clear();
  // The range is now 2350 to 2950, which shares no row with the old one: rows 1 to 5 are all
  // dropped and loading starts afresh at row 24, covering 2300 to 2400.
  scrolledBy(2500);
  EXPECT_EQ(unloaded, (std::vector<int>{1, 2, 3, 4, 5}));
  const auto now = loadedRows();
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.front(), 24);
  EXPECT_EQ(list.headIndex(), 24);
}

TEST_F(RowVirtualiserTest, InsertAndDeleteKeepTheLoadedRange) {
  list.initDefaultItems(3);
  list.jumpTo(1);
  rows.frame();
  EXPECT_EQ(loadedRows(), (std::vector<int>{1, 2, 3}));
  list.deleteRow(3);
  EXPECT_EQ(list.tailIndex(), 2);
  list.insertRow(3);  // after the tail: a placeholder only
  EXPECT_EQ(rows.rowCount(), 3u);
  list.insertRow(10);  // past the end: nothing
  EXPECT_EQ(rows.rowCount(), 3u);
  EXPECT_EQ(loadedRows(), (std::vector<int>{1, 2}));

  list.initDefaultItems(1);
  list.jumpTo(1);
  rows.frame();
  list.deleteRow(1);
  // With the last row deleted the loaded range is empty, expressed as a tail one below the head.
  EXPECT_EQ(list.tailIndex(), *list.headIndex() - 1);
}

TEST_F(RowVirtualiserTest, EveryNoticeReachesTheScreensCallback) {
  std::vector<int> codes;
  list.setScrollCallback([&](int code) { codes.push_back(code); });
  list.onScrollNotice(1);
  list.onScrollNotice(4);
  EXPECT_EQ(codes, (std::vector<int>{1, 4}));
  EXPECT_EQ(rows.pending.size(), 1u);  // only the move notice asked for a pass
}

// A list view of the scene made virtual.
class VirtualListTest : public test::AppFixture {};

TEST_F(VirtualListTest, TheRowsOfAnAttachedListAreTheVirtualisersAlone) {
  auto view = eng::ListView::create({100, 300});
  view->setItemModel(eng::Panel::create({100, 100}));
  scene->addChild(view);
  std::vector<eng::ScrollEvent> heard;
  // Added before attaching, to show that the screen's own listener survives it.
  view->addEventListener([&](eng::ScrollView*, eng::ScrollEvent e) { heard.push_back(e); });
  auto list = VirtualList::attachTo(
      view.get(), [](int) { return eng::Size{100, 100}; }, [](int) { return eng::Node::create(); }, [](int) {});
  list->initDefaultItems(20);
  list->jumpTo(1);
  frames(2);
  EXPECT_EQ(view->getItemCount(), 20u);
  EXPECT_TRUE(list->rows().isLoaded(1));
  EXPECT_FALSE(list->rows().isLoaded(20));

  auto row = eng::Panel::create({100, 100});
  const std::vector<std::function<void()>> screenCalls = {
      [&] { view->pushBackDefaultItem(); },  [&] { view->insertDefaultItem(0); },
      [&] { view->pushBackItem(row); },      [&] { view->insertItem(row, 0); },
      [&] { view->removeLastItem(); },       [&] { view->removeItem(0); },
      [&] { view->removeAllItems(); },       [&] { view->getItem(0); },
      [&] { view->getItems(); },             [&] { view->getIndex(row.get()); },
  };
  // Each row operation of the screen must throw while the list is attached. The message is
  // compared as well, because other errors such as std::out_of_range are also logic errors.
  for (const auto& call : screenCalls) {
    try {
      call();
      ADD_FAILURE() << "a row operation went through";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "The ListView method is protected by TableView");
    }
  }
  EXPECT_EQ(view->getItemCount(), 20u);
  // A view can be attached to once at a time.
  EXPECT_THROW(VirtualList::attachTo(view.get(), {}, {}, {}), std::logic_error);

  // The screen's listener hears every notice, after the virtualiser, which loads further rows.
  heard.clear();
  // Position 0 shows the end of the list, which brings row 20 into view.
  view->setInnerContainerPosition({0, 0});
  frames(2);
  EXPECT_FALSE(heard.empty());
  EXPECT_TRUE(list->rows().isLoaded(20));

  // Releasing the virtual list lifts the protection; before this the next call would throw.
  list.reset();
  view->removeAllItems();  // the rows are the screen's again
  EXPECT_EQ(view->getItemCount(), 0u);
}

}  // namespace
