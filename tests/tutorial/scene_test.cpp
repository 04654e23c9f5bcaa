// The tutorial scene by touches, without a server: between guides card touches do nothing while
// the chat and settings panels answer, and a drag that is cancelled leaves the lifted card where
// the guide put it.
#include "HubFixture.h"

#include <fmt/format.h>

#include <filesystem>
#include <random>

#include "app/battle/BoardCard.h"
#include "app/component/GuideLayer.h"
#include "app/data/CardTables.h"
#include "app/domain/User.h"
#include "app/layer/duel/BettleCardLayer.h"
#include "app/layer/duel/GameAskLayer.h"
#include "app/layer/duel/GamePaiDuiLayer.h"
#include "app/layer/duel/LocalGuessLayer.h"
#include "app/scenes/LocalBattleScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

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

// A board label by name; hidden ones too.
std::string label(LocalBattleScene& s, const char* name, const char* under = nullptr) {
  BattleBoard& board = s.board();
  auto* text = under ? board.findIn<eng::Text>(board.find(under), name) : board.find<eng::Text>(name);
  return text->getString();
}

// The board's labels read against what they should show, named on failure.
void expectLabels(LocalBattleScene& s, std::initializer_list<std::pair<const char*, const char*>> expected,
                  const char* when) {
  for (const auto& [name, value] : expected) EXPECT_EQ(label(s, name), value) << name << " " << when;
}

// A fresh board shows its counters bare; once the lost toss is tapped away the deck counters, the
// round label, the turn banner and the first notice are there in the same moment, with no deal
// to wait for.
TEST_F(TutorialScene, TheDuelStartsAtOnceWhenTheLostTossIsTappedAway) {
  App::get().enterScene("LocalBattleScene1");
  step(1);
  LocalBattleScene* s = scene();
  ASSERT_TRUE(s);
  BattleBoard& board = s->board();
  expectLabels(*s,
               {{"mydecknum", "0"},
                {"enemydecknum", "0"},
                {"text_round_num", ""},
                {"myhp", ""},
                {"enemyhp", ""},
                {"text_daojishi", "0"}},
               "on a fresh board");
  EXPECT_FALSE(board.find("text_daojishi")->isVisible());
  EXPECT_FALSE(board.find("img_blackGradient2_1")->isVisible());
  shot("tutorial_fresh_board");

  auto* guess = childOf<LocalGuessLayer>(s);
  ASSERT_TRUE(guess);
  // The toss's label stands still at "5秒" in its own look until the pick.
  auto* countdown = dynamic_cast<eng::Text*>(guess->findNode("text_countdown"));
  ASSERT_TRUE(countdown);
  step(2);
  EXPECT_EQ(countdown->getString(), "5秒");
  const eng::TextStyle& look = countdown->label()->style();
  EXPECT_EQ(look.font, "HYPangDunDunJ-2.ttf");
  EXPECT_FLOAT_EQ(look.size, 70);
  EXPECT_EQ(look.color, (eng::Color4B{255, 208, 104, 255}));
  EXPECT_EQ(look.outlineColor, (eng::Color4B{59, 38, 37, 255}));
  EXPECT_FLOAT_EQ(look.outlineWidth, 4);
  EXPECT_FLOAT_EQ(countdown->getPositionX(), 540);
  EXPECT_FLOAT_EQ(countdown->getPositionY(), 732.5f);
  // The hand bar stands with its middle at (540, 201).
  eng::Node* bar = guess->findNode("guessChooseCom");
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->getPositionX(), 540);
  EXPECT_FLOAT_EQ(bar->getPositionY(), 201);
  EXPECT_FLOAT_EQ(bar->getWorldBox().center().y, guess->findNode("btn_scissors")->getWorldBox().center().y);
  tapNode(childOf<eng::Button>(childOf<GuideLayer>(guess)));
  step(0.1);
  EXPECT_FALSE(guess->findNode("text_countdown")) << "the pick takes the label away";
  step(1);
  ASSERT_TRUE(childOf<GuideLayer>(guess)) << "the notice of the lost toss";
  const eng::Vec2 centre = eng::Director::get().canvas().center();
  touch("began", centre);
  touch("ended", centre);
  // Not a frame later.
  expectLabels(*s,
               {{"mydecknum", "35"},
                {"enemydecknum", "35"},
                {"myhp", "2000"},
                {"enemyhp", "2000"},
                {"text_round_num", "1"}},
               "at the tap");
  EXPECT_TRUE(board.find("img_blackGradient2_1")->isVisible());
  EXPECT_EQ(label(*s, "Text_1", "img_blackGradient2_1"), "对方回合");
  GuideLayer* notice = childOf<GuideLayer>(s);
  ASSERT_TRUE(notice) << "the first notice";
  ASSERT_TRUE(notice->text);
  EXPECT_EQ(notice->text->getString(), "将对手的生命值降低至0获胜吧！");
  EXPECT_EQ(s->dataFrame().data[0].hand.count(), 5);
  EXPECT_EQ(s->dataFrame().data[1].hand.count(), 5);
  step(1);
  expectLabels(*s, {{"mydecknum", "35"}, {"enemydecknum", "35"}}, "a second on: no count runs on");
  shot("tutorial_first_notice");

  // The rival's draw is counted at once too.
  tapCentre();
  expectLabels(*s, {{"mydecknum", "35"}, {"enemydecknum", "34"}}, "at the rival's draw");
}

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
  auto* popup = childOf<BettleCardLayer>(s);
  ASSERT_TRUE(popup);
  // Its hint keeps the top bubble's place, and the one-line bubble stays clear of the card's name.
  GuideLayer* hint = childOf<GuideLayer>(s);
  ASSERT_TRUE(hint && hint->text_di);
  EXPECT_FLOAT_EQ(hint->text_di->getPositionX(), 540.0f);
  EXPECT_FLOAT_EQ(hint->text_di->getPositionY(), 2000.0f);
  auto* name = popup->layoutRoot()->findNode("Text_3");
  ASSERT_TRUE(name);
  EXPECT_GE(hint->text_di->getWorldBox().y, name->getWorldBox().top()) << "the bubble covers the card's name";
  shot("tutorial_summon_popup");
}

TEST_F(TutorialScene, TheGuidedPromptsLetOnlyTheGuidedAnswerThrough) {
  LocalBattleScene* s = startCourseOne();
  ASSERT_TRUE(s);

  // The yes/no box: its time stands still, and only the copy of confirm answers.
  std::vector<bool> answers;
  auto ask = std::make_shared<GameAskLayer>("是否发动效果？", [&answers](bool yes) { answers.push_back(yes); }, 15000,
                                            nullptr);
  ask->guide(std::string("请点击确定"));
  s->addChild(ask, ZORDER_TIP);
  step(3);
  EXPECT_EQ(dynamic_cast<eng::Text*>(Driver::resolve("askLayer/text_time"))->getString(), "15");
  tapNode(Driver::resolve("askLayer/btn_quxiao"));
  EXPECT_TRUE(answers.empty()) << "the real buttons lie under the guide";
  ASSERT_TRUE(tap("btn_queding"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(childOf<GameAskLayer>(s));

  // The card pop-up: the other command only presses, a tap beside the buttons does nothing.
  auto card = std::make_shared<DuelCard>();
  card->id = 9;
  card->cmdFlag = COMMAND_SUMMON | COMMAND_MSET;
  std::vector<int> commands;
  auto popup = std::make_shared<BettleCardLayer>(card, false, [&commands](int c) { commands.push_back(c); }, nullptr);
  popup->guide([](int c) { return c == COMMAND_SUMMON; });
  s->addChild(popup, ZORDER_TIP);
  ASSERT_TRUE(tap("showBettleCardLayer/Button_place"));
  tapAt({60, 60});
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(childOf<BettleCardLayer>(s));
  ASSERT_TRUE(tap("showBettleCardLayer/Button_summon"));
  EXPECT_EQ(commands, std::vector<int>{COMMAND_SUMMON});
  EXPECT_FALSE(childOf<BettleCardLayer>(s));
}

// A card in the selection panel shows the selectable ring; chosen, the selection mark and the
// ring's selected mark; taken back, neither.
TEST_F(TutorialScene, AChosenPanelCardShowsTheRingsSelectedMark) {
  LocalBattleScene* s = startCourseOne();
  ASSERT_TRUE(s);
  auto entry = std::make_shared<DuelCard>();
  entry->id = 8;
  entry->location = LOCATION_DECK;
  entry->seq = 31;
  entry->position = POS_FACEUP;
  entry->select_seq = 1;
  CardListPrompt prompt;
  prompt.cards = {entry};
  prompt.time = 15000;
  prompt.ownPlayerId = 0;
  prompt.onConfirmClick = [] {};
  auto panel = std::make_shared<GamePaiDuiLayer>("self", "select", std::move(prompt), false);
  s->addChild(panel, ZORDER_TIP);
  step(0.5);
  BoardCard* thumb = nullptr;
  std::function<void(eng::Node*)> seek = [&](eng::Node* under) {
    for (const auto& child : under->getChildren()) {
      if (!thumb) thumb = dynamic_cast<BoardCard*>(child.get());
      if (!thumb) seek(child.get());
    }
  };
  seek(panel.get());
  ASSERT_TRUE(thumb);
  auto marks = [thumb] {
    return std::pair{thumb->findNode("img_choose_58")->isVisible(), thumb->findNode("img_sel_yes")->isVisible()};
  };
  EXPECT_TRUE(thumb->findNode("img_sel")->isVisible()) << "the selectable ring";
  EXPECT_EQ(marks(), std::pair(false, false));
  panel->setSelectState(entry, true);
  EXPECT_EQ(marks(), std::pair(true, true)) << "chosen";
  shot("tutorial_panel_chosen");
  panel->setSelectState(entry, false);
  EXPECT_EQ(marks(), std::pair(false, false)) << "taken back";
  EXPECT_TRUE(thumb->findNode("img_sel")->isVisible()) << "the ring stays";
}

TEST_F(TutorialScene, TheBoardStandsOnThePlayersMapAndAFieldSpellCoversIt) {
  EXPECT_EQ(BattleBoard::mapFor(0), 1);
  EXPECT_EQ(BattleBoard::mapFor(1), 1);
  EXPECT_EQ(BattleBoard::mapFor(4), 4);
  EXPECT_EQ(BattleBoard::mapFor(99), 1) << "a number no map is drawn for";
  auto ground = [this] {
    eng::Node* map = scene() ? scene()->board().find("pic_bg") : nullptr;
    auto* picture = map ? dynamic_cast<eng::ImageView*>(map->getChildByName("map_picture")) : nullptr;
    return picture ? picture->getImage() : std::string();
  };
  const long missing = eng::diagnostics().missing;
  for (auto [sceneId, map] : {std::pair{0, 1}, std::pair{4, 4}}) {
    user().sceneId = sceneId;
    App::get().enterScene("LocalBattleScene2");
    step(1);
    ASSERT_TRUE(scene());
    EXPECT_EQ(ground(), fmt::format("BattleScene/img/imgMap/img_map_bg_{}.jpg", map));
  }
  BattleBoard& board = scene()->board();
  board.setBattleBg(29);
  EXPECT_TRUE(board.find("img_map_attack")->isVisible());
  board.setBattleBg(0);
  EXPECT_FALSE(board.find("img_map_attack")->isVisible());
  EXPECT_EQ(ground(), "BattleScene/img/imgMap/img_map_bg_4.jpg") << "the field ground goes back to the player's map";
  EXPECT_EQ(eng::diagnostics().missing, missing) << "every map picture and glow is built";
  user().sceneId = 1;
}

TEST_F(TutorialScene, TheMusicButtonGoesRoundTheFirstFivePieces) {
  // The sixth piece is only ever the first pick: after it, as after the fifth, comes the first.
  for (int first : {5, 6}) {
    std::uint32_t seed = 0;
    for (;; ++seed) {
      std::mt19937 probe(seed);
      if (std::uniform_int_distribution<int>(1, 6)(probe) == first) break;
    }
    eng::Clock::seed(seed);
    ASSERT_TRUE(startCourseOne());
    tapCentre();  // the first notice; between guides the settings panel answers
    ASSERT_EQ(eng::Audio::get().lastMusic(), fmt::format("sound/fight{}.ogg", first));
    ASSERT_TRUE(tap("btn_set"));
    step(0.3);
    ASSERT_TRUE(tap("btn_bgm"));
    EXPECT_EQ(eng::Audio::get().lastMusic(), "sound/fight1.ogg") << "after piece " << first;
  }
}

}  // namespace
