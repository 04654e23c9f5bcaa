#include <gtest/gtest.h>

#include "engine/SceneTest.h"
#include "engine/action/Action.h"
#include "engine/ui/Controls.h"

using namespace eng;

namespace {

TEST_F(SceneTest, RemovedNodeLivesToTheEndOfTheFrame) {
  auto child = Node::create();
  std::weak_ptr<Node> weak = child;
  scene->addChild(child);
  bool ranAfterRemoval = false;
  child->scheduleOnce(
      [&, raw = child.get()] {
        raw->removeFromParent();
        raw->setName("still here");  // would be a use after free without the grace period
        ranAfterRemoval = true;
      },
      0);
  child.reset();
  frames(1);
  EXPECT_TRUE(ranAfterRemoval);
  EXPECT_TRUE(weak.expired());
}

TEST_F(SceneTest, SequenceRunsStepsInOrderAndCarriesOverflow) {
  auto n = Node::create();
  scene->addChild(n);
  std::vector<int> order;
  n->runAction(sequence(moveBy(0.1f, {100, 0}), callFunc([&] { order.push_back(1); }), delay(0.1f),
                        callFunc([&] { order.push_back(2); })));
  frames(6);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  EXPECT_EQ(order, std::vector<int>{1});
  frames(7);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, StopByHandleAndRemoveSelf) {
  auto n = Node::create();
  scene->addChild(n);
  const ActionHandle h = n->runAction(repeatForever(moveBy(1, {10, 0})));
  n->runAction(sequence(delay(0.5f), removeSelf()));
  frames(10);
  n->stopAction(h);
  const float x = n->getPositionX();
  frames(10);
  EXPECT_FLOAT_EQ(n->getPositionX(), x);
  frames(20);
  EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(SceneTest, LaterSiblingOnTopTakesTheTouch) {
  auto below = button({200, 200}), above = button({220, 220});
  scene->addChild(below);
  scene->addChild(above);
  int belowTaps = 0, aboveTaps = 0;
  below->addClickEventListener([&](Widget*) { ++belowTaps; });
  above->addClickEventListener([&](Widget*) { ++aboveTaps; });
  tap({210, 210});
  EXPECT_EQ(aboveTaps, 1);
  EXPECT_EQ(belowTaps, 0);
  above->setSwallowTouches(false);
  tap({210, 210});
  EXPECT_EQ(aboveTaps, 2);
  EXPECT_EQ(belowTaps, 1);
}

TEST_F(SceneTest, ReleaseOutsideIsCancelledAndHiddenTakesNone) {
  auto b = button({200, 200});
  scene->addChild(b);
  std::vector<TouchEventType> seen;
  b->addTouchEventListener([&](Widget*, TouchEventType t) { seen.push_back(t); });
  Director::get().touch(TouchPhase::Began, 0, {200, 200});
  Director::get().touch(TouchPhase::Moved, 0, {600, 600});
  Director::get().touch(TouchPhase::Ended, 0, {600, 600});
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), TouchEventType::Began);
  EXPECT_EQ(seen.back(), TouchEventType::Canceled);
  seen.clear();
  auto holder = Node::create();
  scene->addChild(holder);
  b->reparent(holder.get(), 0);
  holder->setVisible(false);
  tap({200, 200});
  EXPECT_TRUE(seen.empty());
}

TEST_F(SceneTest, ReparentKeepsActions) {
  auto a = Node::create(), b = Node::create(), n = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  a->addChild(n);
  n->runAction(moveBy(1, {60, 0}));
  frames(30);
  n->reparent(b.get(), 0);
  frames(40);
  EXPECT_NEAR(n->getPositionX(), 60, 0.01);
  EXPECT_EQ(n->getParent(), b.get());
}

TEST_F(SceneTest, CloneCopiesTheSubtree) {
  auto root = Node::create();
  root->setName("root");
  auto t = Text::create("hello");
  t->setName("label");
  root->addChild(t, 3);
  auto copy = root->clone();
  auto* label = copy->find<Text>("label");
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label, t.get());
  EXPECT_EQ(label->getString(), "hello");
  EXPECT_EQ(label->getLocalZOrder(), 3);
}

TEST(CanvasFit, FixesTheSideTheScreenShapeCalls) {
  struct Case {
    int w, h;
    bool fixedWidth;
    float width, height;
  };
  for (const Case& c : {Case{1080, 2340, true, 1080, 2340}, Case{1125, 2436, true, 1080, 2338.56f},
                        Case{1080, 1920, false, 1316.25f, 2340}}) {
    const Canvas fit = Canvas::fit(c.w, c.h);
    EXPECT_EQ(fit.fixedWidth, c.fixedWidth) << c.w << "x" << c.h;
    EXPECT_NEAR(fit.width, c.width, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(fit.height, c.height, 0.01) << c.w << "x" << c.h;
  }
}

}  // namespace
