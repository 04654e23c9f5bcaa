// The tutorial scene by touches, without a server: between guides card touches do nothing while
// the chat and settings panels answer, and a drag that is cancelled leaves the lifted card where
// the guide put it.
#include "HubFixture.h"

#include <filesystem>

#include "app/battle/BoardCard.h"
#include "app/component/GuideLayer.h"
#include "app/data/CardTables.h"
#include "app/layer/duel/BettleCardLayer.h"
#include "app/layer/duel/LocalGuessLayer.h"
#include "app/scenes/LocalBattleScene.h"

using namespace cardduel;

namespace {

template <class T>
T* childOf(eng::Node* under) {
  T* last = nullptr;
  for (const auto& child : under->getChildren())
    if (auto* hit = dynamic_cast<T*>(child.get())) last = hit;
  return last;
}

class TutorialScene : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    std::vector<std::string> problems;
    loadCardSourcesOnce(directoryReader(std::filesystem::path(std::getenv("CARDDUEL_RES")) / "data"), problems);
    initCardsAndDescData();
  }

  LocalBattleScene* scene() { return dynamic_cast<LocalBattleScene*>(eng::Director::get().runningScene()); }

  void touch(const char* phase, eng::Vec2 at) {
    drive({{"do", "touch"}, {"phase", phase}, {"x", at.x}, {"y", at.y}});
  }
  void tapAt(eng::Vec2 at) {
    touch("began", at);
    touch("ended", at);
    step(0.1);
  }
  void tapCentre() { tapAt(eng::Director::get().canvas().center()); }

  // From the toss to the first notice of the duel: the player loses the toss and goes second.
  LocalBattleScene* startCourseOne() {
    App::get().enterScene("LocalBattleScene1");
    step(1);
    LocalBattleScene* s = scene();
    if (!s) return nullptr;
    auto* guess = childOf<LocalGuessLayer>(s);
    if (!guess) return nullptr;
    tapNode(childOf<eng::Button>(childOf<GuideLayer>(guess)));
    step(1);
    tapCentre();  // the notice of the lost toss
    step(1);
    return s;
  }
};

TEST_F(TutorialScene, BetweenGuidesCardsAreStillAndThePanelsAnswer) {
  LocalBattleScene* s = startCourseOne();
  ASSERT_TRUE(s);
  ASSERT_TRUE(childOf<GuideLayer>(s)) << "the first notice";
  tapCentre();
  // The rival draws and waits before its summon: no guide is up.
  ASSERT_FALSE(childOf<GuideLayer>(s));
  BoardCard* own = s->board().viewAt(PLAYER, LOCATION_HAND, 1);
  ASSERT_TRUE(own);
  tapNode(own);
  tapNode(own);
  EXPECT_FALSE(childOf<BettleCardLayer>(s)) << "a card between guides opens no pop-up";
  EXPECT_EQ(s->board().viewAt(PLAYER, LOCATION_HAND, 1), own) << "the card stays in the hand";

  ASSERT_TRUE(tap("btn_chat"));
  step(0.3);
  EXPECT_FLOAT_EQ(Driver::resolve("panel_chat")->getPositionX(), 0.0f);
  ASSERT_TRUE(tap("btn_emoticon_1"));
  EXPECT_EQ(dynamic_cast<eng::Text*>(Driver::resolve("img_chat_kuang_self/text_chat"))->getString(), Emoticons[0].word);
  ASSERT_TRUE(tap("btn_set"));
  step(0.3);
  EXPECT_FLOAT_EQ(Driver::resolve("panel_set")->getPositionX(), 1080.0f);
  shot("tutorial_between_guides");
}

TEST_F(TutorialScene, ACancelledDragLeavesTheLiftedCardInItsPlace) {
  LocalBattleScene* s = startCourseOne();
  ASSERT_TRUE(s);
  tapCentre();
  step(3);  // the rival's summon, the turn change and the player's draw
  GuideLayer* notice = childOf<GuideLayer>(s);
  ASSERT_TRUE(notice) << "the card notice of the drawn monster";
  BoardCard* lifted = childOf<BoardCard>(notice);
  ASSERT_TRUE(lifted);
  const eng::Vec2 place = lifted->getPosition();
  const eng::Vec2 start = lifted->getWorldBox().center();
  touch("began", start);
  touch("moved", start + eng::Vec2{200, 400});
  // Released away from where the card followed the finger: the touch is cancelled.
  touch("ended", start + eng::Vec2{-300, -100});
  step(0.5);
  EXPECT_EQ(lifted->getParent(), notice) << "the card stays on the guide";
  EXPECT_FLOAT_EQ(lifted->getPositionX(), place.x);
  EXPECT_FLOAT_EQ(lifted->getPositionY(), place.y);
  EXPECT_FALSE(childOf<BettleCardLayer>(s));

  // The guide still waits for the card: a tap on it opens the pop-up.
  tapNode(lifted);
  step(0.5);
  EXPECT_TRUE(childOf<BettleCardLayer>(s));
  shot("tutorial_summon_popup");
}

}  // namespace
