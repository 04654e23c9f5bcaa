/*
 * Sends drags, taps, wheel turns and jumps to scroll views, lists and page views, and checks where
 * the content comes to rest and which notices were sent. The fixture puts one vertical view in the
 * scene and logs its events; cases about lists and pages add their own views beside it. Touch and
 * frame helpers come from the base fixture, and a case that starts a coast or a bounce lets it
 * settle before reading the final position. Notices pile up in one log, so a case that counts them
 * after a jump clears it first.
 */
#include <gtest/gtest.h>

#include "engine/SceneTest.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

using namespace eng;

namespace {

// A 600 x 800 vertical view at (100, 100) over 3000 units of content.
class ScrollTest : public SceneTest {
 protected:
  // The base set-up goes first because the view is added to the scene it provides.
  void SetUp() override {
    SceneTest::SetUp();
    view = ScrollView::create({600, 800});
    view->setPosition(100, 100);
    view->setInnerContainerSize({600, 3000});
    view->addEventListener([this](ScrollView*, ScrollEvent e) { events.push_back(e); });
    scene->addChild(view);
  }
  // The inner container's y in the view: 800 - 3000 = -2200 shows the top, 0 shows the bottom, and
  // halfway is -1100. Values grow as the view moves down the content.
  float offset() const { return view->getInnerContainerPosition().y; }
  int count(ScrollEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // Ten seconds at sixty frames a second, ample for a coast, bounce or page turn to end.
  void settle() { frames(600); }

  std::shared_ptr<ScrollView> view;
  std::vector<ScrollEvent> events;
};

TEST_F(ScrollTest, StartsAtTheTopAndClampsJumps) {
  EXPECT_FLOAT_EQ(offset(), 800 - 3000);
  view->jumpToBottom();
  EXPECT_FLOAT_EQ(offset(), 0);
  view->jumpToPercentVertical(50);
  EXPECT_FLOAT_EQ(offset(), -1100);
  view->setInnerContainerPosition({0, 500});
  EXPECT_FLOAT_EQ(offset(), 500);  // placed as asked; a drag or a scroll brings it back
  view->jumpToTop();
  EXPECT_FLOAT_EQ(offset(), -2200);
  EXPECT_GE(count(ScrollEvent::ScrolledToTop), 1);
  EXPECT_GE(count(ScrollEvent::ScrolledToBottom), 1);
}

TEST_F(ScrollTest, DragOnAButtonScrollsAndCancelsItsTapButATapStillReachesIt) {
  view->jumpToPercentVertical(50);
  auto b = button({300, 1500});  // in sight
  view->getInnerContainer()->addChild(b);
  int taps = 0;
  std::vector<TouchEventType> seen;
  b->addClickEventListener([&](Widget*) { ++taps; });
  b->addTouchEventListener([&](Widget*, TouchEventType t) { seen.push_back(t); });
  // Content y 1500 less the offset of 1100 puts the button about 400 up an 800 high view. Touches
  // need world coordinates, so they are taken from its box after the jump.
  const Vec2 onButton = b->getWorldBox().center();

  tap(onButton);
  EXPECT_EQ(taps, 1);
  const float before = offset();
  drag(onButton, {0, 150}, 30);  // slowly, so that it coasts only a little
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(seen.back(), TouchEventType::Canceled);
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_GT(offset(), before + 100);
  // A small wobble stays a tap.
  settle();
  // The drag carried the button along, so its place is read again. The wait before this matters
  // too: a press on coasting content would only stop it and no tap would follow.
  const Vec2 movedTo = b->getWorldBox().center();
  press(movedTo);
  move(movedTo + Vec2{0, 6});
  release(movedTo + Vec2{0, 6});
  EXPECT_EQ(taps, 2);
}

TEST_F(ScrollTest, AFlingCoastsSlowsAndStopsInsideTheEnds) {
  view->jumpToPercentVertical(50);
  // Drops the notices caused by the jump, so the counts below belong to the fling alone.
  events.clear();
  drag({400, 400}, {0, 300}, 5);
  const float atRelease = offset();
  EXPECT_EQ(count(ScrollEvent::ScrollingBegan), 1);
  frames(5);
  const float early = offset() - atRelease;
  EXPECT_GT(early, 0);  // the content goes on moving after the finger lifts
  frames(5);
  EXPECT_LT(offset() - atRelease - early, early);  // and slows down
  settle();
  EXPECT_FALSE(view->isScrolling());
  EXPECT_EQ(count(ScrollEvent::ScrollingEnded), 1);
  EXPECT_LE(offset(), 0);
  EXPECT_GE(offset(), -2200);
  const float still = offset();
  const size_t noticed = events.size();
  frames(10);
  EXPECT_EQ(offset(), still);
  EXPECT_EQ(events.size(), noticed);  // no notices once still
}

TEST_F(ScrollTest, ATouchThatStopsAFlingTapsNothing) {
  view->jumpToPercentVertical(50);
  auto b = button({300, 1500});
  b->setContentSize({600, 400});
  view->getInnerContainer()->addChild(b);
  int taps = 0;
  b->addClickEventListener([&](Widget*) { ++taps; });
  drag({400, 300}, {0, 100}, 2);
  frames(2);
  // If the content were already still, the next tap would be an ordinary click and the case would
  // prove nothing, so it stops here.
  ASSERT_TRUE(view->isScrolling());
  tap(b->getWorldBox().center());
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(view->isScrolling());
  tap(b->getWorldBox().center());  // still now: a tap
  EXPECT_EQ(taps, 1);
}

TEST_F(ScrollTest, PulledPastTheTopItBouncesBack) {
  // The view starts at its top, so pulling down goes straight past the edge. Without resistance
  // the offset would reach -2500; it has to stay between that and -2200.
  drag({400, 400}, {0, -300});
  EXPECT_LT(offset(), -2200);  // past the top edge, with resistance
  EXPECT_GT(offset(), -2200 - 300);
  EXPECT_EQ(count(ScrollEvent::BounceTop), 1);
  settle();
  EXPECT_FLOAT_EQ(offset(), -2200);
  EXPECT_FALSE(view->isScrolling());

  view->setBounceEnabled(false);
  drag({400, 400}, {0, -300});
  EXPECT_FLOAT_EQ(offset(), -2200);
}

TEST_F(ScrollTest, EveryFrameOfMovementIsNoticed) {
  view->jumpToPercentVertical(50);
  events.clear();
  view->scrollToBottom(0.5f);
  frames(30);
  // Half a second is thirty frames; the bound of 29 leaves room for one frame that brings no
  // Scrolling notice.
  EXPECT_GE(count(ScrollEvent::Scrolling), 29);
  EXPECT_EQ(count(ScrollEvent::AutoScrollEnded), 1);
  EXPECT_FLOAT_EQ(offset(), 0);
  EXPECT_EQ(count(ScrollEvent::ScrolledToBottom), 1);
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderThePointerOnly) {
  view->jumpToPercentVertical(50);
  const float middle = offset();
  Director::get().wheel({400, 500}, -1);  // down: shows what lies below
  EXPECT_GT(offset(), middle);
  Director::get().wheel({400, 500}, 2);
  EXPECT_LT(offset(), middle);
  const float here = offset();
  // The view spans x 100 to 700 and y 100 to 900, so this point misses it and the offset must not
  // change at all.
  Director::get().wheel({900, 1500}, -1);
  EXPECT_EQ(offset(), here);
  view->jumpToTop();
  bool outerTook = false;
  auto outer = std::make_shared<TouchListener>();
  // The assignment records the call and also yields true, which marks the wheel turn as taken.
  outer->onWheel = [&](Vec2, float) { return outerTook = true; };
  scene->addTouchListener(outer);
  Director::get().wheel({400, 500}, 1);  // at the top already: the wheel goes on to the next taker
  EXPECT_TRUE(outerTook);
}

TEST_F(ScrollTest, ListLaysOutItemsInOrderWithTheGap) {
  auto list = ListView::create({500, 1000});
  list->setItemsMargin(10);
  list->setGravity(ListGravity::Left);
  scene->addChild(list);
  auto row = [](float h, const char* name) {
    auto w = std::make_shared<Widget>();
    w->setContentSize({300, h});
    w->setName(name);
    return w;
  };
  list->pushBackItem(row(400, "a"));
  list->pushBackItem(row(400, "c"));
  list->insertItem(row(400, "b"), 1);
  // An index beyond the end appends, so the order becomes a, b, c, end.
  list->insertItem(row(100, "end"), 99);
  list->doLayout();
  ASSERT_EQ(list->getItemCount(), 4u);
  EXPECT_EQ(list->getItem(1)->getName(), "b");
  // Three gaps between four rows add 30, so the content is 1330 high. Rows fill it from the top: a
  // sits at 1330 - 400 = 930, and b one gap and one row lower at 520.
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 400 * 3 + 100 + 30);
  EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 1330 - 400);
  EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 1330 - 810);
  EXPECT_FLOAT_EQ(list->getItem(0)->getPositionX(), 0);
  // The list shows its top at offset 1000 - 1330 = -330, so row a covers 600 to 1000 of its
  // height, and both 900 and 995 fall on it.
  EXPECT_EQ(list->getItemAt({100, 900}), list->getItem(0));
  EXPECT_EQ(list->getItemAt({100, 995}), list->getItem(0));
  EXPECT_EQ(list->getItemAt({400, 900}), nullptr);  // right of the rows

  list->jumpToItem(3, {0, 0}, {0, 0});  // the last row's bottom at the view's bottom
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
  EXPECT_EQ(list->getItemAt({100, 50}), list->getItem(3));

  list->removeItem(1);
  // No item has this index, and the call leaves the list as it is. The rows left measure 400 + 400
  // + 100 and two gaps, 920, which is under the view's 1000.
  list->removeItem(7);
  list->doLayout();
  EXPECT_EQ(list->getItem(1)->getName(), "c");
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 1000);  // shorter than the view: the view's
  list->removeAllItems();
  list->doLayout();
  EXPECT_EQ(list->getItemCount(), 0u);
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 1000);
  EXPECT_EQ(list->getItemAt({100, 500}), nullptr);
}

TEST_F(ScrollTest, ASwipeTurnsThePageAShortDragSpringsBack) {
  auto pages = PageView::create({1000, 600});
  scene->addChild(pages);
  for (int i = 0; i < 3; ++i) pages->addPage(std::make_shared<Widget>());
  int turns = 0;
  pages->addPageEventListener([&](PageView*) { ++turns; });
  EXPECT_FLOAT_EQ(pages->getItem(1)->getContentSize().width, 1000);

  drag({800, 300}, {-400, 0});
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -1000);
  EXPECT_EQ(turns, 1);

  press({500, 300});  // slow and short: back to where it was
  for (int i = 1; i <= 30; ++i) {
    move({500 - 2.f * static_cast<float>(i), 300});
    frames(1);
  }
  // Holding the finger still lets its speed die away, so the release is judged by distance alone:
  // 60 of 1000 units is too little to turn the page.
  frames(10);
  release({440, 300});
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -1000);
  EXPECT_EQ(turns, 1);

  drag({200, 300}, {400, 0});
  drag({200, 300}, {400, 0});  // past the first page: it stays there
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
  pages->scrollToPage(2);
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
  // One turn came from the first swipe, one from the way back and one from the scroll to page 2.
  // The pull past the first page adds none, nor does passing page 1 on the way.
  EXPECT_EQ(turns, 3);
}

TEST_F(ScrollTest, AListInAPageScrollsAlongItsAxisAndTheSwipeAcrossTurnsThePage) {
  // The fixture's own view would share the scene with the pages, so it is taken out and touches
  // concern just the pages and their list.
  view->removeFromParent();
  auto pages = PageView::create({1000, 1000});
  scene->addChild(pages);
  auto list = ListView::create({1000, 1000});
  pages->addPage(list);
  pages->addPage(std::make_shared<Widget>());
  std::shared_ptr<Button> first;
  for (int i = 0; i < 20; ++i) {
    auto b = std::make_shared<Button>();
    b->setContentSize({800, 200});
    list->pushBackItem(b);
    if (!first) first = b;
  }
  int taps = 0;
  first->addClickEventListener([&](Widget*) { ++taps; });
  list->doLayout();
  const Vec2 onFirst = first->getWorldBox().center();

  drag(onFirst, {0, 300}, 30);  // up the list
  settle();
  // The view height less the content height is the offset at the top, so this asks for more than
  // 200 units of travel from the 300 dragged.
  EXPECT_GT(list->getInnerContainerPosition().y, list->getInnerContainerSize().height * -1 + 1000 + 200);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
  EXPECT_EQ(taps, 0);

  const float listAt = list->getInnerContainerPosition().y;
  drag({500, 500}, {-500, 0});  // across: the next page
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, listAt);
}

// A row that counts how often it is drawn.
struct CountedRow : Widget {
  // Points at a counter owned by the test and shared by its rows, so one number covers a whole
  // list.
  int* visits;
  explicit CountedRow(int* v) : visits(v) { setContentSize({400, 100}); }
  void visit(Renderer& r, const DrawState& parent) override {
    ++*visits;
    Widget::visit(r, parent);
  }
};

TEST_F(ScrollTest, OnlyTheRowsInSightOfALongListAreDrawn) {
  for (const bool asItems : {true, false}) {
    auto list = ListView::create({400, 1000});
    scene->addChild(list);
    int visits = 0;
    for (int i = 0; i < 10000; ++i) {
      auto row = std::make_shared<CountedRow>(&visits);
      if (asItems) {
        list->pushBackItem(row);
      } else {
        row->setPosition(0, 100.f * static_cast<float>(i));
        list->getInnerContainer()->addChild(row);
      }
    }
    if (!asItems) list->setInnerContainerSize({400, 1000000});
    // Halfway down the hand-placed rows the offset is -(1000000 - 1000) / 2 = -499500, which shows
    // rows 4995 to 5004: ten exactly. The limit of 12 leaves room for one neighbour touching each
    // edge.
    list->jumpToPercentVertical(50);
    Renderer offscreen(nullptr);
    list->visit(offscreen, {});
    EXPECT_LE(visits, 12) << (asItems ? "items" : "children");
    EXPECT_GE(visits, 10) << (asItems ? "items" : "children");
    list->removeFromParent();
  }
}

TEST_F(ScrollTest, LayoutsFillTheInnerContainerTheListAndThePages) {
  auto tree = layout::parse(R"(<Node>
      <ScrollView name="sv" size="400,300" inner="400,900" bounce="false">
        <Button name="inside" size="100,100"/>
      </ScrollView>
      <ListView name="lv" size="400,300" gap="8" gravity="top" direction="horizontal">
        <Panel size="100,50"/><Panel size="100,50"/>
      </ListView>
      <PageView name="pv" size="400,300"><Panel/><Panel/></PageView>
    </Node>)",
                            "t");
  auto* sv = tree->find<ScrollView>("sv");
  ASSERT_NE(sv, nullptr);
  EXPECT_FALSE(sv->isBounceEnabled());
  EXPECT_TRUE(sv->isClippingEnabled());
  EXPECT_FLOAT_EQ(sv->getInnerContainerSize().height, 900);
  // Children written inside a scroll view go to its inner container, not to the view itself, or
  // they would not move with the content.
  EXPECT_EQ(tree->findNode("inside")->getParent(), sv->getInnerContainer());
  auto* lv = tree->find<ListView>("lv");
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->getDirection(), ScrollDirection::Horizontal);
  EXPECT_EQ(lv->getItemCount(), 2u);
  lv->doLayout();
  // The second panel starts after the first one's 100 and the gap of 8. Top gravity sets it at 300
  // - 50 = 250.
  EXPECT_FLOAT_EQ(lv->getItem(1)->getPositionX(), 108);
  EXPECT_FLOAT_EQ(lv->getItem(1)->getPositionY(), 250);
  auto* pv = tree->find<PageView>("pv");
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(pv->getPageCount(), 2u);
  EXPECT_FLOAT_EQ(pv->getItem(0)->getContentSize().height, 300);

  auto copy = std::static_pointer_cast<ListView>(lv->clone());
  EXPECT_EQ(copy->getItemCount(), 2u);
  // The clone must hold each item once, and its item list must point at the nodes in its own
  // container; the counts and the parent check together catch a doubled or detached copy.
  EXPECT_EQ(copy->getInnerContainer()->getChildrenCount(), 2u);
  EXPECT_EQ(copy->getItem(0)->getParent(), copy->getInnerContainer());
}

}  // namespace
