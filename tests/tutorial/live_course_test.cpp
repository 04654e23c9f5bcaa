// Both tutorial courses played from the hub by touches through the driver, against the local
// server: a newly registered player is guided into course 1, plays it to the end, then plays
// course 2 from the tutorial list; both done marks come back after the server and the client
// start again.
#include "LiveHubFixture.h"

#include <fmt/format.h>

#include "app/battle/BoardCard.h"
#include "app/component/GuideLayer.h"
#include "app/domain/User.h"
#include "app/layer/duel/BettleCardLayer.h"
#include "app/layer/duel/GameAskLayer.h"
#include "app/layer/duel/GamePaiDuiLayer.h"
#include "app/layer/duel/LocalGuessLayer.h"
#include "app/scenes/LocalBattleScene.h"

using namespace cardduel;

namespace {

template <class T>
T* findChild(eng::Node* under) {
  if (!under) return nullptr;
  for (const auto& child : under->getChildren()) {
    if (!child->isVisible()) continue;
    if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
  }
  return nullptr;
}

template <class T>
T* findDeep(eng::Node* under) {
  for (const auto& child : under->getChildren()) {
    if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    if (auto* hit = findDeep<T>(child.get())) return hit;
  }
  return nullptr;
}

// The topmost guide overlay.
GuideLayer* topGuide(eng::Node* under) {
  GuideLayer* top = nullptr;
  for (const auto& child : under->getChildren())
    if (auto* guide = dynamic_cast<GuideLayer*>(child.get())) top = guide;
  return top;
}

constexpr const char* kPhone = "13977770001";
constexpr const char* kPassword = "lesson123";

class LiveCourse : public LiveHubFixture {
 protected:
  // A server of this process on the test's state folder, reached by the client's settings.
  void startServer() {
    server_.reset();
    server_.emplace(server::testing::testSettings(serverData_.path(), inbox_));
    ClientConfig& config = mutableConfig();
    config.host = "127.0.0.1";
    config.httpPort = server_->httpPort();
    config.tcpPort = server_->tcpPort();
  }

  // Through the login screen; a new account names itself and skips the inviter.
  bool logIn(bool newAccount) {
    setHubWorld(nullptr);
    App::get().enterScene("LoginScene", {});
    if (!waitFor([this] { return shown("layer_login/btnlogin"); })) return shot("no_login_screen"), false;
    if (!submitLogin(kPhone, kPassword)) return false;
    if (newAccount) {
      if (!waitFor([this] { return shown("layer_registnick/Button_4"); })) return shot("no_nickname_screen"), false;
      if (!typeInto("layer_registnick/TextField_7", "新来的学徒") || !tap("layer_registnick/Button_4")) return false;
      if (!waitFor([this] { return shown("layer_registinvite/Button_fangqi"); })) return shot("no_inviter_screen"), false;
      if (!tap("layer_registinvite/Button_fangqi")) return false;
      if (!waitFor([this] { return shown("layer_tip/btnok"); }, 5) || !tap("layer_tip/btnok"))
        return shot("no_skip_question"), false;
    }
    if (!waitFor([this] { return hub() != nullptr; })) return shot("no_hub"), false;
    return waitFor([] { return !eng::Director::get().inTransition(); }, 3);
  }

  LocalBattleScene* course() { return dynamic_cast<LocalBattleScene*>(eng::Director::get().runningScene()); }

  void tapAt(eng::Vec2 at) {
    drive({{"do", "touch"}, {"phase", "began"}, {"x", at.x}, {"y", at.y}});
    drive({{"do", "touch"}, {"phase", "ended"}, {"x", at.x}, {"y", at.y}});
  }
  void tapCentre() { tapAt(eng::Director::get().canvas().center()); }

  void snap(const std::string& name) {
    shot(fmt::format("{}_{:02}", name, shots_++));
  }

  // Answers whatever the guess layer asks: the guided copy, or the notice.
  bool playGuess(LocalGuessLayer& guess) {
    GuideLayer* guide = topGuide(&guess);
    if (!guide) return false;
    snap(shotName_);
    if (auto* copy = findChild<eng::Button>(guide)) {
      tapNode(copy);
    } else {
      tapCentre();
    }
    return true;
  }

  // One guided action of the course, as a player reads the screen; false when nothing waits.
  bool playOneAction(LocalBattleScene& scene) {
    if (auto* guess = findChild<LocalGuessLayer>(&scene)) return playGuess(*guess);
    if (auto* ask = findChild<GameAskLayer>(&scene)) {
      GuideLayer* guide = topGuide(ask);
      if (!guide) return false;
      snap(shotName_);
      tapNode(findChild<eng::Button>(guide));
      return true;
    }
    if (auto* panel = findChild<GamePaiDuiLayer>(&scene)) {
      BoardCard* thumb = findDeep<BoardCard>(panel);
      if (!thumb) return false;
      snap(shotName_);
      tapNode(thumb);
      // The chosen card shows the selection mark and its ring's selected mark.
      EXPECT_TRUE(thumb->findNode("img_choose_58")->isVisible());
      EXPECT_TRUE(thumb->findNode("img_sel_yes")->isVisible());
      snap(shotName_);
      tap("paiduiNode/btn_ok");
      return true;
    }
    if (findChild<BettleCardLayer>(&scene)) {
      snap(shotName_);
      // Every button is tried from the left; only the guided one closes the pop-up.
      for (const char* button : {"Button_launch", "Button_summon", "Button_spsummon", "Button_place", "Button_reposDef",
                                 "Button_reposAtk", "Button_attck"}) {
        const std::string path = std::string("showBettleCardLayer/") + button;
        if (!shown(path)) continue;
        tap(path);
        if (!findChild<BettleCardLayer>(&scene)) return true;
        EXPECT_TRUE(shown(path)) << "a button that does not answer leaves the pop-up open";
      }
      return !findChild<BettleCardLayer>(&scene) || (ADD_FAILURE() << "no button answered", false);
    }
    GuideLayer* guide = topGuide(&scene);
    if (!guide) return false;
    snap(shotName_);
    if (auto* card = findChild<BoardCard>(guide)) {
      tapNode(card);
    } else if (auto* copy = findChild<eng::Button>(guide)) {
      tapNode(copy);
    } else {
      tapCentre();
    }
    return true;
  }

  // Plays the course of the running scene to its end, waiting out the animations in game time.
  void playCourse(const std::string& name) {
    shotName_ = name;
    LocalBattleScene* scene = course();
    ASSERT_TRUE(scene);
    constexpr int kEnough = 400;
    int idle = 0;
    for (int i = 0; i < kEnough && !scene->finished(); ++i) {
      step(0.3);
      if (scene->finished()) break;
      if (playOneAction(*scene)) {
        idle = 0;
        step(0.2);
      } else {
        ASSERT_LT(++idle, 40) << "the course waits for nothing a player can see";
      }
    }
    ASSERT_TRUE(scene->finished());
  }

  // Starts a course from the tutorial list and plays it to its last hit.
  void playFromList(const std::string& startButton, int number) {
    shots_ = 0;
    const std::string name = "course" + std::to_string(number);
    ASSERT_TRUE(tap(startButton));
    ASSERT_TRUE(waitFor([this] { return course() != nullptr; }, 10));
    step(1);
    snap(name);
    ASSERT_EQ(course()->courseNumber(), number);
    playCourse(name);
  }

  // A tap on the completion notice sends the finish request; its reply leads back to the list.
  void finishCourse(const std::string& name) {
    step(0.5);
    snap(name);
    tapCentre();
    ASSERT_TRUE(waitFor([this] { return hub() != nullptr; }, 10)) << "the finish reply never came";
    ASSERT_TRUE(waitFor([this] { return shown("JiaoXueContentLayer/btn_start_2"); }, 5));
  }

  int shots_ = 0;
  std::string shotName_;
  server::testing::ScratchFolder serverData_;
  server::testing::CodeInbox inbox_;
  std::optional<server::testing::InProcessServer> server_;
};

TEST_F(LiveCourse, ANewPlayerPlaysBothCoursesAndTheirMarksStay) {
  startServer();
  ASSERT_TRUE(server::testing::registerAccount(mutableConfig().httpPort, inbox_, kPhone, kPassword).contains("uid"));
  ASSERT_TRUE(logIn(true)) << "the new account did not reach the hub";
  ASSERT_EQ(user().guideInfo, (std::vector<int>{0, 0}));
  // The guides of a new player lead from the hub into the novice area, the list and course 1.
  shot("first_run_guide");
  ASSERT_TRUE(tap("layer_guide/btn_next_guide"));
  ASSERT_TRUE(tap("layer_guide/fbdz"));
  ASSERT_TRUE(tap("layer_guide/match_type"));
  ASSERT_TRUE(shown("XinShouLayer"));
  shot("novice_area_new");
  ASSERT_TRUE(tap("btn_jcjx"));
  ASSERT_TRUE(shown("JiaoXueContentLayer"));
  shot("tutorial_list_new");
  playFromList("btn_start_1", 1);
  {
    const DataFrame& one = course()->dataFrame();
    EXPECT_EQ(one.data[static_cast<std::size_t>(one.enemyId)].hp, 0);
    EXPECT_EQ(one.data[static_cast<std::size_t>(one.playerId)].deckcard, 33);
    EXPECT_EQ(one.data[static_cast<std::size_t>(one.enemyId)].deckcard, 33);
  }
  finishCourse("course1");
  EXPECT_TRUE(shown("JiaoXueContentLayer/btn_start_1/text_done"));
  EXPECT_FALSE(shown("JiaoXueContentLayer/btn_start_2/text_done"));
  shot("tutorial_list_one_done");

  playFromList("JiaoXueContentLayer/btn_start_2", 2);
  {
    const DataFrame& two = course()->dataFrame();
    EXPECT_EQ(two.data[static_cast<std::size_t>(two.enemyId)].hp, 0);
    EXPECT_EQ(two.data[static_cast<std::size_t>(two.playerId)].deckcard, 31);
    EXPECT_EQ(two.data[static_cast<std::size_t>(two.enemyId)].deckcard, 33);
    EXPECT_EQ(two.data[static_cast<std::size_t>(two.playerId)].grave.count(), 2);
    EXPECT_EQ(two.data[static_cast<std::size_t>(two.enemyId)].grave.count(), 2);
  }
  finishCourse("course2");
  EXPECT_TRUE(shown("JiaoXueContentLayer/btn_start_2/text_done"));

  // A new server on the same state and a new login: the marks come from the server.
  user().guideInfo.reset();
  startServer();
  ASSERT_TRUE(logIn(false));
  ASSERT_EQ(user().guideInfo, (std::vector<int>{1, 1}));
  ASSERT_TRUE(closeArrivalWindows());
  ASSERT_TRUE(tap("btnleisure"));
  ASSERT_TRUE(tap("MatchingLayer/btn_xinshou"));
  ASSERT_TRUE(tap("XinShouLayer/btn_jcjx"));
  EXPECT_TRUE(shown("JiaoXueContentLayer/btn_start_1/text_done"));
  EXPECT_TRUE(shown("JiaoXueContentLayer/btn_start_2/text_done"));
  shot("tutorial_list_both_done");
}

}  // namespace
