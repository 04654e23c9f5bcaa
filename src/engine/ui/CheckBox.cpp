/*
 * Shows a box picture with a mark over it and toggles the mark on a tap. Both sprites are
 * stretched to the content size, which follows the box picture until setContentSize() fixes it.
 * onPressStateChanged() picks picture and tint from the enabled, bright and pressed states.
 */
#include "engine/ui/CheckBox.h"

namespace eng {

namespace {
constexpr Color3B kPressedTint{210, 210, 210};
constexpr Color3B kDisabledTint{120, 120, 120};

// Stretches each axis on its own: a 50 by 50 frame in a 100 by 80 box is scaled by 2 and 1.6.
void fitTo(Sprite& s, Size to) {
  s.setPosition(to.width / 2, to.height / 2);
  if (!s.frame()) return;
  const Size f = s.frame()->size();
  s.setScale(f.width > 0 ? to.width / f.width : 1, f.height > 0 ? to.height / f.height : 1);
}
}  // namespace

CheckBox::CheckBox() : box_(std::make_shared<Sprite>()), mark_(std::make_shared<Sprite>()) {
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
  addDecor(box_);
  addDecor(mark_);
  mark_->setVisible(false);
}

std::shared_ptr<CheckBox> CheckBox::create(std::string_view box, std::string_view mark, std::string_view disabled) {
  auto c = std::make_shared<CheckBox>();
  c->loadTextures(box, mark, disabled);
  return c;
}

void CheckBox::loadTextures(std::string_view box, std::string_view mark, std::string_view disabled) {
  boxImage_ = std::string(box);
  markImage_ = std::string(mark);
  disabledImage_ = std::string(disabled);
  box_->setImage(boxImage_);
  mark_->setImage(markImage_);
  // Calls the Node version, since this class's own would set sizeFixed_ and stop later pictures
  // from setting the size.
  if (!sizeFixed_ && box_->frame()) Node::setContentSize(box_->frame()->size());
  fitPictures();
}

void CheckBox::setContentSize(Size s) {
  sizeFixed_ = true;
  Node::setContentSize(s);
  fitPictures();
}

void CheckBox::fitPictures() {
  fitTo(*box_, getContentSize());
  fitTo(*mark_, getContentSize());
  onPressStateChanged();
}

void CheckBox::setSelected(bool on) {
  selected_ = on;
  mark_->setVisible(on);
}

void CheckBox::setEnabled(bool on) {
  Widget::setEnabled(on);
  onPressStateChanged();
}

void CheckBox::onPressStateChanged() {
  const bool disabled = !isEnabled() || !isBright();
  const std::string& image = disabled && !disabledImage_.empty() ? disabledImage_ : boxImage_;
  if (box_->getImage() != image) {
    box_->setImage(image);
    // The new picture may have another frame size, so its scale is worked out again.
    fitTo(*box_, getContentSize());
  }
  Color3B tint = colors::white;
  // A disabled picture replaces the dark tint on the box; the mark is darkened either way.
  if (disabled && disabledImage_.empty()) tint = kDisabledTint;
  if (!disabled && isHighlighted()) tint = kPressedTint;
  box_->setColor(tint);
  mark_->setColor(disabled ? kDisabledTint : tint);
}

void CheckBox::onTap() {
  setSelected(!selected_);
  // The state is already updated when the callback runs, and the local copy lets a handler replace
  // eventCallback_.
  if (auto cb = eventCallback_) cb(this, selected_ ? CheckBoxEvent::Selected : CheckBoxEvent::Unselected);
}

void CheckBox::facts(NodeFacts& f) const {
  Widget::facts(f);
  f.checked = selected_;
  f.image = boxImage_;
}

void CheckBox::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& c = static_cast<CheckBox&>(to);
  // Set before loadTextures(), which would otherwise resize the copy to its box picture.
  c.sizeFixed_ = true;
  c.loadTextures(boxImage_, markImage_, disabledImage_);
  c.setSelected(selected_);
}

}  // namespace eng
