/*
 * Builds four widgets from decor: sprites, labels and colour layers that each widget owns and lays
 * out inside its content size. Sizes flow both ways: a loaded picture or new text can resize the
 * widget, and a size set from outside makes the decor follow. To merely adopt a size the code
 * calls Node::setContentSize directly, past the overrides that would lay the decor out again.
 * Button leads every change of picture, size, title or state into onPressStateChanged, which has
 * the last word on picture, tint and scale. Copies get decor of their own, not the source's.
 */
#include "engine/ui/Controls.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kPressedScale = 0.95f;
// The tints stand in for pictures a button lacks: the face takes them when no pressed or disabled
// image is named.
constexpr Color3B kPressedTint{210, 210, 210};
constexpr Color3B kDisabledTint{120, 120, 120};
}  // namespace

ImageView::ImageView() : sprite_(std::make_shared<Sprite>()) {
  setAnchorPoint({0.5f, 0.5f});
  // Anchored at its corner, so the offsets computed in setContentSize are where the picture's
  // corner goes in the box.
  sprite_->setAnchorPoint({0, 0});
  addDecor(sprite_);
}

std::shared_ptr<ImageView> ImageView::create(std::string_view image) {
  auto v = std::make_shared<ImageView>();
  if (!image.empty()) v->loadTexture(image);
  return v;
}

// A plain picture resizes the widget to itself, so a box size meant to last must be set after
// loading. A nine-sliced one keeps the box.
void ImageView::loadTexture(std::string_view image) {
  sprite_->setImage(image);
  if (scale9_) {
    sprite_->setContentSize(getContentSize());
    return;
  }
  // The new picture takes its own size, so a scale left from an earlier size must not shrink it.
  sprite_->setScale(1);
  sprite_->setPosition({0, 0});
  Node::setContentSize(sprite_->getContentSize());
}

void ImageView::setScale9Enabled(bool on, float left, float bottom, float right, float top) {
  scale9_ = on;
  if (on) sprite_->setCapInsets(left, bottom, right, top);
  sprite_->setContentSize(getContentSize());
}

void ImageView::setContentSize(Size s) {
  Node::setContentSize(s);
  if (scale9_) {
    sprite_->setContentSize(s);
  } else if (sprite_->frame()) {
    // A plain picture keeps its proportions: as large as fits in the box, in its middle.
    const Size f = sprite_->frame()->size();
    // An empty frame would make the divisions below yield infinity or NaN.
    if (f.width <= 0 || f.height <= 0) return;
    // The smaller ratio fits both ways: a 100x50 picture in a 200x200 box gets min(2, 4) = 2, is
    // drawn 200x100 and sits at (0, 50).
    const float k = std::min(s.width / f.width, s.height / f.height);
    sprite_->setScale(k);
    sprite_->setPosition({(s.width - f.width * k) / 2, (s.height - f.height * k) / 2});
  }
}

void ImageView::facts(NodeFacts& f) const {
  Widget::facts(f);
  f.image = sprite_->getImage();
}

void ImageView::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& v = static_cast<ImageView&>(to);
  v.scale9_ = scale9_;
  v.sprite_ = std::static_pointer_cast<Sprite>(sprite_->clone());
  // Takes out the sprite the constructor added. The decor and sprite_ must be the same object, or
  // later loads would change a picture that is not drawn.
  v.clearDecor();
  v.addDecor(v.sprite_);
}

Text::Text() : label_(std::make_shared<Label>()) {
  setAnchorPoint({0.5f, 0.5f});
  label_->setAnchorPoint({0, 0});
  addDecor(label_);
}

std::shared_ptr<Text> Text::create(std::string_view text, std::string_view font, float size) {
  auto t = std::make_shared<Text>();
  TextStyle s;
  s.font = std::string(font);
  s.size = size;
  t->setStyle(s);
  t->setString(text);
  return t;
}

// Without a fixed width the box follows the text. Once setTextAreaSize has given a width above 0,
// new text leaves the box as it is.
void Text::fit() {
  if (label_->getDimensions().width <= 0) Node::setContentSize(label_->getContentSize());
}

void Text::setString(std::string_view s) {
  label_->setString(s);
  fit();
}

void Text::setFontSize(float s) {
  label_->setFontSize(s);
  fit();
}

void Text::setFontName(std::string_view f) {
  label_->setFontName(f);
  fit();
}

void Text::setStyle(const TextStyle& s) {
  label_->setStyle(s);
  fit();
}

void Text::setTextAreaSize(Size s) {
  label_->setDimensions(s);
  // Set outright, because fit() does nothing for a width above 0.
  Node::setContentSize(label_->getContentSize());
}

void Text::setAlignment(HAlign h, VAlign v) { label_->setAlignment(h, v); }

void Text::facts(NodeFacts& f) const {
  Widget::facts(f);
  f.text = label_->getString();
}

void Text::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& t = static_cast<Text&>(to);
  t.label_ = std::static_pointer_cast<Label>(label_->clone());
  t.clearDecor();
  t.addDecor(t.label_);
}

Panel::Panel() = default;

std::shared_ptr<Panel> Panel::create(Size s) {
  auto p = std::make_shared<Panel>();
  p->setContentSize(s);
  return p;
}

void Panel::setBackgroundColor(Color4B c) { setBackgroundGradient(c, c); }

void Panel::setBackgroundGradient(Color4B bottom, Color4B top) {
  hasFill_ = true;
  bottom_ = bottom;
  top_ = top;
  rebuildDecor();
}

void Panel::setBackgroundImage(std::string_view image, float left, float bottom, float right, float top) {
  // An empty name takes the picture away at the rebuild; the fill stays.
  imageName_ = std::string(image);
  insets_[0] = left, insets_[1] = bottom, insets_[2] = right, insets_[3] = top;
  rebuildDecor();
}

void Panel::setContentSize(Size s) {
  Node::setContentSize(s);
  rebuildDecor();
}

// Starts from nothing each time and derives the layers from the stored colours, name and insets,
// so a setter needs only to store its values and call this.
void Panel::rebuildDecor() {
  clearDecor();
  const Size s = getContentSize();
  if (hasFill_) {
    fill_ = ColorLayer::create(bottom_, s);
    fill_->setGradient(bottom_, top_);
    addDecor(fill_);
  }
  if (!imageName_.empty()) {
    image_ = Sprite::create(imageName_);
    image_->setAnchorPoint({0, 0});
    // Four zero insets stretch each axis by itself, without keeping proportions: a 100x50 picture
    // on a 300x300 panel gets scales 3 and 6.
    if (insets_[0] + insets_[1] + insets_[2] + insets_[3] > 0) {
      image_->setCapInsets(insets_[0], insets_[1], insets_[2], insets_[3]);
      image_->setContentSize(s);
    } else if (image_->frame()) {
      const Size f = image_->frame()->size();
      image_->setScale(f.width > 0 ? s.width / f.width : 1, f.height > 0 ? s.height / f.height : 1);
    }
    addDecor(image_);
  }
}

void Panel::visit(Renderer& r, const DrawState& parent) {
  if (!clipping_ || !isVisible()) return Widget::visit(r, parent);
  r.pushClip(getWorldBox());
  Widget::visit(r, parent);
  r.popClip();
}

void Panel::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& p = static_cast<Panel&>(to);
  p.clipping_ = clipping_;
  p.hasFill_ = hasFill_;
  p.bottom_ = bottom_, p.top_ = top_;
  p.imageName_ = imageName_;
  std::copy(std::begin(insets_), std::end(insets_), p.insets_);
  // The fields above are written directly, since each setter would rebuild; this one call gives
  // the copy its own layers.
  p.rebuildDecor();
}

Button::Button() : face_(std::make_shared<Sprite>()) {
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
  addDecor(face_);
}

std::shared_ptr<Button> Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  auto b = std::make_shared<Button>();
  b->loadTextures(normal, pressed, disabled);
  return b;
}

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  images_[0] = std::string(normal);
  images_[1] = std::string(pressed);
  images_[2] = std::string(disabled);
  // The normal picture goes in first whatever the state, as it alone decides the automatic size.
  // layoutDecor then leads to the picture for the current state.
  face_->setImage(images_[0]);
  if (!sizeFixed_ && face_->frame()) Node::setContentSize(face_->frame()->size());
  layoutDecor();
}

void Button::setScale9Enabled(bool on, float left, float bottom, float right, float top) {
  scale9_ = on;
  insets_[0] = left, insets_[1] = bottom, insets_[2] = right, insets_[3] = top;
  if (on) face_->setCapInsets(left, bottom, right, top);
  layoutDecor();
}

void Button::setContentSize(Size s) {
  sizeFixed_ = true;
  Node::setContentSize(s);
  layoutDecor();
}

void Button::setTitleText(std::string_view text) {
  if (!title_) {
    title_ = std::make_shared<Label>();
    TextStyle s;
    s.hAlign = HAlign::Center;
    title_->setStyle(s);
    addDecor(title_);
  }
  title_->setString(text);
  layoutDecor();
}

const std::string& Button::getTitleText() const {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return title_ ? title_->getString() : none;
}

void Button::setTitleStyle(const TextStyle& s) {
  // The label must exist before it can take a style; setting an empty title creates it.
  if (!title_) setTitleText("");
  title_->setStyle(s);
  layoutDecor();
}

void Button::setEnabled(bool on) {
  // The base goes first, because onPressStateChanged reads isEnabled() and would otherwise draw
  // the old state.
  Widget::setEnabled(on);
  onPressStateChanged();
}

void Button::setBright(bool on) {
  Widget::setBright(on);
  onPressStateChanged();
}

void Button::layoutDecor() {
  const Size s = getContentSize();
  face_->setPosition(s.width / 2, s.height / 2);
  if (scale9_) {
    face_->setContentSize(s);
  } else if (face_->frame()) {
    const Size f = face_->frame()->size();
    face_->setScale(f.width > 0 ? s.width / f.width : 1, f.height > 0 ? s.height / f.height : 1);
  }
  if (title_) title_->setPosition(s.width / 2, s.height / 2);
  onPressStateChanged();
}

void Button::onPressStateChanged() {
  // A button that is not bright looks disabled, and disabled wins over a press.
  const bool disabled = !isEnabled() || !isBright();
  const bool pressed = !disabled && isHighlighted();
  const std::string& image = disabled && !images_[2].empty() ? images_[2]
                             : pressed && !images_[1].empty() ? images_[1]
                                                               : images_[0];
  if (face_->getImage() != image) {
    // Scale and nine-slice size are put back, so they hold whatever setImage does to them.
    const Vec2 scale{face_->getScaleX(), face_->getScaleY()};
    face_->setImage(image);
    face_->setScale(scale.x, scale.y);
    if (scale9_) face_->setContentSize(getContentSize());
  }
  Color3B tint = colors::white;
  if (disabled && images_[2].empty()) tint = kDisabledTint;
  if (pressed && images_[1].empty()) tint = kPressedTint;
  face_->setColor(tint);
  if (title_) title_->setColor(disabled ? kDisabledTint : colors::white);
  // The press zoom scales the visuals, not the node, so its hit box stays put.
  const float zoom = pressed && zoomOnPress_ ? kPressedScale : 1.f;
  for (auto& d : decor_) {
    // A plain face is stretched and zoomed by one scale: a 100x40 picture on a pressed 200x40
    // button gets 1.9 by 0.95. Other decor gets the bare zoom, which overwrites a scale set on it
    // elsewhere.
    if (d == face_ && !scale9_ && face_->frame()) {
      const Size s = getContentSize(), f = face_->frame()->size();
      d->setScale(f.width > 0 ? zoom * s.width / f.width : zoom, f.height > 0 ? zoom * s.height / f.height : zoom);
    } else {
      d->setScale(zoom);
    }
  }
}

void Button::facts(NodeFacts& f) const {
  Widget::facts(f);
  f.enabled = isEnabled() && isBright();
  f.image = images_[0];
  if (title_) f.text = title_->getString();
}

void Button::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& b = static_cast<Button&>(to);
  // Must precede loadTextures, which would otherwise resize the copy to its normal picture. The
  // copy's size is thereby fixed even if the source's was automatic.
  b.sizeFixed_ = true;
  b.zoomOnPress_ = zoomOnPress_;
  b.loadTextures(images_[0], images_[1], images_[2]);
  if (scale9_) b.setScale9Enabled(true, insets_[0], insets_[1], insets_[2], insets_[3]);
  if (title_) {
    b.setTitleStyle(title_->style());
    b.setTitleText(title_->getString());
  }
}

}  // namespace eng
