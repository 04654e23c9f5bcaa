// Pictures swapped into image views that a layout sized draw over the box the view reports: the
// nickname panel's nine avatars, 126 wide in cells of 146.
#include "HubFixture.h"

#include "app/layer/login/NicknamePanel.h"
#include "engine/ui/Controls.h"

using namespace cardduel;

namespace {

// Walks the tree depth first, starting with the node itself. A node with the right name but
// another type is skipped, though its children are still searched. The pointers do not own
// anything, so the tree has to outlive them.
void collect(eng::Node& node, const std::string& name, std::vector<eng::ImageView*>& found) {
  if (node.getName() == name)
    if (auto* image = dynamic_cast<eng::ImageView*>(&node)) found.push_back(image);
  for (const auto& child : node.getChildren()) collect(*child, name, found);
}

TEST_F(HubFixture, APictureSwappedIntoASizedViewTakesItsOwnSize) {
  auto view = eng::ImageView::create("GlobalRes/img_head_1.png");
  // A size of 48 by 48 stretches the first picture. After the swap the view has the new picture's
  // own size and a scale of 1, so the stretch is gone.
  view->setContentSize({48, 48});
  view->loadTexture("GlobalRes/img_head_2.png");
  ASSERT_TRUE(view->sprite()->frame());
  const eng::Size picture = view->sprite()->frame()->size();
  EXPECT_FLOAT_EQ(view->getContentSize().width, picture.width);
  EXPECT_FLOAT_EQ(view->sprite()->getScaleX(), 1) << "no scale is left from the earlier size";
}

TEST_F(HubFixture, SwappedAvatarsDrawOverTheBoxTheyReport) {
  enter("");
  auto panel = std::make_shared<NicknamePanel>(NicknameActions{});
  eng::Director::get().runningScene()->addChild(panel);
  panel->switchNickImg();
  std::vector<eng::ImageView*> heads;
  collect(*panel, "imghead", heads);
  // Checked before the loop, which would pass without testing anything if no avatar had been
  // found.
  ASSERT_EQ(heads.size(), static_cast<size_t>(NicknamePanel::kAvatars));
  for (eng::ImageView* head : heads) {
    ASSERT_TRUE(head->sprite()->frame());
    const eng::Size picture = head->sprite()->frame()->size();
    EXPECT_FLOAT_EQ(head->getContentSize().width, 126);
    // Here the view keeps its 126 and the picture is scaled to fit: a picture 252 wide would need
    // a scale of 0.5, as 252 x 0.5 = 126.
    EXPECT_FLOAT_EQ(picture.width * head->sprite()->getScaleX(), head->getContentSize().width) << head->getImage();
    EXPECT_FLOAT_EQ(picture.height * head->sprite()->getScaleY(), head->getContentSize().height) << head->getImage();
  }
  panel->removeFromParent();
}

}  // namespace
