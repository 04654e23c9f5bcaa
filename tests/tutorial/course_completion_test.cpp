// The done mark of a finished course in the guide progress.
#include <gtest/gtest.h>

#include "app/localbattle/CourseCompletion.h"

namespace cardduel {
namespace {

TEST(CourseCompletion, GrowsTheProgressBeforeMarking) {
  struct Case {
    std::optional<std::vector<int>> before;
    int course;
    std::vector<int> after;
  };
  // Courses count from 1, so course 2 marks index 1. Missing entries before it are filled with 0,
  // and entries behind the marked one are kept, as in {0, 0, 1} becoming {1, 0, 1}.
  const Case cases[] = {
      {std::nullopt, 1, {1}},
      {std::nullopt, 2, {0, 1}},
      {std::vector<int>{}, 2, {0, 1}},
      {std::vector<int>{1}, 2, {1, 1}},
      {std::vector<int>{0, 0, 1}, 1, {1, 0, 1}},
  };
  for (const auto& c : cases) {
    // markCourseDone changes its argument in place, so each case works on a copy.
    auto guide = c.before;
    markCourseDone(guide, c.course);
    ASSERT_TRUE(guide.has_value());
    EXPECT_EQ(*guide, c.after) << "course " << c.course;
  }
}

TEST(CourseCompletion, MarkingTwiceChangesNothingMore) {
  std::optional<std::vector<int>> guide = std::vector<int>{0, 1};
  markCourseDone(guide, 1);
  markCourseDone(guide, 1);
  // The second call must neither add an entry nor turn the mark back.
  EXPECT_EQ(*guide, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace cardduel
