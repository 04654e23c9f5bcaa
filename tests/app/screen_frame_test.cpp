#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/utils/ScreenFrame.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

using namespace cardduel;

namespace {

// The frame picture's alpha, row 0 at its top.
struct Alpha {
  int width = 0, height = 0;
  std::vector<unsigned char> values;
  unsigned char at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

Alpha framePictureAlpha() {
  Alpha alpha;
  const auto bytes = eng::FileUtils::get().readResource("bg_base.png");
  if (!bytes) return alpha;
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!loaded) return alpha;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return alpha;
  alpha.width = rgba->w, alpha.height = rgba->h;
  alpha.values.resize(static_cast<size_t>(rgba->w) * rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) alpha.values[static_cast<size_t>(y) * rgba->w + x] = row[x * 4 + 3];
  }
  SDL_FreeSurface(rgba);
  return alpha;
}

bool contains(const eng::Rect& box, float x, float y) {
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

class ScreenFrameTest : public test::AppFixture {
 protected:
  void TearDown() override {
    eng::Director::get().setCanvas(eng::Canvas{});
    AppFixture::TearDown();
  }
};

// Every design unit of the window is looked at: over the middle column of the design width the
// frame draws nothing, however tall the window (the whole of a tall phone is canvas, and a top or
// bottom bar placed against its edge stays uncovered); beside it, in the bands a wide window
// leaves, the frame is opaque to the window's edges. The picture stays centred on the canvas.
TEST_F(ScreenFrameTest, TheFrameCoversOnlyTheBandsBesideTheDesignWidth) {
  const Alpha picture = framePictureAlpha();
  ASSERT_GT(picture.width, 0) << "bg_base.png is readable";
  struct Window {
    int width, height;
  };
  const Window windows[] = {{540, 1170},  {540, 1200}, {540, 1260},  {720, 1280}, {768, 1024},
                            {1125, 2436}, {540, 2000}, {1080, 1920}, {3440, 1440}};
  for (const Window& window : windows) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    eng::Director::get().setCanvas(eng::Canvas::fit(window.width, window.height));
    const eng::Canvas& canvas = eng::Director::get().canvas();
    auto frame = makeScreenFrame();
    frame->setPosition(canvas.center());
    scene->addChild(frame);

    eng::Rect pictureBox{};
    std::vector<eng::Rect> fills;
    for (const auto& child : frame->getChildren()) {
      if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get())) {
        // Headless, the picture has no texture: its place is its anchor's, its size the file's.
        EXPECT_EQ(sprite->getImage(), "bg_base.png");
        EXPECT_EQ(sprite->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
        const eng::Vec2 middle = frame->convertToWorldSpace(sprite->getPosition());
        EXPECT_EQ(middle, canvas.center());
        pictureBox = {middle.x - picture.width / 2.f, middle.y - picture.height / 2.f, float(picture.width),
                      float(picture.height)};
      } else {
        ASSERT_NE(dynamic_cast<eng::ColorLayer*>(child.get()), nullptr);
        fills.push_back(child->getWorldBox());
      }
    }
    ASSERT_GT(pictureBox.w, 0.f);

    const float columnLeft = canvas.layoutOrigin().x, columnRight = columnLeft + eng::Canvas::kDesignWidth;
    int drawnInColumn = 0, openInBands = 0;
    for (int row = 0; row < static_cast<int>(std::ceil(canvas.height)); ++row) {
      const float y = row + 0.5f;
      for (int col = 0; col < static_cast<int>(std::ceil(canvas.width)); ++col) {
        const float x = col + 0.5f;
        // A point on the column's very edge (the canvas's middle may fall on a half unit) is either.
        if (std::fabs(x - columnLeft) <= 0.5f || std::fabs(x - columnRight) <= 0.5f) continue;
        unsigned char alpha = 0;
        if (contains(pictureBox, x, y))
          alpha = picture.at(static_cast<int>(x - pictureBox.x), static_cast<int>(pictureBox.y + pictureBox.h - y));
        bool filled = false;
        for (const eng::Rect& box : fills) filled = filled || contains(box, x, y);
        const bool inColumn = x > columnLeft && x < columnRight;
        if (inColumn && (alpha > 0 || filled)) ++drawnInColumn;
        if (!inColumn && alpha < 255 && !filled) ++openInBands;
      }
    }
    EXPECT_EQ(drawnInColumn, 0);
    EXPECT_EQ(openInBands, 0);
    frame->removeFromParent();
  }
}

// On a tall phone a layout's ground reaches the window's top and bottom in its own end colours;
// a panel that is not a ground (a picture, or not over the whole layout) gets nothing, nothing of
// the layout moves, and a window of the design height or a wide one is left as it is.
TEST_F(ScreenFrameTest, AGroundReachesTheTopAndBottomOfATallWindow) {
  const char* xml = R"(<Node name="screen" size="1080,2340">
    <Panel name="bg" size="1080,2340" fill="#0a0e20,#1d2350"/>
    <Panel name="bar" size="1080,280" fill="#112233"/>
    <Panel name="art" size="1080,2340" image="bg_base.png"/>
  </Node>)";
  struct Window {
    int width, height;
    size_t fills;
  };
  for (const Window window : {Window{540, 1260, 2}, Window{540, 1170, 0}, Window{768, 1024, 0}}) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    eng::Director::get().setCanvas(eng::Canvas::fit(window.width, window.height));
    const eng::Canvas& canvas = eng::Director::get().canvas();
    auto root = eng::layout::parse(xml, "screen");
    root->setPosition(canvas.layoutOrigin());
    scene->addChild(root);
    carryGroundsToEdges(*root);

    ASSERT_EQ(root->getChildrenCount(), 3 + window.fills);
    EXPECT_EQ(root->getPosition(), canvas.layoutOrigin());
    EXPECT_EQ(root->findNode("bg")->getBoundingBox(), (eng::Rect{0, 0, 1080, 2340}));
    // The fills, below the ground and above it: each in the ground's colour at its end, together
    // reaching from the window's bottom to its top and meeting the ground.
    std::vector<eng::Rect> below, above;
    for (const auto& child : root->getChildren()) {
      auto* fill = dynamic_cast<eng::ColorLayer*>(child.get());
      if (!fill) continue;
      EXPECT_LT(child->getLocalZOrder(), root->findNode("bg")->getLocalZOrder()) << "under the layout";
      const eng::Rect box = child->getWorldBox();
      const bool isAbove = box.y > canvas.height / 2;
      const eng::Color4B colour = isAbove ? eng::Color4B{0x1d, 0x23, 0x50, 255} : eng::Color4B{0x0a, 0x0e, 0x20, 255};
      EXPECT_EQ(fill->bottomColor(), colour);
      EXPECT_EQ(fill->topColor(), colour);
      (isAbove ? above : below).push_back(box);
    }
    root->removeFromParent();
    ASSERT_EQ(above.size() + below.size(), window.fills);
    if (window.fills == 0) continue;
    ASSERT_EQ(above.size(), 1u);
    ASSERT_EQ(below.size(), 1u);
    const float groundBottom = canvas.layoutOrigin().y, groundTop = groundBottom + 2340;
    EXPECT_LE(below[0].y, 0.f);
    EXPECT_GE(below[0].y + below[0].h, groundBottom);
    EXPECT_LE(above[0].y, groundTop);
    EXPECT_GE(above[0].y + above[0].h, canvas.height);
    EXPECT_EQ(below[0].x, 0.f);
    EXPECT_EQ(below[0].w, canvas.width);
  }
}

}  // namespace
