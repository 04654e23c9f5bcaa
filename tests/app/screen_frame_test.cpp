#include <gtest/gtest.h>

#include <algorithm>

#include "AppFixture.h"
#include "app/utils/ScreenFrame.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

using namespace cardduel;

namespace {

class ScreenFrameTest : public test::AppFixture {
 protected:
  void TearDown() override {
    eng::Director::get().setCanvas(eng::Canvas{});
    AppFixture::TearDown();
  }
};

// Wherever the window reaches beyond the frame picture (1800 x 3000 around the canvas), the frame
// still covers it to the edges, and the picture stays centred on the canvas.
TEST_F(ScreenFrameTest, TheFrameCoversEveryWindowShape) {
  struct Window {
    int width, height;
    size_t fills;
  };
  const Window windows[] = {{1080, 2340, 0}, {1080, 1920, 0}, {1920, 1080, 2}, {3440, 1440, 2}, {540, 2000, 2}};
  for (const Window& window : windows) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    eng::Director::get().setCanvas(eng::Canvas::fit(window.width, window.height));
    const eng::Canvas& canvas = eng::Director::get().canvas();
    auto frame = makeScreenFrame();
    frame->setPosition(canvas.center());
    scene->addChild(frame);

    size_t fills = 0;
    float left = 0, right = canvas.width, bottom = 0, top = canvas.height;
    bool covered = false;
    for (const auto& child : frame->getChildren()) {
      if (auto* picture = dynamic_cast<eng::Sprite*>(child.get())) {
        EXPECT_EQ(picture->convertToWorldSpace({}).x, canvas.center().x - picture->getContentSize().width / 2);
        continue;
      }
      ASSERT_NE(dynamic_cast<eng::ColorLayer*>(child.get()), nullptr);
      ++fills;
      const eng::Rect box = child->getWorldBox();
      if (!covered) left = box.x, right = box.x + box.w, bottom = box.y, top = box.y + box.h, covered = true;
      left = std::min(left, box.x), right = std::max(right, box.x + box.w);
      bottom = std::min(bottom, box.y), top = std::max(top, box.y + box.h);
    }
    EXPECT_EQ(fills, window.fills);
    if (fills) {
      EXPECT_LE(left, 0.f);
      EXPECT_GE(right, canvas.width);
      EXPECT_LE(bottom, 0.f);
      EXPECT_GE(top, canvas.height);
    }
    frame->removeFromParent();
  }
}

}  // namespace
