// The base window: a modal one swallows every touch that begins on it, yet its own listeners, such
// as a tap beside a pop-up or a result screen's tap to leave, still hear those touches first.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/utils/Window.h"
#include "engine/input/Touch.h"

using namespace cardduel;

namespace {

class WindowTest : public test::AppFixture {};

TEST_F(WindowTest, AModalWindowHearsItsOwnTapsAndSwallowsTheRest) {
  int below = 0;
  auto under = eng::Node::create();
  auto beneath = std::make_shared<eng::TouchListener>();
  beneath->onBegan = [&below](const eng::Touch&) { return ++below, true; };
  under->addTouchListener(beneath);
  scene->addChild(under);

  for (bool modal : {true, false}) {
    below = 0;
    int heard = 0;
    auto window = std::make_shared<Window>("MainScene/layer_tip.csb", Window::Options{modal, 0});
    auto own = std::make_shared<eng::TouchListener>();
    own->onBegan = [](const eng::Touch&) { return true; };
    own->onEnded = [&heard](const eng::Touch&) { ++heard; };
    own->swallow = false;
    window->addTouchListener(own);
    scene->addChild(window, 10);
    frames(1);
    eng::Director::get().touch(eng::TouchPhase::Began, 0, {20, 20});
    eng::Director::get().touch(eng::TouchPhase::Ended, 0, {20, 20});
    frames(1);
    EXPECT_EQ(heard, 1) << (modal ? "modal" : "not modal");
    EXPECT_EQ(below, modal ? 0 : 1) << (modal ? "a modal window lets nothing through" : "an open one does");
    window->removeFromParent();
    frames(1);
  }
}

}  // namespace
