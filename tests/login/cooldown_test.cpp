/*
 * Runs the sixty-second countdown of a button on simulated frames. A start disables the button and
 * swaps its caption for the seconds left; the end swaps them back.
 */
#include <gtest/gtest.h>

#include "app/layer/login/SmsCooldown.h"
#include "engine/SceneTest.h"

using namespace eng;

namespace {

constexpr int kFramesPerSecond = 60;

class CooldownTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    send = button({200, 200});
    textImg = Text::create("获取验证码");
    label = Text::create("");
    label->setVisible(false);
    send->addChild(textImg);
    send->addChild(label);
    scene->addChild(send);
  }
  // Cuts to whole frames: 1.02 seconds is 61 frames, one past the tick, so checks do not sit on
  // its edge.
  void seconds(float s) { frames(static_cast<int>(s * kFramesPerSecond)); }
  std::shared_ptr<Button> send;
  std::shared_ptr<Text> textImg, label;
};

TEST_F(CooldownTest, CountsDownEachSecondAndFreesTheButtonAfterSixty) {
  cardduel::StartCoolDownTime(send.get(), textImg.get(), label.get());
  EXPECT_EQ(label->getString(), "60秒");
  EXPECT_FALSE(send->isEnabled());
  EXPECT_FALSE(textImg->isVisible());
  seconds(1.02f);
  EXPECT_EQ(label->getString(), "59秒");
  seconds(58);
  EXPECT_EQ(label->getString(), "1秒");
  EXPECT_FALSE(send->isEnabled());
  seconds(1);
  EXPECT_TRUE(send->isEnabled());
  EXPECT_TRUE(textImg->isVisible());
  EXPECT_FALSE(label->isVisible());
}

TEST_F(CooldownTest, ARestartReplacesTheRunningCountdown) {
  cardduel::StartCoolDownTime(send.get(), textImg.get(), label.get());
  seconds(30.02f);
  cardduel::StartCoolDownTime(send.get(), textImg.get(), label.get());
  seconds(1.02f);
  EXPECT_EQ(label->getString(), "59秒") << "one second a tick, not two";
  // By the next check 71 seconds have passed since the first start but only 41 since the second,
  // so a surviving first countdown would have enabled the button.
  seconds(40);
  EXPECT_FALSE(send->isEnabled()) << "the first countdown no longer frees the button";
}

}  // namespace
