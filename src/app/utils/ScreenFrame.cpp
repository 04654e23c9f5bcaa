#include "app/utils/ScreenFrame.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

namespace cardduel {

namespace {

constexpr const char* kFramePicture = "bg_base.png";
// The picture's size and its night gradient, top to bottom (as its art table draws it).
constexpr float kFrameWidth = 1800;
constexpr float kFrameHeight = 3000;
constexpr eng::Color4B kNightTop{0x1d, 0x23, 0x50, 255};
constexpr eng::Color4B kNightBottom{0x0a, 0x0e, 0x20, 255};
// The fills reach a little under what they continue, so that no seam shows between them.
constexpr float kOverlap = 2;

void fill(eng::Node& parent, eng::Rect area, eng::Color4B bottom, eng::Color4B top, int z) {
  auto layer = eng::ColorLayer::create(bottom, {area.w, area.h});
  layer->setGradient(bottom, top);
  layer->setAnchorPoint({0, 0});
  layer->setPosition({area.x, area.y});
  parent.addChild(layer, z);
}

}  // namespace

std::shared_ptr<eng::Node> makeScreenFrame() {
  auto frame = std::make_shared<eng::Node>();
  frame->addChild(eng::Sprite::create(kFramePicture));

  // Only a window wider than the picture needs more: a wing on each side. Such a window has the
  // height fixed, so the picture's height covers it. Nothing is ever drawn in the middle column
  // of the design width, which a tall window shows whole from its bottom to its top.
  const eng::Canvas& canvas = eng::Director::get().canvas();
  const float wing = canvas.width / 2 - kFrameWidth / 2;
  if (wing > 0) {
    const float inner = kFrameWidth / 2 - kOverlap;
    const float width = wing + 2 * kOverlap;
    fill(*frame, {-inner - width, -kFrameHeight / 2, width, kFrameHeight}, kNightBottom, kNightTop, -1);
    fill(*frame, {inner, -kFrameHeight / 2, width, kFrameHeight}, kNightBottom, kNightTop, -1);
  }
  return frame;
}

void carryGroundsToEdges(eng::Node& layoutRoot) {
  const float cap = eng::Director::get().canvas().layoutOrigin().y;
  if (cap <= 0) return;
  const eng::Size whole = layoutRoot.getContentSize();
  for (const auto& child : layoutRoot.getChildren()) {
    auto* ground = dynamic_cast<eng::Panel*>(child.get());
    if (!ground || !ground->backgroundImage().empty()) continue;
    const auto colours = ground->backgroundGradient();
    if (!colours || ground->getBoundingBox() != eng::Rect{0, 0, whole.width, whole.height}) continue;
    // The fills are the panel's own, below everything else it holds: they are drawn with it, in its
    // place among its siblings, and shown and hidden with it. A shade laid over the layout (a
    // translucent panel that a window shows over its ground) thus darkens the bands only while it
    // shows, and never the ground's bands beneath it while it is hidden.
    const auto [bottom, top] = *colours;
    int z = -1;
    for (const auto& held : ground->getChildren()) z = std::min(z, held->getLocalZOrder() - 1);
    // An opaque fill reaches a little under the panel; a translucent one meets its edge exactly, as
    // an overlap would shade that strip twice.
    const float intoTop = top.a == 255 ? kOverlap : 0, intoBottom = bottom.a == 255 ? kOverlap : 0;
    fill(*ground, {0, whole.height - intoTop, whole.width, cap + intoTop + kOverlap}, top, top, z);
    fill(*ground, {0, -cap - kOverlap, whole.width, cap + intoBottom + kOverlap}, bottom, bottom, z);
  }
}

}  // namespace cardduel
