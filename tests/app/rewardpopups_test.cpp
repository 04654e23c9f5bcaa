/*
 * Exercises the app's pop-ups and overlays in a running scene: a test shows a layer, looks up its
 * nodes by name, sends taps or raw touches, and checks what the node tree holds afterwards. Two
 * fixtures share the work, one for the layers and loose widgets, the other loading the card
 * sources first because animation names depend on them. Time moves when a test asks for it through
 * frames() or seconds(), so anything built or removed later is checked after such a call. A test
 * holds its layer by shared pointer, which keeps the object readable after it has left the scene.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/component/BigCardLayer.h"
#include "app/component/CardAnimationPlayer.h"
#include "app/component/GuideLayer.h"
#include "app/data/CardTables.h"
#include "app/utils/App.h"
#include "app/utils/Globals.h"
#include "app/component/RewardLayer.h"
#include "app/component/RuleInfoLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/component/TableView.h"
#include "app/component/RichLabel.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"

using namespace cardduel;

namespace {

class RewardPopupsTest : public test::AppFixture {
 protected:
  // Looks at the panel's direct children and nothing deeper, so items placed in the scrolling list
  // do not count and the result is then empty. The pointers are borrowed from the tree and hold
  // while the layer keeps those items.
  std::vector<eng::Node*> itemsOnPanel(RewardLayer& layer) {
    std::vector<eng::Node*> items;
    for (const auto& child : layer.find("reward_panel_bg")->getChildren())
      if (child->getName() == "reward_item") items.push_back(child.get());
    return items;
  }
  // The cast result is used unchecked, so `name` must belong to a text node under `item`; a wrong
  // name stops the run instead of failing one expectation.
  std::string textIn(eng::Node* item, const char* name) {
    return dynamic_cast<eng::Text*>(item->findNode(name))->getString();
  }
};

TEST_F(RewardPopupsTest, UpToThreeItemsSitSideBySideOnThePanel) {
  // In a line the first two numbers are a type and its count, the last two a card count and card
  // id: {5, 300, 0, 0} shows "x300" with the type's icon, {0, 0, 2, 16} shows "x2" for card 16.
  auto layer = showReward({{5, 300, 0, 0}, {0, 0, 2, 16}, {6, 50, 0, 0}});
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getLocalZOrder(), tbZIndex);
  // The x of the middle place, 85 left of the panel's centre. Three items stand at c - 190, c and
  // c + 190.
  const float c = layer->find("reward_panel_bg")->getContentSize().width / 2 - 85;
  auto items = itemsOnPanel(*layer);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0]->getPositionX(), c - 190);
  EXPECT_FLOAT_EQ(items[1]->getPositionX(), c);
  EXPECT_FLOAT_EQ(items[2]->getPositionX(), c + 190);
  EXPECT_FALSE(layer->find("left_arrow")->isVisible());
  EXPECT_FALSE(layer->find("right_arrow")->isVisible());
  EXPECT_TRUE(layer->find("pop_up_title")->isVisible());

  EXPECT_EQ(textIn(items[0], "count_text"), "x300");
  EXPECT_EQ(textIn(items[0], "name_text"), "金币");
  EXPECT_EQ(dynamic_cast<eng::ImageView*>(items[0]->findNode("icon_img_sp"))->getImage(), "ui/ImgProps/prop_5_0.png");
  EXPECT_EQ(textIn(items[1], "count_text"), "x2");
  // A card line has no icon image; its picture goes under the "anchor" node instead, so the icon
  // stays hidden.
  EXPECT_FALSE(items[1]->findNode("icon_img_sp")->isVisible());
}

TEST_F(RewardPopupsTest, MoreThanThreeScrollInARowBuiltAsTheyComeIntoView) {
  std::vector<RewardLine> lines(12, RewardLine{5, 10, 0, 0});
  auto layer = showReward(lines);
  // Above three lines the items go to the list view, so the panel itself gets none and the arrows
  // appear.
  EXPECT_TRUE(itemsOnPanel(*layer).empty());
  EXPECT_TRUE(layer->find("left_arrow")->isVisible());
  auto* list = layer->find<eng::ListView>("list_view");
  ASSERT_EQ(list->getItemCount(), 12u);
  // The rows are the virtualiser's: the screen sees them only as the list's content.
  const auto& rows = list->getInnerContainer()->getChildren();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0]->getContentSize(), RewardLayer::kItemSize);
  // Rows begin as sized placeholders and get their content on later frames; counting before this
  // would not show what was built.
  frames(2);
  size_t built = 0;
  // Sums the children of the rows, to which an unbuilt placeholder adds nothing. The bounds say
  // that more than the visible few are ready but not the whole row of twelve.
  for (const auto& row : rows) built += row->getChildrenCount();
  EXPECT_GT(built, 3u);
  EXPECT_LT(built, 12u);  // the far end waits until it scrolls near
}

TEST_F(RewardPopupsTest, TwoItemsFortyApartAndTheTitleCanHide) {
  // The second argument hides the title. Two items use a wider step than three: c - 105 and c +
  // 105 lie 210 apart, against 190.
  auto layer = showReward({{5, 1, 0, 0}, {6, 1, 0, 0}}, true);
  const float c = layer->find("reward_panel_bg")->getContentSize().width / 2 - 85;
  auto items = itemsOnPanel(*layer);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[0]->getPositionX(), c - 105);
  EXPECT_FLOAT_EQ(items[1]->getPositionX(), c + 105);
  EXPECT_FALSE(layer->find("pop_up_title")->isVisible());
}

TEST_F(RewardPopupsTest, UnknownCardsAndTypesShowWithoutPictureOrName) {
  // Neither line may be dropped or stop the pop-up: card 99999 leaves its anchor empty, type 77
  // keeps its count "x5" but has no name or icon, and the confirm button still closes the layer.
  auto layer = showReward({{0, 0, 1, 99999}, {77, 5, 0, 0}});
  auto items = itemsOnPanel(*layer);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->findNode("anchor")->getChildrenCount(), 0u);
  EXPECT_EQ(textIn(items[1], "name_text"), "");
  EXPECT_EQ(textIn(items[1], "count_text"), "x5");
  EXPECT_FALSE(items[1]->findNode("icon_img_sp")->isVisible());
  tap(layer->find("btn_enter"));
  EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(RewardPopupsTest, ConfirmCallsBackAndCloses) {
  int calls = 0;
  // Built directly to pass a confirm callback, so the test has to add the layer to the scene
  // itself, which showReward does in the other tests.
  auto layer = std::make_shared<RewardLayer>(std::vector<RewardLine>{{5, 1, 0, 0}}, false, [&] { ++calls; });
  scene->addChild(layer, tbZIndex);
  tap(layer->find("btn_enter"));
  EXPECT_EQ(calls, 1);
  // A null parent means the layer has left the scene; `layer` still owns the object, so asking it
  // is valid.
  EXPECT_EQ(layer->getParent(), nullptr);
}

// A card line is the shared thumbnail; a tap inspects the card inside the pop-up, with no action,
// and a tap beside the inspected card closes the inspection alone.
TEST_F(RewardPopupsTest, ACardLineIsAThumbnailThatOpensTheInspectionInside) {
  std::vector<std::string> paths{""};
  paths.insert(paths.end(), ui_path.begin(), ui_path.end());
  eng::FileUtils::get().setSearchPaths(paths);  // the card views' layouts, as the game finds them
  std::vector<std::string> problems;
  // CARDDUEL_RES must be set in the environment, since a std::string cannot be built from the null
  // that getenv returns otherwise. The sources are loaded before initCardsAndDescData, and both
  // before the layer that shows a card.
  loadCardSourcesOnce(directoryReader(std::string(std::getenv("CARDDUEL_RES")) + "/data"), problems);
  initCardsAndDescData();
  auto layer = showReward({{0, 0, 2, 16}, {5, 300, 0, 0}});
  auto items = itemsOnPanel(*layer);
  ASSERT_EQ(items.size(), 2u);
  eng::Node* anchor = items[0]->findNode("anchor");
  ASSERT_EQ(anchor->getChildrenCount(), 1u);
  auto* thumb = dynamic_cast<SmallCardCom*>(anchor->getChildren()[0].get());
  ASSERT_NE(thumb, nullptr);
  EXPECT_FALSE(thumb->isDuelLook());
  eng::Node* look = thumb->getChildren()[0].get();
  EXPECT_EQ(look->getLayoutName(), "smallCard");
  EXPECT_FLOAT_EQ(thumb->getScale(), 0.4f);
  EXPECT_EQ(thumb->getPosition(), (eng::Vec2{35, 15}));
  // The content size is the unscaled one; at scale 0.4 the 154 units take up 61.6 on the panel.
  EXPECT_EQ(thumb->getContentSize(), (eng::Size{154, 154}));
  ASSERT_TRUE(thumb->data());
  // Id 16 and count 2 are the last two numbers of the reward line, swapped in order.
  EXPECT_EQ(thumb->data()->id, 16);
  EXPECT_EQ(thumb->data()->cnt, 2);
  EXPECT_TRUE(thumb->data()->hideSelect);
  EXPECT_TRUE(thumb->data()->isShowLimit);
  EXPECT_EQ(dynamic_cast<eng::Text*>(look->getChildByName("Text_1"))->getString(), "x2");

  ASSERT_EQ(layer->inspection(), nullptr);
  tap(thumb->face());
  auto* inspection = dynamic_cast<BigCardLayer*>(layer->inspection());
  ASSERT_NE(inspection, nullptr);
  // The inspection is a child of the pop-up and not of the scene, so it lies within the pop-up's
  // own subtree.
  EXPECT_EQ(inspection->getParent(), layer.get());
  EXPECT_EQ(inspection->layoutRoot()->getLayoutName(), "showCardLayer");
  for (const char* button : {"Button_2", "Button_3", "Button_6", "Button_7"})
    EXPECT_FALSE(inspection->find(button)->isVisible()) << button;
  EXPECT_FALSE(look->getChildByName("Image_2")->isVisible());  // the tap leaves the selection frame hidden

  // The card's own page takes a tap without closing; the dimmed edge closes the inspection only.
  tap(inspection->find("Card_PageView"));
  EXPECT_EQ(layer->inspection(), inspection);
  const auto& canvas = eng::Director::get().canvas();
  // Began and Ended at the same point make one tap. It lands at mid-width, 20 units above the
  // bottom, which is outside the card's page.
  eng::Director::get().touch(eng::TouchPhase::Began, 0, {canvas.width / 2, 20});
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, {canvas.width / 2, 20});
  // The closing is checked after a frame has passed, here and in the second round below.
  frames(1);
  EXPECT_EQ(layer->inspection(), nullptr);
  EXPECT_NE(layer->getParent(), nullptr);
  // inspection() returning null is not enough: the node must be gone from the children too, or it
  // would go on covering the pop-up.
  for (const auto& child : layer->getChildren()) EXPECT_EQ(dynamic_cast<BigCardLayer*>(child.get()), nullptr);

  // It opens again, and the confirm button still closes the pop-up.
  tap(thumb->face());
  EXPECT_NE(layer->inspection(), nullptr);
  eng::Director::get().touch(eng::TouchPhase::Began, 0, {canvas.width / 2, 20});
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, {canvas.width / 2, 20});
  frames(1);
  tap(layer->find("btn_enter"));
  EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(RewardPopupsTest, RulesListTheTitleAndEveryLine) {
  auto layer = showRuleInfo(*ruleInfo("CardTaskLayer"));
  ASSERT_TRUE(layer);
  auto* list = layer->find<eng::ListView>("list_view");
  // The title takes row 0 and the rule lines follow, five rows together.
  ASSERT_EQ(list->getItemCount(), 5u);
  auto* title = dynamic_cast<RichLabel*>(list->getItem(0)->getChildren()[0].get());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "[任务]");
  // Row positions are read from the layout, so it is run explicitly before comparing them. The y
  // axis points up, hence a lower row has the smaller y.
  list->doLayout();
  EXPECT_LT(list->getItem(1)->getPositionY(), list->getItem(0)->getPositionY());  // rows go down
  tap(layer->find("btn_close"));
  EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(RewardPopupsTest, GuideTextHighWithMarker) {
  int calls = 0;
  // Fields left out keep their defaults. With text_type 1 the text stands at y 2000; the next test
  // leaves it out and gets 1200.
  auto guide = showGuideLayer({.callback = [&] { ++calls; }, .text = std::string("点这里"), .text_type = 1});
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->getLocalZOrder(), ZORDER_TIP);
  EXPECT_EQ(guide->text_di->getPosition(), (eng::Vec2{540, 2000}));
  EXPECT_TRUE(guide->next_text->isVisible());
  EXPECT_EQ(guide->text->getString(), "点这里");
  tap(guide.get());
  EXPECT_EQ(calls, 1);
}

TEST_F(RewardPopupsTest, APassingGuideLetsTouchesThrough) {
  int below = 0, guideCalls = 0;
  auto button = std::make_shared<eng::Button>();
  button->setContentSize({200, 200});
  button->setPosition({400, 400});
  button->setTouchEnabled(true);
  // The listener is called for each touch phase; adding the comparison counts the Ended phase
  // alone, so one tap gives one.
  button->addTouchEventListener([&](eng::Widget*, eng::TouchEventType t) { below += t == eng::TouchEventType::Ended; });
  scene->addChild(button);
  // With `pass` set the guide lies over the button but does not take the touch: the button counts
  // the tap and the guide's own callback stays silent.
  auto guide = showGuideLayer({.pass = true, .callback = [&] { ++guideCalls; }, .text = std::string("x"), .isHidNextText = true});
  tap(button.get());
  EXPECT_EQ(below, 1);
  EXPECT_EQ(guideCalls, 0);
  EXPECT_EQ(guide->text_di->getPosition(), (eng::Vec2{540, 1200}));
  EXPECT_FALSE(guide->next_text->isVisible());
}

TEST_F(RewardPopupsTest, ALiftedCardMovesOntoTheOverlay) {
  auto holder = eng::Node::create();
  holder->setPosition({100, 200});
  scene->addChild(holder);
  auto card = eng::Node::create();
  card->setPosition({10, 20});
  holder->addChild(card);
  auto guide = showGuideLayer({.card = card.get(), .finger = true});
  EXPECT_EQ(card->getParent(), guide.get());
  // The card changes parent but must not move on screen. It stood at {10, 20} inside a holder at
  // {100, 200}, so its new position has to make up for the holder's offset.
  EXPECT_EQ(card->convertToWorldSpace({0, 0}), holder->convertToWorldSpace({10, 20}));
  EXPECT_EQ(guide->getChildrenCount(), 2u);  // the card and its finger
}

}  // namespace

namespace {

class CardAnimationTest : public test::AppFixture {
 protected:
  void SetUp() override {
    test::AppFixture::SetUp();
    std::vector<std::string> problems;
    loadCardSourcesOnce(directoryReader(std::string(std::getenv("CARDDUEL_RES")) + "/data"), problems);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on sources
    // that loaded with problems.
    ASSERT_TRUE(problems.empty());
  }
};

TEST_F(CardAnimationTest, NamesByTheCardsOwnStageOrTheOneAskedFor) {
  // Without a stage argument the suffix comes from the card: "s" for 16, "a" for 24. A given stage
  // replaces it, and a card without an animation yields no name.
  EXPECT_EQ(cardAnimationName(16), "16_s");
  EXPECT_EQ(cardAnimationName(24), "24_a");
  EXPECT_EQ(cardAnimationName(16, "a"), "16_a");
  EXPECT_EQ(cardAnimationName(1), std::nullopt);
}

TEST_F(CardAnimationTest, PlaysForAFixedTimeOrSaysThereIsNone) {
  // Counts are compared with this starting value, as the scene may already have children of its
  // own.
  const size_t before = scene->getChildrenCount();
  playCardAnimation(1);
  ASSERT_EQ(scene->getChildrenCount(), before + 1);
  eng::Node* toast = scene->getChildren().back().get();
  EXPECT_EQ(dynamic_cast<eng::Text*>(toast->findNode("Text"))->getString(), "暂无特效");
  // The toast for a missing animation has gone again after 1.6 seconds.
  seconds(1.6f);
  ASSERT_EQ(scene->getChildrenCount(), before);

  playCardAnimation(16);
  ASSERT_EQ(scene->getChildrenCount(), before + 1);
  EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), tbZIndex);
  // Brackets the playing time: still there at 3.0 seconds, gone at 3.2.
  seconds(3.0f);
  EXPECT_EQ(scene->getChildrenCount(), before + 1);
  seconds(0.2f);
  EXPECT_EQ(scene->getChildrenCount(), before);
}

}  // namespace

namespace {

TEST_F(RewardPopupsTest, DraggingATableViewBringsInReusedCells) {
  auto view = TableView::create({300, 300});
  view->setDirection(eng::ScrollDirection::Vertical);
  view->setPosition({100, 100});
  view->table().registerCellNum([] { return 50; });
  view->table().registerCellSize([](int) { return eng::Size{300, 100}; });
  scene->addChild(view);
  view->reloadData();
  const size_t children = view->getInnerContainer()->getChildrenCount();
  eng::Director& d = eng::Director::get();
  // The drag starts and ends inside the view, which covers 100 to 400 on both axes. Twenty moves
  // of 10 add up to 200, the height of two cells, with a frame after each so the table can follow.
  d.touch(eng::TouchPhase::Began, 0, {250, 150});
  for (int i = 1; i <= 20; ++i) {
    d.touch(eng::TouchPhase::Moved, 0, {250, 150 + 10.f * i});
    frames(1);
  }
  d.touch(eng::TouchPhase::Ended, 0, {250, 350});
  frames(1);
  const auto shown = view->table().shownIndexes();
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(shown.front(), 1);
  // Two cells' worth of scrolling may add at most two nodes; cells that left the view have to be
  // used again rather than pile up.
  EXPECT_LE(view->getInnerContainer()->getChildrenCount(), children + 2);
}

TEST_F(RewardPopupsTest, APlainButtonGrowsWhilePressed) {
  int calls = 0;
  auto button = createBtn("btn_blue.png", "btn_blue_pressed.png", "btn_disabled.png", [&] { ++calls; });
  button->setContentSize({200, 100});
  button->setPosition({300, 300});
  scene->addChild(button);
  // The middle of the 200 by 100 button in world coordinates, taken before pressing so that
  // growing does not shift the touch point.
  const eng::Vec2 at = button->convertToWorldSpace({100, 50});
  eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.05f);
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
