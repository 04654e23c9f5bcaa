/*
 * Shows a share of one picture through a single decoration sprite, `bar_`. Changes to picture,
 * size, direction or percent end in `refresh`, which derives the sprite from the stored state. A
 * plain picture is cut by its texture region there, while a nine-slice one is set up whole and
 * clipped in `visit`.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace eng {

LoadingBar::LoadingBar() : bar_(std::make_shared<Sprite>()) {
  setAnchorPoint({0.5f, 0.5f});
  // With the anchor at the lower-left corner, positions set in `refresh` are the filled part's
  // corner.
  bar_->setAnchorPoint({0, 0});
  addDecor(bar_);
}

std::shared_ptr<LoadingBar> LoadingBar::create(std::string_view image, float percent) {
  auto b = std::make_shared<LoadingBar>();
  b->loadTexture(image);
  b->setPercent(percent);
  return b;
}

void LoadingBar::loadTexture(std::string_view image) {
  image_ = std::string(image);
  whole_ = image_.empty() ? nullptr : TextureCache::get().frame(image_);
  // The picture sets the size only until one is given explicitly. Calling Node's version avoids
  // setting `sizeFixed_`.
  if (!sizeFixed_ && whole_) Node::setContentSize(whole_->size());
  refresh();
}

void LoadingBar::setScale9Enabled(bool on, float left, float bottom, float right, float top) {
  scale9_ = on;
  insets_[0] = left, insets_[1] = bottom, insets_[2] = right, insets_[3] = top;
  bar_ = std::make_shared<Sprite>();  // a sprite cannot leave nine-slice once in it
  bar_->setAnchorPoint({0, 0});
  if (on) bar_->setCapInsets(left, bottom, right, top);
  clearDecor();
  addDecor(bar_);
  // The new sprite has no frame yet, so it must be refreshed.
  refresh();
}

void LoadingBar::setDirection(LoadingBarDirection d) {
  direction_ = d;
  refresh();
}

void LoadingBar::setPercent(float percent) {
  const float p = std::clamp(percent, 0.f, 100.f);
  if (p == percent_) return;
  percent_ = p;
  refresh();
}

void LoadingBar::setContentSize(Size s) {
  sizeFixed_ = true;
  Node::setContentSize(s);
  refresh();
}

// At 25 percent of a width of 200 the filled part is 50 wide, starting at x = 0 from the left or x
// = 150 from the right.
Rect LoadingBar::filledRect() const {
  const Size s = getContentSize();
  const float w = s.width * percent_ / 100;
  return {direction_ == LoadingBarDirection::Left ? 0 : s.width - w, 0, w, s.height};
}

void LoadingBar::refresh() {
  const Size s = getContentSize();
  if (!whole_) {
    bar_->setFrame(nullptr);
    return;
  }
  if (scale9_) {
    // Drawn whole and clipped to the filled part in `visit`.
    bar_->setFrame(whole_);
    bar_->setContentSize(s);
    bar_->setPosition(0, 0);
    return;
  }
  // The same share of the picture as of the bar, from the same side.
  const float share = percent_ / 100;
  Rect region = whole_->region;
  // The start moves while `region.w` is still the full width. For a region at x = 10, 200 wide, 25
  // percent from the right gives x = 160 and width 50.
  if (direction_ == LoadingBarDirection::Right) region.x += region.w * (1 - share);
  region.w *= share;
  // The cut goes into a new frame, so `whole_` stays intact for the next refresh.
  bar_->setFrame(std::make_shared<SpriteFrame>(SpriteFrame{whole_->texture, region}));
  const Rect filled = filledRect();
  bar_->setContentSize({filled.w, filled.h});
  bar_->setPosition(filled.x, filled.y);
}

void LoadingBar::visit(Renderer& r, const DrawState& parent) {
  if (!scale9_ || !isVisible()) return Widget::visit(r, parent);
  if (percent_ <= 0) return;
  const Rect f = filledRect();
  const Vec2 a = convertToWorldSpace({f.x, f.y}), b = convertToWorldSpace({f.right(), f.top()});
  // A mirrored bar swaps its corners in world space, hence the minimum and absolute values. The
  // push must be matched by the pop below.
  r.pushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  Widget::visit(r, parent);
  r.popClip();
}

void LoadingBar::facts(NodeFacts& f) const {
  Widget::facts(f);
  f.image = image_;
}

void LoadingBar::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& b = static_cast<LoadingBar&>(to);
  // Set before `loadTexture`, which would otherwise replace the size with the picture's. That call
  // comes last because its refresh applies the fields written directly here.
  b.sizeFixed_ = true;
  b.direction_ = direction_;
  b.percent_ = percent_;
  if (scale9_) b.setScale9Enabled(true, insets_[0], insets_[1], insets_[2], insets_[3]);
  b.loadTexture(image_);
}

}  // namespace eng
