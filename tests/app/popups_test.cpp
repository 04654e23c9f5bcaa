/*
 * Exercises the message boxes, loading spinner, toasts and dimmer on a live scene. Popups are
 * added as children of the running scene, so the tests find them there, tap their buttons and look
 * at what remains. Button answers are collected in answers through the callback from record(), and
 * toast lifetimes are checked by advancing the fixture's time.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/utils/App.h"
#include "app/utils/Popups.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

using namespace cardduel;

namespace {

class PopupsTest : public test::AppFixture {
 protected:
  // Looks at direct children of the scene and picks the boxes by type, in child order.
  std::vector<TipScene*> boxes() const {
    std::vector<TipScene*> out;
    for (const auto& child : scene->getChildren())
      if (auto* box = dynamic_cast<TipScene*>(child.get())) out.push_back(box);
    return out;
  }
  // The last box is the newest when the boxes share a z order. Null means that none is open, so
  // the two helpers below need an open box.
  TipScene* box() const {
    auto all = boxes();
    return all.empty() ? nullptr : all.back();
  }
  std::string shownText() const { return box()->find<eng::Text>("txttip")->getString(); }
  // Lists visible buttons in a fixed order, which the expected lists have to follow.
  std::vector<std::string> shownButtons() const {
    std::vector<std::string> out;
    for (const char* name : {"btnok_0", "btnquit", "btnok", "btn_close"})
      if (box()->find(name)->isVisible()) out.push_back(name);
    return out;
  }
  std::vector<int> answers;
  PopupCallback record() {
    return [this](int button) { answers.push_back(button); };
  }
};

TEST_F(PopupsTest, ResultCodesShowTheirTextsAndTextsShowUnchanged) {
  // A number is looked up as a result code, while text is shown as it is, so 411 and "411" differ.
  // A code without a text, such as 499, shows its number.
  const std::pair<PopupText, const char*> cases[] = {
      {411, "金币数量不足"}, {499, "499"}, {"411", "411"}, {0, "错误"}, {425, " 没有完成任务"}};
  for (const auto& [text, shown] : cases) {
    showPopup(text, 0);
    EXPECT_EQ(shownText(), shown);
  }
  EXPECT_EQ(boxes().size(), 5u);  // they stack
}

TEST_F(PopupsTest, ModeOneButtonWithoutCallbackOnlyCloses) {
  showPopup(411, 0);
  EXPECT_EQ(shownButtons(), (std::vector<std::string>{"btnok_0"}));
  tap(box()->find("btnok_0"));
  // The tap closed the box although there was no callback to run.
  EXPECT_EQ(box(), nullptr);
}

TEST_F(PopupsTest, CancelAndConfirmGiveZeroAndOne) {
  showPopup("?", 1, record());
  EXPECT_EQ(shownButtons(), (std::vector<std::string>{"btnquit", "btnok"}));
  tap(box()->find("btnquit"));
  showPopup("?", 1, record());
  tap(box()->find("btnok"));
  // Cancel answers 0 and confirm answers 1, each once and in the order of the taps.
  EXPECT_EQ(answers, (std::vector<int>{0, 1}));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(PopupsTest, TheCloseCornerOfModeTwoClosesWithoutAnswer) {
  showPopup("?", 2, record());
  EXPECT_EQ(shownButtons(), (std::vector<std::string>{"btnquit", "btnok", "btn_close"}));
  tap(box()->find("btn_close"));
  // The corner button closes the box without running the callback, so a caller cannot take it for
  // a cancel.
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(boxes().empty());
}

TEST_F(PopupsTest, TheHighBoxSitsAboveTheOthers) {
  showPopup("low");
  showPopupHigh("high");
  auto all = boxes();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->getLocalZOrder(), tbZIndex);
  // One step above the ordinary boxes, so it covers them regardless of the order of opening.
  EXPECT_EQ(all[1]->getLocalZOrder(), tbZIndex + 1);
}

TEST_F(PopupsTest, OneSpinnerPerSceneAndNoneAfterASwitch) {
  // Hiding a spinner that is not there does nothing, and showing it twice does not stack a second
  // one.
  showLoading(false);
  showLoading(true);
  showLoading(true);
  EXPECT_EQ(childrenNamed("LoadingLayer"), 1u);
  showLoading(false);
  EXPECT_FALSE(isLoadingShown());

  showLoading(true);
  // Starts as true so that the test also fails if the scene's builder does not run. The builder
  // has to see the spinner already gone.
  bool spinnerDuringBuild = true;
  App::get().registerScene("NextScene", [&](const SceneArgs&) {
    spinnerDuringBuild = isLoadingShown();
    return std::make_shared<eng::Scene>("NextScene");
  });
  App::get().enterScene("NextScene");
  EXPECT_FALSE(spinnerDuringBuild);
}

TEST_F(PopupsTest, ToastsRiseTogetherAndEachGoesAfterOneAndAHalfSeconds) {
  const size_t before = scene->getChildrenCount();
  for (int i = 0; i < 3; ++i) {
    showTip("tip " + std::to_string(i));
    seconds(0.1f);
  }
  EXPECT_EQ(scene->getChildrenCount(), before + 3);
  // After the loop 0.3 s have passed, so the toasts are now 1.55, 1.45 and 1.35 s old and just the
  // first is past its 1.5 s. Another 0.3 s takes the others past it too.
  seconds(1.25f);  // 1.55 s after the first
  EXPECT_EQ(scene->getChildrenCount(), before + 2);
  seconds(0.3f);
  EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(PopupsTest, AToastRisesFromTheMiddleOfTheScreen) {
  showTip("tip");
  eng::Node* toast = scene->getChildByName("layout_tipnode");
  ASSERT_NE(toast, nullptr);
  const eng::Vec2 middle = eng::Director::get().canvas().center();
  EXPECT_EQ(toast->getPosition().x, middle.x);
  EXPECT_EQ(toast->getPosition().y, middle.y);
  // Halfway through its life the toast has finished rising, more than 200 units straight up.
  seconds(0.75f);  // past its rise
  EXPECT_EQ(toast->getPosition().x, middle.x);
  EXPECT_GT(toast->getPosition().y, middle.y + 200);
}

TEST_F(PopupsTest, TheDimmerReportsEachReleaseAndNeedsACallback) {
  auto dimmer = std::make_shared<BlockLayer>([this](int v) { answers.push_back(v); });
  scene->addChild(dimmer, tbZIndex);
  tap(dimmer.get());
  tap(dimmer.get());
  // The dimmer stays after a tap and reports 1 again for the next; closing is left to the
  // callback.
  EXPECT_EQ(answers, (std::vector<int>{1, 1}));
  EXPECT_THROW(BlockLayer({}), std::logic_error);
}

}  // namespace
