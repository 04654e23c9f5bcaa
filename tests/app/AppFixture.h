// A running scene over the built resources, without a window, for tests of screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/utils/PushCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace cardduel::test {

// Tests share the Director and the PushCenter, so both setup and teardown reset the Director to
// keep one test's scene out of the next.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* res = std::getenv("CARDDUEL_RES");
    // A failed assertion here makes GoogleTest skip the test body, and the null is not passed on.
    ASSERT_NE(res, nullptr) << "CARDDUEL_RES names the built resources";
    eng::FileUtils::get().setResourceRoot(res);
    eng::FileUtils::get().setSearchPaths({"", "ui/", "ui/GlobalRes/", "ui/MainScene/", "sound/", "fonts/"});
    eng::Director::get().reset();
    scene = std::make_shared<eng::Scene>("test");
    eng::Director::get().runScene(scene);
    frames(1);
  }
  void TearDown() override {
    eng::Director::get().reset();
    // These listeners are held outside the scene and have to be removed separately.
    PushCenter::get().removeAllListeners();
  }
  void frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) eng::Director::get().update(dt);
  }
  // Rounds to whole frames at 60 a second: 0.5 gives 30.5, cut to 30.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // A press and release at the middle of a node, in screen coordinates.
  void tap(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    // A node of 100 by 40 is touched at its own point (50, 20), converted to world space.
    const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
    frames(1);
  }
  size_t childrenNamed(const std::string& name) const {
    size_t n = 0;
    // Counts direct children of the scene, not deeper nodes.
    for (const auto& child : scene->getChildren()) n += child->getName() == name;
    return n;
  }
  eng::ScenePtr scene;
};

}  // namespace cardduel::test
