#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/utils/ScreenFrame.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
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

// A fill that draws: a colour layer or a panel's own fill, its world box and colours (bottom, top).
struct Drawn {
  eng::Rect box;
  std::pair<eng::Color4B, eng::Color4B> colours;
};

// The fills under `node` that draw, in drawing order (children below z 0, the node, the rest).
void shownFills(const eng::Node& node, std::vector<Drawn>& out) {
  if (!node.isVisible()) return;
  auto children = node.getChildren();
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) shownFills(*children[i], out);
  if (auto* layer = dynamic_cast<const eng::ColorLayer*>(&node))
    out.push_back({node.getWorldBox(), {layer->bottomColor(), layer->topColor()}});
  if (auto* panel = dynamic_cast<const eng::Panel*>(&node); panel && panel->backgroundGradient())
    out.push_back({node.getWorldBox(), *panel->backgroundGradient()});
  for (; i < children.size(); ++i) shownFills(*children[i], out);
}

// On a tall phone a layout's ground reaches the window's top and bottom in its own end colours,
// one fill at each edge, and nothing of the layout moves. A shade over the whole layout, hidden
// until the window shows it, darkens the bands only while it shows (drawn after the ground's fills,
// so the bands look like the ground under the shade). A panel that is not over the whole layout,
// or a picture, gets nothing; a window of the design height or a wide one is left as it is.
TEST_F(ScreenFrameTest, AGroundReachesTheTopAndBottomOfATallWindow) {
  const char* xml = R"(<Node name="screen" size="1080,2340">
    <Panel name="bg" size="1080,2340" fill="#0a0e20,#1d2350"/>
    <Panel name="bar" size="1080,280" fill="#112233"/>
    <Panel name="art" size="1080,2340" image="bg_base.png"/>
    <Panel name="shade" size="1080,2340" fill="#00000080,#00000080">
      <Panel name="dialog" pos="540,1170" size="600,400" fill="#232c4d"/>
    </Panel>
  </Node>)";
  const eng::Color4B groundTop{0x1d, 0x23, 0x50, 255}, groundBottom{0x0a, 0x0e, 0x20, 255}, shade{0, 0, 0, 0x80};
  struct Window {
    int width, height;
    bool carried;
  };
  for (const Window window : {Window{540, 1260, true}, Window{540, 1170, false}, Window{768, 1024, false}}) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    eng::Director::get().setCanvas(eng::Canvas::fit(window.width, window.height));
    const eng::Canvas& canvas = eng::Director::get().canvas();
    auto root = eng::layout::parse(xml, "screen");
    root->setPosition(canvas.layoutOrigin());
    scene->addChild(root);
    root->findNode("shade")->setVisible(false);
    carryGroundsToEdges(*root);

    ASSERT_EQ(root->getChildrenCount(), 4u);
    EXPECT_EQ(root->getPosition(), canvas.layoutOrigin());
    EXPECT_EQ(root->findNode("bg")->getBoundingBox(), (eng::Rect{0, 0, 1080, 2340}));
    EXPECT_EQ(root->findNode("bar")->getChildrenCount(), 0u);
    EXPECT_EQ(root->findNode("art")->getChildrenCount(), 0u);

    // What draws across a whole row of the window, in drawing order.
    const float groundBottomY = canvas.layoutOrigin().y, groundTopY = groundBottomY + 2340;
    using Colours = std::vector<std::pair<eng::Color4B, eng::Color4B>>;
    auto drawnAt = [&](float y) {
      std::vector<Drawn> all;
      shownFills(*root, all);
      Colours over;
      for (const Drawn& fill : all)
        if (contains(fill.box, 0.5f, y) && contains(fill.box, canvas.width - 0.5f, y)) over.push_back(fill.colours);
      return over;
    };
    const Colours ground{{groundBottom, groundTop}};
    // The window's edge rows, the rows just beyond the layout, and one in the layout's middle.
    const float rows[] = {0.5f, groundBottomY - 0.5f, canvas.height / 2, groundTopY + 0.5f, canvas.height - 0.5f};
    root->findNode("shade")->setVisible(true);
    if (!window.carried) {
      std::vector<Drawn> all;
      shownFills(*root, all);
      EXPECT_EQ(all.size(), 4u) << "only the layout's own panels";
      root->removeFromParent();
      continue;
    }
    root->findNode("shade")->setVisible(false);
    for (const float y : rows) {
      SCOPED_TRACE("shade hidden, row " + std::to_string(y));
      const bool inLayout = y > groundBottomY && y < groundTopY;
      if (inLayout) {
        EXPECT_EQ(drawnAt(y), ground);
      } else {
        const eng::Color4B end = y > groundTopY ? groundTop : groundBottom;
        EXPECT_EQ(drawnAt(y), (Colours{{end, end}}));
      }
    }
    root->findNode("shade")->setVisible(true);
    for (const float y : rows) {
      SCOPED_TRACE("shade shown, row " + std::to_string(y));
      const bool inLayout = y > groundBottomY && y < groundTopY;
      if (inLayout) {
        EXPECT_EQ(drawnAt(y), (Colours{{groundBottom, groundTop}, {shade, shade}}));
      } else {
        const eng::Color4B end = y > groundTopY ? groundTop : groundBottom;
        EXPECT_EQ(drawnAt(y), (Colours{{end, end}, {shade, shade}}));
      }
    }
    root->removeFromParent();
  }
}

}  // namespace
