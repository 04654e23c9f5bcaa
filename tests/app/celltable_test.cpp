/*
 * Drives CellTable through a scroll surface held in memory, then through real scroll views. A test
 * supplies a row count and a cell size, calls reloadData, moves the content and reads back the
 * rows shown, the extent and the cell positions. Rows are numbered from 1 and y grows upwards, so
 * 20 rows of 100 units in a view of 300 put the top of the list at content position 300 - 2000 =
 * -1700 and its end at 0. The fixture's callbacks count loads, new cells and scroll reports, which
 * is how the reuse of cells is checked.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/component/CellTable.h"
#include "app/component/TableView.h"

using namespace cardduel;

namespace {

// Keeps what the table writes in plain fields, so a test can read it back or change it between
// calls. Storing a position notifies nobody, so a test has to send the scroll notice itself.
class FakeSurface : public ScrollSurface {
 public:
  eng::Size view{100, 300};
  TableViewDirection dir = TableViewDirection::vertical;
  eng::Size size{100, 300};
  eng::Vec2 position{0, 0};
  eng::Node::Ptr node = eng::Node::create();

  eng::Size viewSize() const override { return view; }
  TableViewDirection scrollDirection() const override { return dir; }
  eng::Size contentExtent() const override { return size; }
  void setContentExtent(eng::Size s) override { size = s; }
  eng::Vec2 contentPosition() const override { return position; }
  void setContentPosition(eng::Vec2 p) override { position = p; }
  eng::Node* content() override { return node.get(); }
};

// A list of `items` rows of 100 units each, counting what the table asks for.
class CellTableTest : public ::testing::Test {
 protected:
  // The callbacks read items when they are called, so a test changes the list by assigning items
  // and reloading. The load callback asks for a released cell first and creates one when there is
  // none; loads therefore counts requests and made counts new cells.
  CellTableTest() : table(surface) {
    table.registerCellNum([this] { return items; });
    table.registerCellSize([this](int) { return eng::Size{100, 100}; });
    table.registerCellLoad([this](int) {
      ++loads;
      if (auto cell = table.dequeueCell()) return cell;
      ++made;
      return TableViewCell::create();
    });
    table.registerCellUnload([this](int index) { unloaded.push_back(index); });
    table.registerViewScroll([this] { ++scrolls; });
  }
  // The position is stored before the notice, because the notice carries no position and the table
  // has to read it from the surface.
  void scrollTo(float y) {
    surface.position.y = y;
    table.onScrollNotice(4);
  }
  // Declared before the table that is built on it, so it is constructed first and destroyed last.
  FakeSurface surface;
  CellTable table;
  int items = 20, loads = 0, made = 0, scrolls = 0;
  std::vector<int> unloaded;
};

TEST_F(CellTableTest, OffsetsExtentAndTheCellsInSight) {
  table.reloadData();
  // One entry more than there are rows: entry i is the distance from the top of the list to the
  // end of row i, starting at 0.
  ASSERT_EQ(table.offsets().size(), 21u);
  EXPECT_EQ(table.offsets()[3], 300);
  EXPECT_EQ(table.offsets().back(), 2000);
  EXPECT_EQ(surface.size.height, 2000);
  EXPECT_EQ(surface.position, (eng::Vec2{0, -1700}));  // the top of the list at the view's top
  EXPECT_EQ(table.shownIndexes(), (std::vector<int>{1, 2, 3}));  // the border of 3 and 4 falls to 3
  // A cell's position is its lower edge, so row 1 sits at 2000 - 100 = 1900.
  EXPECT_EQ(table.cellAtIndex(1)->getPosition(), (eng::Vec2{0, 1900}));
}

TEST_F(CellTableTest, ScrollingReusesCellsInsteadOfMakingNew) {
  table.reloadData();
  const int first = made;
  // Steps of 37 from -1700 give 46 moves, the last one to -35. The extra move to 0 reaches the
  // exact end and makes 47 scroll reports.
  for (float y = -1700; y <= 0; y += 37) scrollTo(y);
  scrollTo(0);
  EXPECT_EQ(table.shownIndexes(), (std::vector<int>{18, 19, 20}));
  // Between row borders a view of 300 touches four rows of 100, one more than the first layout
  // shows, so a single extra cell is enough for the whole way down.
  EXPECT_LE(made, first + 1);
  EXPECT_EQ(loads, 20);  // each row once on the way down
  EXPECT_EQ(scrolls, 47);
  table.onScrollNotice(1);  // an edge notice changes nothing
  EXPECT_EQ(scrolls, 47);
}

TEST_F(CellTableTest, OverscrollClampsToTheEnds) {
  table.reloadData();
  // The resting positions run from -1700 to 0. Beyond either end the row at that end must still be
  // the outermost one shown.
  scrollTo(-2500);  // pulled past the start
  EXPECT_EQ(table.shownIndexes().front(), 1);
  scrollTo(400);  // past the end
  EXPECT_EQ(table.shownIndexes().back(), 20);
}

TEST_F(CellTableTest, ZeroItemsReleaseEverythingAndLoadNothing) {
  table.reloadData();
  items = 0;
  unloaded.clear();
  loads = 0;
  table.reloadData();
  // Rows are released from the last to the first, so row 1 is the most recent one in the pool.
  EXPECT_EQ(unloaded, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(table.shownIndexes().empty());
  EXPECT_EQ(surface.size.height, 2000);  // the extent stays
  EXPECT_EQ(loads, 0);
  scrollTo(-10);
  EXPECT_EQ(scrolls, 1);
  // A pooled cell reports index 0 instead of the row it last showed.
  EXPECT_EQ(table.dequeueCell()->getIndex(), 0);  // the one released last comes first
}

// A count read from a reply may be INT_MAX or negative: the table stays within its bound of rows
// and shows the top ones, or none.
TEST_F(CellTableTest, AnExtremeCountIsBounded) {
  // INT_MAX comes first, so the negative counts after it also have to clear rows that are already
  // shown. Without rows the offsets are empty and lack even the leading 0.
  for (int odd : {INT_MAX, INT_MIN, -1}) {
    items = odd;
    table.reloadData();
    const std::size_t rows = odd > 0 ? CellTable::kMostCells : 0;
    EXPECT_EQ(table.offsets().size(), rows ? rows + 1 : 0) << odd;
    EXPECT_EQ(table.shownIndexes(), odd > 0 ? (std::vector<int>{1, 2, 3}) : std::vector<int>{}) << odd;
  }
}

TEST_F(CellTableTest, AShortListHangsFromTheTop) {
  items = 2;
  table.reloadData();
  // Two rows need 200 units, but the extent is raised to the view's 300. Row 2 then sits at 300 -
  // 200 = 100 and not at the bottom, and 0 is the one resting position.
  EXPECT_EQ(surface.size.height, 300);
  EXPECT_EQ(table.shownIndexes(), (std::vector<int>{1, 2}));
  EXPECT_EQ(table.cellAtIndex(2)->getPosition(), (eng::Vec2{0, 100}));
  table.jumpToBottom();
  EXPECT_EQ(surface.position, (eng::Vec2{0, 0}));
}

TEST_F(CellTableTest, ReloadInPlaceKeepsTheTopRowsOrClampsToTheEnd) {
  table.reloadData();
  scrollTo(-1000);
  const std::vector<int> inSight = table.shownIndexes();
  items = 30;
  table.reloadDataInPos();
  // At -1000 the list had moved 700 from its top at -1700. With 30 rows the top is at 300 - 3000 =
  // -2700, and the same 700 gives -2000.
  EXPECT_EQ(surface.position.y, -2000);
  EXPECT_EQ(table.shownIndexes().front(), inSight.front());  // the same rows at the top
  items = 5;
  table.reloadDataInPos();
  // Five rows leave 200 units to scroll, less than the 700 travelled, so the position stops at the
  // end.
  EXPECT_EQ(surface.position.y, 0);
  EXPECT_EQ(table.shownIndexes().back(), 5);
  table.reloadData();
  EXPECT_EQ(surface.position.y, -200);
}

TEST_F(CellTableTest, FillOrdersFollowTheDirection) {
  table.setFillOrder(TableViewFillOrder::topToBottom);
  EXPECT_EQ(loads, 0);  // the same order does nothing
  surface.dir = TableViewDirection::horizontal;
  surface.view = surface.size = {300, 100};
  table.registerCellSize([](int) { return eng::Size{100, 100}; });
  table.reloadData();
  // The order was set as topToBottom; in a horizontal table it reads as leftToRight, and
  // bottomToTop below likewise reads as rightToLeft.
  EXPECT_EQ(table.fillOrder(), TableViewFillOrder::leftToRight);
  EXPECT_EQ(table.cellAtIndex(2)->getPosition(), (eng::Vec2{100, 0}));
  table.setFillOrder(TableViewFillOrder::bottomToTop);  // rebuilds, as cells are shown
  EXPECT_EQ(table.fillOrder(), TableViewFillOrder::rightToLeft);
  // From right to left the list starts at the far right, so the view opens at -1700 and row 1 sits
  // at 2000 - 100 = 1900.
  EXPECT_EQ(surface.position.x, 300 - 2000);
  EXPECT_EQ(table.cellAtIndex(1)->getPosition(), (eng::Vec2{1900, 0}));
}

TEST_F(CellTableTest, InsertAndRemoveKeepShownCellsInStep) {
  table.reloadData();
  table.cellAtIndex(2)->setName("second");
  // The count changes before the table is told, so that its callback already answers 21 during the
  // insertion; the removal below follows the same order.
  ++items;
  table.insertCellAtIndex(1);
  EXPECT_EQ(table.cellAtIndex(3)->getName(), "second");
  // The shown cell is renumbered and moved, not replaced: as row 3 of 21 it sits at 2100 - 300 =
  // 1800.
  EXPECT_EQ(table.cellAtIndex(3)->getPosition(), (eng::Vec2{0, 1800}));
  EXPECT_EQ(surface.size.height, 2100);
  unloaded.clear();
  --items;
  table.removeCellAtIndex(1);
  EXPECT_EQ(unloaded.front(), 1);
  EXPECT_EQ(table.cellAtIndex(2)->getName(), "second");
  EXPECT_EQ(table.shownIndexes(), (std::vector<int>{1, 2, 3}));
  // Indexes outside the list are ignored and leave the shown rows alone.
  table.updateCellAtIndex(0);
  table.updateCellAtIndex(99);
  EXPECT_EQ(table.shownIndexes().size(), 3u);
}

}  // namespace

namespace {

TEST(TableView, CellsLiveInTheScrollViewsContent) {
  auto view = TableView::create({100, 300});
  view->setDirection(eng::ScrollDirection::Vertical);
  // No load function is registered here, so the cells examined below are ones the table provides
  // itself.
  view->table().registerFunc<TableViewFuncType::cellNum>([] { return 20; });
  view->table().registerFunc<TableViewFuncType::cellSize>([](int) { return eng::Size{100, 100}; });
  view->reloadData();
  EXPECT_EQ(view->getInnerContainerSize().height, 2000);
  EXPECT_EQ(view->table().shownIndexes(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(view->cellAtIndex(1)->getParent(), view->getInnerContainer());
  view->jumpToBottom();
  EXPECT_EQ(view->getInnerContainerPosition(), (eng::Vec2{0, 0}));
  EXPECT_EQ(view->table().shownIndexes().back(), 20);
}

TEST(TableView, AScrollViewOfALayoutBecomesATableAndKeepsItsListener) {
  auto plain = eng::Node::create();
  EXPECT_THROW(TableView::attachTo(plain.get()), std::logic_error);

  auto view = eng::ScrollView::create({100, 300});
  view->setDirection(eng::ScrollDirection::Vertical);
  std::vector<eng::ScrollEvent> heard;
  view->addEventListener([&](eng::ScrollView*, eng::ScrollEvent e) { heard.push_back(e); });
  // The returned pointer owns the table's link to the view; resetting it at the end of the test
  // ends that link.
  auto table = TableView::attachTo(view.get());
  table->registerFunc<TableViewFuncType::cellNum>([] { return 20; });
  table->registerFunc<TableViewFuncType::cellSize>([](int) { return eng::Size{100, 100}; });
  table->reloadData();
  // The view keeps its own size; the inner container is what grows to the 2000 units of the list.
  EXPECT_EQ(view->getContentSize(), (eng::Size{100, 300}));
  EXPECT_EQ(view->getInnerContainerSize().height, 2000);
  EXPECT_EQ(table->shownIndexes(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(table->cellAtIndex(2)->getParent(), view->getInnerContainer());
  // The view's own moves reach the table, and its listener still hears them.
  heard.clear();
  view->setInnerContainerPosition({0, 0});
  EXPECT_EQ(table->shownIndexes().back(), 20);
  EXPECT_FALSE(heard.empty());
  table.reset();
  view->setInnerContainerPosition({0, -1700});  // no table listens any more
}

}  // namespace
