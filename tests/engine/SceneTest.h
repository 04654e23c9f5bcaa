// The fixture of the engine's scene tests: a running scene without a window, frames of game
// time, and touches through the director's dispatcher.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::get().reset();
    scene = std::make_shared<eng::Scene>("test");
    eng::Director::get().runScene(scene);
  }
  void TearDown() override { eng::Director::get().reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::get().update(1.f / 60);
  }
  void press(eng::Vec2 at) { eng::Director::get().touch(eng::TouchPhase::Began, 0, at); }
  void move(eng::Vec2 at) { eng::Director::get().touch(eng::TouchPhase::Moved, 0, at); }
  void release(eng::Vec2 at) { eng::Director::get().touch(eng::TouchPhase::Ended, 0, at); }
  void tap(eng::Vec2 at) {
    press(at);
    release(at);
  }
  // A finger that goes down at `from` and moves `by` in `steps` frames, then lifts.
  void drag(eng::Vec2 from, eng::Vec2 by, int steps = 5) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
      move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      frames(1);
    }
    release(from + by);
  }
  std::shared_ptr<eng::Button> button(eng::Vec2 at) {
    auto b = std::make_shared<eng::Button>();
    b->setContentSize({100, 100});
    b->setPosition(at);
    return b;
  }
  eng::ScenePtr scene;
};
