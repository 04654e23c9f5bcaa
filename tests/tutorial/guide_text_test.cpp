// Every guide text of a course fits the guide overlay's text ground.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/component/GuideLayer.h"
#include "app/localbattle/CourseOne.h"
#include "app/localbattle/CourseTwo.h"

namespace cardduel {
namespace {

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};

std::vector<std::string> guideTexts(const course::Script& script) {
  std::vector<std::string> texts;
  auto add = [&](const std::vector<std::string>& more) { texts.insert(texts.end(), more.begin(), more.end()); };
  for (const auto& beat : script) {
    std::visit(Overloaded{[&](const course::Notice& b) { add(b.texts); },
                          [&](const course::ButtonGuide& b) { texts.push_back(b.text); },
                          [&](const course::CardGuide& b) { add(b.texts); },
                          [&](const course::CardAction& b) { texts.push_back(b.hint); },
                          [&](const course::Ask& b) { texts.push_back(b.guide); },
                          [&](const course::DeckPick& b) { texts.push_back(b.hint); }, [](const auto&) {}},
               beat);
  }
  return texts;
}

// The text ground spans the screen and grows with its text; a text keeps the screen's side margins
// and stays inside the ground's gold edges.
constexpr float kGroundWidth = 1080.0f;
constexpr float kSideMargin = 40.0f;
constexpr float kEdge = 6.0f;

class GuideTextTest : public test::AppFixture {};

const char* const kCourseDone = "恭喜完成基础课程";
const GuessScript kGuessOne = courseOneGuess();
const GuessScript kGuessTwo = courseTwoGuess();

TEST_F(GuideTextTest, EveryCourseTextFitsItsGround) {
  // Course 2 names cards in its texts; the stand-in is longer than the names it uses.
  auto texts = guideTexts(courseOneScript());
  const auto more = guideTexts(courseTwoScript([](int) { return std::string("四字卡名"); }));
  texts.insert(texts.end(), more.begin(), more.end());
  for (const auto* guess : {&kGuessOne, &kGuessTwo}) {
    texts.push_back(guess->resultTxt);
    if (!guess->firstTxt.empty()) texts.push_back(guess->firstTxt);
  }
  texts.emplace_back(kCourseDone);
  ASSERT_FALSE(texts.empty());
  for (const auto& text : texts) {
    auto guide = showGuideLayer({.callback = [] {}, .text = text});
    ASSERT_TRUE(guide && guide->text && guide->text_di);
    const auto label = guide->text->getContentSize();
    const auto ground = guide->text_di->getContentSize();
    EXPECT_GT(label.width, 0.0f) << text;
    EXPECT_FLOAT_EQ(ground.width, kGroundWidth) << text;
    EXPECT_LE(label.width, ground.width - 2 * kSideMargin) << text;
    EXPECT_LE(label.height, ground.height - 2 * kEdge) << text;
    EXPECT_FLOAT_EQ(guide->text->getPositionY(), ground.height / 2) << text;
    guide->removeFromParent();
  }
}

}  // namespace
}  // namespace cardduel
