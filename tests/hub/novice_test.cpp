// The novice area and the tutorial list: course marks from the tutorial flags, the guide overlay
// while the first course is not done, and a start that is not repeated.
#include "HubFixture.h"

#include "app/component/GuideLayer.h"
#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/XinShouLayer.h"

using namespace cardduel;

namespace {

// Looks at the window's direct children alone; an overlay nested deeper would not be found.
bool hasOverlay(eng::Node* window) {
  for (const auto& child : window->getChildren())
    if (dynamic_cast<GuideLayer*>(child.get())) return true;
  return false;
}

TEST_F(HubFixture, TheTutorialListMarksDoneCoursesAndStartsOnlyOnce) {
  // One flag per course, in order: the first is done and the second is not. A done first course
  // keeps the overlay away.
  world->guide = std::vector<int>{1, 0};
  auto* hub = enter("");
  PushCenter::get().pushEvent(kOpenXinShou);
  ASSERT_TRUE(shown("XinShouLayer/btn_jcjx"));
  // The overlay is a child of the window, which is the parent of the resolved layout node.
  EXPECT_FALSE(hasOverlay(Driver::resolve("XinShouLayer")->getParent()));
  ASSERT_TRUE(tap("XinShouLayer/btn_jcjx"));
  ASSERT_TRUE(shown("JiaoXueContentLayer"));
  EXPECT_TRUE(shown("JiaoXueContentLayer/btn_start_1/text_done"));
  EXPECT_FALSE(shown("JiaoXueContentLayer/btn_start_2/text_done"));
  shot("hub_tutorials");
  auto* list = dynamic_cast<JiaoXueContentLayer*>(Driver::resolve("JiaoXueContentLayer")->getParent());
  ASSERT_TRUE(list);
  ASSERT_TRUE(tap("JiaoXueContentLayer/btn_start_2"));
  EXPECT_TRUE(list->starting());
  // The count is taken after the first start, so any node that the second tap added would show as
  // a difference.
  const size_t children = list->getChildrenCount();
  ASSERT_TRUE(tap("JiaoXueContentLayer/btn_start_2"));
  EXPECT_EQ(list->getChildrenCount(), children) << "a start under way is not repeated";
  (void)hub;
}

TEST_F(HubFixture, ANewPlayerIsGuidedToTheFirstCourse) {
  // With the first flag at 0 the overlay appears as soon as the novice area opens.
  world->guide = std::vector<int>{0, 0};
  enter("");
  PushCenter::get().pushEvent(kOpenXinShou);
  auto* area = Driver::resolve("XinShouLayer")->getParent();
  EXPECT_TRUE(hasOverlay(area));
  shot("hub_novice");
}

}  // namespace
