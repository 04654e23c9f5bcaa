/*
 * Tests the conversion of a laid-out text field into an edit box and the helper that enables or
 * disables boxes as popups open and close. The helper is one shared instance, so tests that use it
 * begin with enableRegister(0), which drops the tracked boxes and returns to level 1. From there 1
 * goes up a level and -1 goes back down.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/component/EditBoxHelper.h"
#include "app/utils/Globals.h"
#include "app/utils/UIHelper.h"

using namespace cardduel;

namespace {

class EditBoxTest : public test::AppFixture {};

TEST_F(EditBoxTest, ATextFieldBecomesABoxOfTheSameKind) {
  // A field without a limit reports 0, which becomes 4000 in the box; a real limit such as 11 is
  // kept.
  const std::pair<int, int> limits[] = {{0, 4000}, {11, 11}};
  for (auto [given, expected] : limits) {
    auto field = eng::EditBox::create({300, 60});
    field->setName("input_name");
    field->setPosition({120, 340});
    field->setMaxLength(given);
    field->setPlaceHolder("昵称");
    field->setText("龙");
    field->setInputFlag(eng::InputFlag::Password);
    scene->addChild(field);
    auto box = textFieldToEditbox(field.get(), "", "input_name");
    ASSERT_TRUE(box);
    // The box takes the field's place in the tree; the field itself lives on here through the
    // local pointer.
    EXPECT_EQ(field->getParent(), nullptr);
    EXPECT_EQ(box->getParent(), scene.get());
    EXPECT_EQ(box->getMaxLength(), expected);
    EXPECT_EQ(box->getInputFlag(), eng::InputFlag::Password);
    EXPECT_EQ(box->getText(), "龙");
    EXPECT_EQ(box->getPlaceHolder(), "昵称");
    EXPECT_EQ(box->getPosition(), (eng::Vec2{120, 340}));
    EXPECT_EQ(box->getContentSize(), (eng::Size{300, 60}));
    EXPECT_EQ(scene->findNode("input_name"), box.get());
    // Removed so that the name lookup of the next round cannot find this round's box.
    box->removeFromParent();
  }
}

TEST_F(EditBoxTest, BoxesFollowThePopupLevel) {
  EditBoxHelper& helper = EditBoxHelper::getInstance();
  helper.enableRegister(0);
  auto a = helper.createEditBox();
  auto b = helper.createEditBox({.maxLength = 8});
  EXPECT_EQ(a->getPlaceHolder(), "请输入...");
  EXPECT_EQ(b->getMaxLength(), 8);
  // Opening a level disables the boxes of the level below, so they take no input beneath the
  // popup.
  helper.enableRegister(1);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
  // The local pointer keeps this box alive, so the count of 2 below shows that the helper drops it
  // because its level closed, not because it was destroyed.
  auto top = helper.createEditBox();
  helper.enableRegister(-1);
  EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(helper.trackedCount(), 2u);  // the box of the closed level is forgotten
  helper.enableRegister(0);
  EXPECT_EQ(helper.level(), 1);
  EXPECT_EQ(helper.trackedCount(), 0u);
}

TEST_F(EditBoxTest, ThePlaceholderHasItsOwnFontWhileTheTextKeepsTheBoxes) {
  EditBoxHelper& helper = EditBoxHelper::getInstance();
  helper.enableRegister(0);
  auto plain = helper.createEditBox();
  // Without options the hint uses the common font at size 18 and the return key is Done.
  EXPECT_EQ(plain->getPlaceholderFontName(), FONT_COMMON);
  EXPECT_EQ(plain->getPlaceholderFontSize(), 18);
  EXPECT_EQ(plain->getReturnType(), eng::KeyboardReturnType::Done);

  auto box = helper.createEditBox({.fontSize = 40, .font = "Other.ttf", .holderFont = "Hint.ttf", .holderFontSize = 30,
                                   .returnType = eng::KeyboardReturnType::Send});
  // The hint and the typed text have separate fonts and sizes, so setting one pair must not
  // overwrite the other.
  EXPECT_EQ(box->getPlaceholderFontName(), "Hint.ttf");
  EXPECT_EQ(box->getPlaceholderFontSize(), 30);
  EXPECT_EQ(box->getTextStyle().font, "Other.ttf");
  EXPECT_EQ(box->getTextStyle().size, 40);
  EXPECT_EQ(box->getReturnType(), eng::KeyboardReturnType::Send);
  // A copy keeps both styles and the key.
  auto copy = std::static_pointer_cast<eng::EditBox>(box->clone());
  EXPECT_EQ(copy->getPlaceholderFontName(), "Hint.ttf");
  EXPECT_EQ(copy->getPlaceholderFontSize(), 30);
  EXPECT_EQ(copy->getReturnType(), eng::KeyboardReturnType::Send);
  // Leaves no boxes of this test tracked in the shared helper.
  helper.enableRegister(0);
}

}  // namespace
