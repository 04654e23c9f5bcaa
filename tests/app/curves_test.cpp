/*
 * Checks the two curve samplers, bezier and spline, against points worked out by hand. bezier
 * divides its parameter range into the given number of segments, while spline walks along x in
 * steps of 1 between the outer knots.
 */
#include <gtest/gtest.h>

#include "app/utils/Curves.h"

using namespace cardduel;

TEST(Bezier, SegmentsSinglePointsAndLines) {
  const std::vector<eng::Vec2> line = {{0, 0}, {10, 20}};
  // n segments give n + 1 points, so zero segments still yield the starting point.
  EXPECT_EQ(bezier(line, 0), (std::vector<eng::Vec2>{{0, 0}}));
  const auto samples = bezier(line, 4);
  ASSERT_EQ(samples.size(), 5u);
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_FLOAT_EQ(samples[i].x, 2.5f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(samples[i].y, 5.f * static_cast<float>(i));
  }
  for (eng::Vec2 p : bezier({{3, 4}}, 3)) EXPECT_EQ(p, (eng::Vec2{3, 4}));
  const auto quad = bezier({{0, 0}, {5, 10}, {10, 0}}, 2);
  // Halfway the weights are 1/4, 1/2 and 1/4: x = 2.5 + 2.5 = 5 and y = 10 / 2 = 5.
  EXPECT_FLOAT_EQ(quad[1].x, 5);
  EXPECT_FLOAT_EQ(quad[1].y, 5);
  EXPECT_EQ(quad.back(), (eng::Vec2{10, 0}));
}

TEST(Spline, SortsSamplesWholeStepsAndNeedsTwoPoints) {
  std::vector<eng::Vec2> two = {{4, 8}, {0, 0}};
  // Two knots give a straight line, here of slope 2, sampled at x = 0 to 4.
  const auto line = spline(two);
  EXPECT_EQ(two.front(), (eng::Vec2{0, 0}));  // sorted in place
  ASSERT_EQ(line.size(), 5u);
  for (size_t i = 0; i < line.size(); ++i) EXPECT_NEAR(line[i].y, 2.0 * static_cast<double>(i), 1e-4);

  std::vector<eng::Vec2> knots = {{0.5f, 0}, {2, 3}, {3.7f, 1}};
  const auto curve = spline(knots);
  ASSERT_EQ(curve.size(), 4u);  // 0.5, 1.5, 2.5, 3.5: the last falls short of 3.7
  EXPECT_FLOAT_EQ(curve.back().x, 3.5f);
  EXPECT_NEAR(curve.front().y, 0, 1e-5);

  std::vector<eng::Vec2> parabola = {{0, 0}, {1, 1}, {2, 0}};
  const auto through = spline(parabola);
  // Samples fall at x = 0, 1 and 2, so index 1 is exactly the middle knot.
  EXPECT_NEAR(through[1].y, 1, 1e-5);  // passes through its knots

  std::vector<eng::Vec2> one = {{0, 0}};
  EXPECT_THROW(spline(one), std::invalid_argument);
}
