/*
 * Drives text boxes, check boxes, a loading bar and pictures, and checks the state, events and
 * drawn size they report. The text box tests share a fixture that puts one box into a running
 * scene and records its events in order; they clear that record to look at a single step. Input
 * arrives as direct calls on a control or as touches through the director. The loading bar and
 * picture tests run without a scene.
 */
#include <gtest/gtest.h>

#include "engine/SceneTest.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

using namespace eng;

namespace {

class EditBoxTest : public SceneTest {
 protected:
  // The base set-up goes first: it resets the director and makes the scene that the box is added
  // to.
  void SetUp() override {
    SceneTest::SetUp();
    box = EditBox::create({500, 100});
    box->setPosition(300, 300);
    box->addEventListener([this](EditBox*, EditBoxEvent e) { events.push_back(e); });
    scene->addChild(box);
  }
  // Reads the text the box reports through its facts, which can differ from getText, as with a
  // password. A missing text reads as empty.
  std::string shown() const {
    NodeFacts f;
    box->facts(f);
    return f.text.value_or("");
  }
  std::shared_ptr<EditBox> box;
  std::vector<EditBoxEvent> events;
};

// One box serves all cases, so each also shows that typeText replaces the earlier text instead of
// adding to it. Limit and mode are set before typing because they act on what is typed.
TEST_F(EditBoxTest, TypedTextObeysTheLimits) {
  struct Case {
    const char* what;
    int maxLength;
    InputMode mode;
    std::string typed, kept;
  };
  // In the digits case the dash, space and x drop out, leaving twelve digits, and the limit of 11
  // then cuts the final 9. In the last case "b" is appended separately, because directly after
  // \xff it would be read as another hex digit.
  const Case cases[] = {
      {"length counts characters, not bytes", 3, InputMode::SingleLine, "你好世界", "你好世"},
      {"no limit", 0, InputMode::SingleLine, "决斗者", "决斗者"},
      {"digits only", 11, InputMode::Numeric, "138-1234 5678x9", "13812345678"},
      {"one line", 0, InputMode::SingleLine, "a\nb\tc", "a b c"},
      {"several lines", 0, InputMode::MultiLine, "a\nb", "a\nb"},
      {"control characters and broken bytes", 0, InputMode::SingleLine, std::string("a\x01\x7f\xff", 4) + "b", "ab"},
  };
  for (const Case& c : cases) {
    box->setMaxLength(c.maxLength);
    box->setInputMode(c.mode);
    box->typeText(c.typed);
    EXPECT_EQ(box->getText(), c.kept) << c.what;
  }
}

TEST_F(EditBoxTest, PasteFillsOnlyTheRoomLeft) {
  box->setMaxLength(4);
  box->beginEditing();
  box->insertText("ab");
  // Two of the four places are taken, so the first two of these four characters go in and the rest
  // are dropped.
  box->insertText("卡牌决斗");  // a paste arrives as one insertion
  EXPECT_EQ(box->getText(), "ab卡牌");
  events.clear();
  box->insertText("x");
  EXPECT_EQ(box->getText(), "ab卡牌");
  EXPECT_TRUE(events.empty());  // full: nothing changed, nothing said
  // One call removes one whole character, though this one takes three bytes in UTF-8.
  box->deleteBackward();
  EXPECT_EQ(box->getText(), "ab卡");
  EXPECT_EQ(events, std::vector<EditBoxEvent>{EditBoxEvent::Changed});
}

TEST_F(EditBoxTest, CompositionShowsInlineUntilCommitted) {
  box->beginEditing();
  box->insertText("我");
  events.clear();
  // Text still being composed stays out of both getText and the reported text; only getComposition
  // holds it, and no Changed event is sent for it.
  box->setComposition("ka");
  EXPECT_EQ(box->getText(), "我");
  EXPECT_EQ(shown(), "我");
  EXPECT_EQ(box->getComposition(), "ka");
  box->deleteBackward();  // the input method edits its own text
  EXPECT_EQ(box->getText(), "我");
  EXPECT_TRUE(events.empty());
  // Inserting commits: the text grows by the final character, the pending "ka" is gone, and
  // listeners hear a single Changed.
  box->insertText("卡");
  EXPECT_EQ(box->getText(), "我卡");
  EXPECT_TRUE(box->getComposition().empty());
  EXPECT_EQ(events, std::vector<EditBoxEvent>{EditBoxEvent::Changed});
  box->setMaxLength(2);
  box->setComposition("pai");  // no room: nothing to compose into
  EXPECT_TRUE(box->getComposition().empty());
}

TEST_F(EditBoxTest, PasswordShowsDotsAndPlaceholderIsNotText) {
  box->setPlaceHolder("请输入密码");
  EXPECT_EQ(box->getText(), "");
  EXPECT_EQ(shown(), "");
  box->setInputFlag(InputFlag::Password);
  box->setText("abc密");
  EXPECT_EQ(box->getText(), "abc密");
  // One dot for each character, not each byte: the text is six bytes long but four characters.
  EXPECT_EQ(shown(), "\u2022\u2022\u2022\u2022");
}

TEST_F(EditBoxTest, TapFocusesTapElsewhereEndsReturnSubmits) {
  tap({300, 300});
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(Director::get().textInput(), static_cast<TextInputTarget*>(box.get()));
  tap({900, 1500});
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(Director::get().textInput(), nullptr);
  EXPECT_EQ(events, (std::vector<EditBoxEvent>{EditBoxEvent::Began, EditBoxEvent::Ended}));

  // The boxes are 100 high and 300 apart, so a tap at the position of one cannot land on the
  // other.
  auto other = EditBox::create({500, 100});
  other->setPosition(300, 600);
  scene->addChild(other);
  tap({300, 300});
  tap({300, 600});  // the keyboard moves to the other box
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(other->isEditing());
  // Leaves no box focused, so the events recorded next start from a fresh beginEditing.
  other->endEditing();

  events.clear();
  box->beginEditing();
  // On a single line, submitting sends Returned before Ended and closes the editing; in the
  // multi-line mode below it adds a line break and editing goes on.
  box->submit();
  EXPECT_EQ(events, (std::vector<EditBoxEvent>{EditBoxEvent::Began, EditBoxEvent::Returned, EditBoxEvent::Ended}));
  box->setInputMode(InputMode::MultiLine);
  box->beginEditing();
  box->insertText("a");
  box->submit();
  EXPECT_EQ(box->getText(), "a\n");
  EXPECT_TRUE(box->isEditing());
  box->setVisible(false);  // a hidden box keeps no keyboard
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(Director::get().textInput(), nullptr);
}

TEST_F(EditBoxTest, DriverTypingTellsListenersAsAPlayerWould) {
  // No beginEditing is needed: the call opens and closes the editing itself, and the five letters
  // make one Changed. On a disabled box it leaves the text alone.
  box->typeText("hello");
  EXPECT_EQ(events, (std::vector<EditBoxEvent>{EditBoxEvent::Began, EditBoxEvent::Changed, EditBoxEvent::Ended}));
  box->setEnabled(false);
  box->typeText("other");
  EXPECT_EQ(box->getText(), "hello");
}

TEST_F(SceneTest, CheckBoxTogglesOnTapAndTellsItsListener) {
  auto check = std::make_shared<CheckBox>();
  check->setContentSize({96, 96});
  check->setPosition(200, 200);
  scene->addChild(check);
  std::vector<CheckBoxEvent> seen;
  check->addEventListener([&](CheckBox*, CheckBoxEvent e) { seen.push_back(e); });
  tap({200, 200});
  EXPECT_TRUE(check->isSelected());
  tap({200, 200});
  EXPECT_FALSE(check->isSelected());
  EXPECT_EQ(seen, (std::vector<CheckBoxEvent>{CheckBoxEvent::Selected, CheckBoxEvent::Unselected}));
  press({200, 200});
  release({600, 600});       // released outside: no toggle
  check->setSelected(true);  // from code: nobody is told
  // Disabled while ticked: a tap that got through would clear the tick and add a third event, so
  // both the count and `checked` below would show it.
  check->setEnabled(false);
  tap({200, 200});
  EXPECT_EQ(seen.size(), 2u);
  NodeFacts f;
  check->facts(f);
  EXPECT_EQ(f.checked, true);
  EXPECT_EQ(f.enabled, false);
}

// Limits hold for values from markup as well as from setters: 140 becomes 100, -5 becomes 0, and
// the numeric field keeps "123" of "12a3".
TEST(LoadingBar, PercentIsClampedAndLayoutsSetIt) {
  auto tree = layout::parse(R"(<Node>
      <LoadingBar name="bar" size="400,40" percent="140" direction="right"/>
      <CheckBox name="agree" size="96,96" selected="true"/>
      <TextField name="phone" size="500,100" numeric="true" maxLength="11" placeholder="手机号" text="12a3"/>
    </Node>)",
                            "t");
  auto* bar = tree->find<LoadingBar>("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercent(), 100);
  EXPECT_EQ(bar->getDirection(), LoadingBarDirection::Right);
  bar->setPercent(-5);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0);
  ASSERT_NE(tree->find<CheckBox>("agree"), nullptr);
  EXPECT_TRUE(tree->find<CheckBox>("agree")->isSelected());
  auto* phone = tree->find<EditBox>("phone");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->getText(), "123");
  EXPECT_EQ(phone->getMaxLength(), 11);
  EXPECT_EQ(phone->getPlaceHolder(), "手机号");
  EXPECT_FLOAT_EQ(phone->getContentSize().width, 500);
}

// A picture of one shape in a box of another is drawn as large as fits, in the box's middle, with
// its own proportions; a nine-slice one fills the box.
TEST(ImageView, APlainPictureKeepsItsProportionsInABoxOfAnotherShape) {
  struct Case {
    Size picture, box;
    Rect drawn;  // in the box's space
  };
  // The scale is the smaller of the two side ratios, and the space left over is halved. For the
  // round head, 184/160 = 1.15 is below 234/160, giving 184 by 184 and (234 - 184) / 2 = 25 below
  // and above. For the last, 300/120 = 2.5 is below 400/80, giving 200 by 300 with 100 at either
  // side.
  const Case cases[] = {
      {{160, 160}, {184, 234}, {0, 25, 184, 184}},  // a round head in a tall box
      {{300, 20}, {240, 20}, {0, 2, 240, 16}},      // a strip in a shorter box
      {{100, 50}, {100, 50}, {0, 0, 100, 50}},      // same shape: fills the box
      {{80, 120}, {400, 300}, {100, 0, 200, 300}},  // grows to fit the height
  };
  for (const Case& c : cases) {
    auto image = std::make_shared<ImageView>();
    // With the anchor in the corner and no position set, the sprite's world box can be compared
    // directly with a rectangle in the box's own space.
    image->setAnchorPoint({0, 0});
    image->sprite()->setFrame(
        std::make_shared<SpriteFrame>(SpriteFrame{nullptr, {0, 0, c.picture.width, c.picture.height}}));
    image->setContentSize(c.box);
    // The control keeps the size it was given; only the sprite inside is fitted to the picture's
    // shape.
    EXPECT_EQ(image->getContentSize(), c.box);
    const Rect drawn = image->sprite()->getWorldBox();
    EXPECT_NEAR(drawn.x, c.drawn.x, 1e-3) << c.box.width << "x" << c.box.height;
    EXPECT_NEAR(drawn.y, c.drawn.y, 1e-3) << c.box.width << "x" << c.box.height;
    EXPECT_NEAR(drawn.w, c.drawn.w, 1e-3) << c.box.width << "x" << c.box.height;
    EXPECT_NEAR(drawn.h, c.drawn.h, 1e-3) << c.box.width << "x" << c.box.height;
    EXPECT_NEAR(drawn.w / drawn.h, c.picture.width / c.picture.height, 1e-4);
  }

  // Same picture and box as the first case above, but with nine-slice on the sprite stretches to
  // the full 184 by 234 and the picture's proportions are not kept.
  auto nine = std::make_shared<ImageView>();
  nine->setAnchorPoint({0, 0});
  nine->setScale9Enabled(true, 10, 10, 10, 10);
  nine->sprite()->setFrame(std::make_shared<SpriteFrame>(SpriteFrame{nullptr, {0, 0, 160, 160}}));
  nine->setContentSize({184, 234});
  EXPECT_EQ(nine->sprite()->getWorldBox(), (Rect{0, 0, 184, 234}));
}

}  // namespace
