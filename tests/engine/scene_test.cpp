/*
 * Builds small node trees, lets frames run or sends touches, and reads the state back to check
 * transforms, ticking, actions, touch order, cloning and the cached pictures. Most cases hang
 * their nodes under the fixture's scene; the transform, clone and canvas cases need no frames. The
 * director, texture cache and file lookup are reached through shared accessors, so what a case
 * sets there outlives its local variables. Frame counts presume steps of a sixtieth of a second:
 * six frames finish an action of 0.1 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/SceneTest.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"

using namespace eng;

namespace {

// Where a node's corners land: anchor, scale, a clockwise turn and a skew, under a moved parent.
TEST_F(SceneTest, TransformsPlaceCornersWhereTheyBelong) {
  // The corner (100, 50) lies (50, 25) from the central anchor. Scaling makes that (100, 50), and
  // adding the positions (200, 300) and (10, 20) gives (310, 370). The clockwise turn makes the
  // scaled offset (50, -100), hence (260, 220).
  auto parent = Node::create();
  parent->setPosition({10, 20});
  auto node = Node::create();
  node->setContentSize({100, 50});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition({200, 300});
  node->setScale(2);
  parent->addChild(node);
  auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
  EXPECT_TRUE(near(node->convertToWorldSpace({100, 50}), {310, 370}));
  node->setRotation(90);  // clockwise: up becomes right
  EXPECT_TRUE(near(node->convertToWorldSpace({100, 50}), {260, 220}));
  EXPECT_TRUE(near(node->convertToNodeSpace({260, 220}), {100, 50}));
  node->setRotation(0);
  node->setSkewX(45);  // x grows with y
  // This point is (0, 25) from the anchor; the skew makes that (25, 25) and the scale (50, 50),
  // added to the anchor's world place (210, 320).
  EXPECT_TRUE(near(node->convertToWorldSpace({50, 50}), {260, 370}));
}

// A scene's pictures stay cached while anything shows them and are let go once the scene ends.
TEST_F(SceneTest, AnEndedSceneLetsGoOfItsPictures) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cardduel-scene-pictures";
  std::filesystem::create_directories(folder);
  // One surface serves twice: it is saved as the picture to load and then becomes the software
  // renderer's target, so it must outlive that renderer.
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_EQ(SDL_SaveBMP(dot, (folder / "dot.bmp").string().c_str()), 0);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(dot);
  ASSERT_NE(software, nullptr);
  TextureCache& cache = TextureCache::get();
  cache.setRenderer(software);
  FileUtils::get().setResourceRoot(folder);
  const size_t before = cache.textureBytes();

  auto shown = std::make_shared<Scene>("shown");
  shown->addChild(Sprite::create("dot.bmp"));
  // Moving the pointer leaves the test without a hold on the scene. A copy kept here would keep
  // its sprite, and so the picture, alive past the scene's end.
  Director::get().replaceScene(std::move(shown));
  auto kept = Sprite::create("dot.bmp");  // held outside any scene
  frames(2);
  EXPECT_EQ(cache.textureBytes(), before + 8 * 8 * 4);
  Director::get().replaceScene(std::make_shared<Scene>("next"));
  frames(1);
  EXPECT_EQ(cache.textureBytes(), before + 8 * 8 * 4);
  kept.reset();
  Director::get().replaceScene(std::make_shared<Scene>("last"));
  frames(1);
  EXPECT_EQ(cache.textureBytes(), before);

  // The shared cache gives up the renderer before it is destroyed; otherwise it would carry a
  // dangling pointer into later tests.
  cache.setRenderer(nullptr);
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(dot);
  std::filesystem::remove_all(folder);
}

TEST_F(SceneTest, RemovedNodeLivesToTheEndOfTheFrame) {
  auto child = Node::create();
  std::weak_ptr<Node> weak = child;
  scene->addChild(child);
  bool ranAfterRemoval = false;
  // The callback captures a raw pointer, because a shared one stored inside the node would make
  // the node own itself, and the weak pointer could not expire.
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

TEST_F(SceneTest, TicksFollowNewWorkRemovalsAndMovesBetweenQuietFrames) {
  std::vector<std::string> ticked;
  auto ticking = [&](const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    n->scheduleUpdate([&ticked, name](float) { ticked.push_back(name); });
    return n;
  };
  auto a = ticking("a"), b = ticking("b"), c = ticking("c");
  auto quiet = Node::create();
  for (auto& n : {a, b, c, quiet}) scene->addChild(n);
  auto frame = [&] {
    ticked.clear();
    frames(1);
    return ticked;
  };
  frames(3);
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c"}));

  quiet->scheduleUpdate([&ticked](float) { ticked.push_back("quiet"); });
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "quiet"}));

  std::weak_ptr<Node> gone = b;
  b->removeFromParent();
  // The local pointer has to go as well, or it would keep the node alive and the weak pointer
  // below would not expire.
  b.reset();
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c", "quiet"}));
  EXPECT_TRUE(gone.expired());

  // Ticks follow the tree: a child comes after its parent and before the parent's next sibling, so
  // under a the quiet node moves ahead of c.
  quiet->reparent(a.get(), 0);
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "quiet", "c"}));

  a->unscheduleAll();
  frames(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"quiet", "c"}));
}

TEST_F(SceneTest, SequenceRunsStepsInOrderAndCarriesOverflow) {
  auto n = Node::create();
  scene->addChild(n);
  std::vector<int> order;
  // The move takes six frames and the delay six more. The first call has no length of its own, so
  // it runs in the frame that completes the move.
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
  // Removal falls due at 0.5 s, thirty frames in. The first twenty frames stay short of it, and
  // the last twenty pass it, which shows that stopping the move by its handle left this sequence
  // running.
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

// A touch whose beginning closes a window (a choice answered as the finger comes down) stays with
// that window: what lay beneath it when the finger came down hears none of it.
TEST_F(SceneTest, ATouchThatClosesAWindowAsItBeginsDoesNotFallThrough) {
  auto beneath = button({200, 200});
  scene->addChild(beneath);
  int beneathTaps = 0;
  beneath->addClickEventListener([&](Widget*) { ++beneathTaps; });
  for (bool windowSwallows : {true, false}) {
    SCOPED_TRACE(windowSwallows);
    auto window = Node::create();
    window->setContentSize({1080, 2340});
    auto catcher = std::make_shared<TouchListener>();
    catcher->onBegan = [](const Touch&) { return true; };
    catcher->swallow = windowSwallows;
    window->addTouchListener(catcher);
    auto item = Node::create();  // above the window's catcher, passing touches on
    item->setContentSize({100, 100});
    item->setPosition(150, 150);
    auto answer = std::make_shared<TouchListener>();
    answer->swallow = false;
    int answers = 0;
    // Takes the window out of the tree while its touch is still being handed down. The raw pointer
    // avoids a cycle, since the callback hangs from an item that the window itself holds.
    answer->onBegan = [&, w = window.get()](const Touch&) {
      ++answers;
      w->removeFromParent();
      return true;
    };
    item->addTouchListener(answer);
    window->addChild(item);
    scene->addChild(window);
    const int before = beneathTaps;
    // The point lies on the item, the window and the button. The item lets the touch through, so
    // the catcher of the window just removed decides: the button gains no tap in the first round
    // and one in the second.
    tap({200, 200});
    frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(beneathTaps - before, windowSwallows ? 0 : 1) << "only a window that passes touches on lets them through";
  }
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
  // The button's own visible flag is left alone; hiding its parent must be enough to keep touches
  // from it.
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
  // Thirty frames have done half the move, and forty more exceed the rest. Had the change of
  // parent stopped the action, x would stay near 30.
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
  // Keeping the width gives the second screen a height of 2436 * 1080 / 1125 = 2338.56; keeping
  // the height gives the third a width of 1080 * 2340 / 1920 = 1316.25. The second is slightly
  // squatter than 1080 x 2340 and still keeps the width, so the switch lies at a squatter shape
  // than that.
  for (const Case& c : {Case{1080, 2340, true, 1080, 2340}, Case{1125, 2436, true, 1080, 2338.56f},
                        Case{1080, 1920, false, 1316.25f, 2340}}) {
    const Canvas fit = Canvas::fit(c.w, c.h);
    EXPECT_EQ(fit.fixedWidth, c.fixedWidth) << c.w << "x" << c.h;
    EXPECT_NEAR(fit.width, c.width, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(fit.height, c.height, 0.01) << c.w << "x" << c.h;
  }
}

}  // namespace
