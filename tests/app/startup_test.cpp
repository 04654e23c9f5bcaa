/*
 * Checks the canvas a window size yields, the game's resource folder list, views built by
 * registered name, the client config setter and the splash scene's timed exit. The view, config
 * and scene tests work on process-wide singletons reached through get(), not on objects of their
 * own. The splash test needs the scenes registered before it enters one by name, and then moves
 * time on itself in frames and seconds.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/scenes/Scenes.h"
#include "app/utils/App.h"
#include "app/utils/SystemConfig.h"
#include "engine/scene/Director.h"

using namespace cardduel;

TEST(CanvasFit, TheSideThatIsFixedAndTheDesignSize) {
  const eng::Canvas tall = eng::Canvas::fit(1080, 2340);
  EXPECT_TRUE(tall.fixedWidth);
  EXPECT_FLOAT_EQ(tall.scale, 1);
  EXPECT_FLOAT_EQ(tall.height, 2340);

  // The width is pinned to 1080 units, so 2436 pixels become 2436 * 1080 / 1125 = 2338.56 units,
  // slightly under 2340, and the width still counts as the fixed side.
  const eng::Canvas exact = eng::Canvas::fit(1125, 2436);  // on the threshold itself
  EXPECT_TRUE(exact.fixedWidth);
  EXPECT_FLOAT_EQ(exact.width, 1080);
  EXPECT_NEAR(exact.height, 2338.56, 1e-3);

  // Here the height is pinned: the scale is 1920 / 2340 = 0.820513, the width 1080 / 0.820513 =
  // 1316.25 units, and the layout starts at half the surplus, (1316.25 - 1080) / 2 = 118.125.
  const eng::Canvas wide = eng::Canvas::fit(1080, 1920);
  EXPECT_FALSE(wide.fixedWidth);
  EXPECT_NEAR(wide.scale, 0.820513, 1e-5);
  EXPECT_NEAR(wide.width, 1316.25, 1e-3);
  EXPECT_NEAR(wide.layoutOrigin().x, 118.125, 1e-3);
}

TEST(SearchPaths, TheFoldersOfTheGame) {
  EXPECT_EQ(ui_path.size(), 25u);
  EXPECT_EQ(ui_path.front(), "ani/");
  EXPECT_EQ(ui_path.back(), "ui/HotUpdateScene");
}

TEST(Views, AViewIsBuiltByNameWithItsValue) {
  App::get().registerView("Badge", [](const SceneArgs& args) {
    auto node = eng::Node::create();
    // The cast needs exactly a std::string in the args; a bare literal would be held as a char
    // pointer and throw, hence the explicit std::string in the calls below.
    node->setName(std::any_cast<std::string>(args));
    return node;
  });
  EXPECT_EQ(App::get().createView("Badge", std::string("gold"))->getName(), "gold");
  // Equal names and values must still give two separate nodes, so a built view is not cached.
  EXPECT_NE(App::get().createView("Badge", std::string("a")), App::get().createView("Badge", std::string("a")));
  EXPECT_THROW(App::get().createView("Nobody"), std::logic_error);
}

TEST(SystemConfig, ClientConfigTakesTheMinimumRoundsOnly) {
  SystemConfig& config = SystemConfig::get();
  config.setClientConfig(7);
  EXPECT_EQ(config.clientConfig.battleMinRoundCnt, 7);
  // No config resets the value to 0 instead of keeping the 7 set before.
  config.setClientConfig(std::nullopt);
  EXPECT_EQ(config.clientConfig.battleMinRoundCnt, 0);
  server_pb::ClientConfig reply;
  reply.set_battleminroundcnt(3);
  config.setClientConfig(reply);
  EXPECT_EQ(config.clientConfig.battleMinRoundCnt, 3);
  config.setClientConfig(server_pb::ClientConfig{});
  EXPECT_EQ(config.clientConfig.battleMinRoundCnt, 0);
}

namespace {

class SplashTest : public test::AppFixture {
 protected:
  void SetUp() override {
    test::AppFixture::SetUp();
    registerScenes();
  }
};

TEST_F(SplashTest, DesktopsLeaveAfterTwoSecondsWithoutVideo) {
  bool built = false;
  // The factory runs only when the splash moves on, so the flag marks the moment of leaving.
  App::get().registerScene("AfterSplash", [&](const SceneArgs&) {
    built = true;
    return std::make_shared<eng::Scene>("AfterSplash");
  });
  App::get().enterScene("HelloScene", std::string("AfterSplash"));
  frames(2);
  ASSERT_EQ(eng::Director::get().runningScene()->sceneName(), "HelloScene");
  // The two steps straddle the limit: still waiting after about 1.9 s, gone by about 2.1 s.
  seconds(1.9f);
  EXPECT_FALSE(built);
  seconds(0.2f);
  EXPECT_TRUE(built);
  frames(2);
  EXPECT_EQ(eng::Director::get().runningScene()->sceneName(), "AfterSplash");
}

}  // namespace
