/*
 * Turns touches and text input calls into edits of one UTF-8 string and redraws the box from it.
 * Typed or set text first passes through accept, which filters by mode and counts the room;
 * refresh then lays out label, caret and underline anew, and emitEvent tells the listener where
 * one is due. An editing session opens in beginEditing and closes in finishEditing, reached
 * through endEditing or detachInput. Pending input method text stays apart in composition_ and
 * joins the text only for display.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
constexpr char32_t kDot = U'\u2022';          // what a password shows for each character
constexpr char32_t kReplacement = U'\uFFFD';  // what broken UTF-8 decodes to
constexpr float kBlinkSeconds = 0.5f;
constexpr float kCaretWidth = 3;
constexpr float kCaretGap = 2;
constexpr float kCaretHeightShare = 0.8f;  // of the line height
constexpr float kUnderlineHeight = 2;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

EditBox::EditBox()
    : background_(std::make_shared<Sprite>()),
      label_(std::make_shared<Label>()),
      underline_(ColorLayer::create({}, {0, kUnderlineHeight})),
      caret_(ColorLayer::create({}, {kCaretWidth, 0})) {
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
  background_->setAnchorPoint({0, 0});
  label_->setAnchorPoint({0, 0});
  underline_->setVisible(false);
  caret_->setVisible(false);
  // The background is not among the decor, because visit draws it separately, outside the clip.
  for (const Ptr& d : {Ptr(label_), Ptr(underline_), Ptr(caret_)}) addDecor(d);
  // Sees every touch that gets this far without taking it: a touch elsewhere ends the editing.
  blurListener_ = std::make_shared<TouchListener>();
  blurListener_->swallow = false;
  // Captures a bare this: a shared_ptr stored in the box's own listener would keep the box alive
  // for ever.
  blurListener_->onBegan = [this](const Touch& t) { return outsideTap(t); };
  addTouchListener(blurListener_);
  refresh();
}

std::shared_ptr<EditBox> EditBox::create(Size size, std::string_view background) {
  auto e = std::make_shared<EditBox>();
  if (!background.empty()) e->setBackground(background);
  e->setContentSize(size);
  return e;
}

// Tabs, and line breaks outside MultiLine, turn into spaces first, which Numeric then drops:
// "1\t2a" gives "12". Dropped characters use up no room, since the room is compared with what has
// been kept.
std::string EditBox::accept(std::string_view utf8, size_t room) const {
  std::u32string out;
  for (char32_t c : utf8::decode(utf8)) {
    if (out.size() >= room) break;
    if (c == U'\t') c = U' ';
    if (c == U'\n' && mode_ != InputMode::MultiLine) c = U' ';
    const bool control = (c < 0x20 && c != U'\n') || c == 0x7F || c == kReplacement;
    if (control || (mode_ == InputMode::Numeric && !isDigit(c))) continue;
    out.push_back(c);
  }
  return utf8::encode(out);
}

size_t EditBox::roomLeft() const {
  // Stands for no limit, as no string grows that long.
  if (maxLength_ <= 0) return std::u32string::npos;
  const size_t used = utf8::length(text_);
  const auto limit = static_cast<size_t>(maxLength_);
  // Compared before subtracting, because an unsigned difference below zero would wrap to a huge
  // room. With a limit of 10 and 7 used, 3 remain.
  return used >= limit ? 0 : limit - used;
}

void EditBox::setText(std::string_view utf8) {
  text_ = accept(utf8, maxLength_ > 0 ? static_cast<size_t>(maxLength_) : std::u32string::npos);
  refresh();
}

void EditBox::setPlaceHolder(std::string_view utf8) {
  placeholder_ = std::string(utf8);
  refresh();
}

void EditBox::setPlaceholderFontColor(Color4B c) {
  placeholderColor_ = c;
  refresh();
}

void EditBox::setPlaceholderFontName(std::string_view font) {
  placeholderFont_ = std::string(font);
  refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
  // At least 1, because a stored 0 means the text's own size.
  placeholderSize_ = std::max(1.f, size);
  refresh();
}

void EditBox::setTextStyle(const TextStyle& s) {
  style_ = s;
  refresh();
}

void EditBox::setFontColor(Color4B c) {
  style_.color = c;
  refresh();
}

void EditBox::setFontSize(float size) {
  style_.size = std::max(1.f, size);
  refresh();
}

void EditBox::setFontName(std::string_view font) {
  style_.font = std::string(font);
  refresh();
}

void EditBox::setMaxLength(int characters) {
  maxLength_ = std::max(0, characters);
  if (maxLength_ > 0) text_ = utf8::prefix(text_, static_cast<size_t>(maxLength_));
  refresh();
}

void EditBox::setInputMode(InputMode m) {
  mode_ = m;
  // Filters the present text by the new mode, telling no listener: "12\nab3" becomes "123" in
  // Numeric.
  setText(text_);
}

void EditBox::setInputFlag(InputFlag f) {
  flag_ = f;
  refresh();
}

void EditBox::setBackground(std::string_view image, float left, float bottom, float right, float top) {
  backgroundImage_ = std::string(image);
  insets_[0] = left, insets_[1] = bottom, insets_[2] = right, insets_[3] = top;
  // A new sprite carries over no insets from the picture before.
  background_ = std::make_shared<Sprite>();
  background_->setAnchorPoint({0, 0});
  if (left + bottom + right + top > 0) background_->setCapInsets(left, bottom, right, top);
  background_->setImage(backgroundImage_);
  refresh();
}

void EditBox::setContentSize(Size s) {
  Node::setContentSize(s);
  refresh();
}

void EditBox::setVisible(bool v) {
  Widget::setVisible(v);
  if (!v) endEditing();
}

void EditBox::setEnabled(bool on) {
  Widget::setEnabled(on);
  if (!on) endEditing();
}

void EditBox::onExit() {
  // Comes before the base call, so the blink timer is stopped and Ended sent before Widget::onExit
  // runs.
  endEditing();
  Widget::onExit();
}

void EditBox::emitEvent(EditBoxEvent e) {
  Ptr keep = shared_from_this();  // the listener may remove the box
  // Called through a copy, so a listener that sets another callback does not destroy the function
  // it is running in.
  if (auto cb = eventCallback_) cb(this, e);
}

void EditBox::beginEditing() {
  if (editing_ || !isEnabled() || !isShown()) return;
  // This pointer shares ownership with the node but points at its TextInputTarget part, so whoever
  // holds it keeps the whole box alive.
  Director::get().focusTextInput(std::shared_ptr<TextInputTarget>(shared_from_this(), this));
  editing_ = true;
  caret_->setVisible(true);
  blink_ = schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, kBlinkSeconds);
  refresh();
  emitEvent(EditBoxEvent::Began);
}

void EditBox::endEditing() {
  if (!editing_) return;
  Director::get().blurTextInput(this);
  finishEditing();
}

void EditBox::detachInput() {
  // Unlike endEditing, does not call blurTextInput. The check keeps a box that is not editing from
  // sending Ended.
  if (editing_) finishEditing();
}

void EditBox::finishEditing() {
  editing_ = false;
  composition_.clear();
  unschedule(blink_);
  blink_ = 0;
  caret_->setVisible(false);
  refresh();
  // Sent last, with the session fully closed, so nothing here undoes a new one that the listener
  // may begin.
  emitEvent(EditBoxEvent::Ended);
}

// Replaces the whole text. A box not yet being edited is opened and closed around it, so its
// listener hears Began, Changed, Ended; one already being edited sends only Changed and stays
// open.
void EditBox::typeText(const std::string& utf8) {
  const bool wasEditing = editing_;
  beginEditing();
  if (!editing_) return;  // disabled or hidden: a player could not type here either
  composition_.clear();
  setText(utf8);
  emitEvent(EditBoxEvent::Changed);
  if (!wasEditing) endEditing();
}

void EditBox::insertText(const std::string& utf8) {
  if (!isShown()) return endEditing();  // hidden with its parent: it keeps no keyboard
  composition_.clear();
  const std::string added = accept(utf8, roomLeft());
  // Nothing was accepted, as with letters in Numeric or a full box. The redraw still takes the
  // composition off the display, but no Changed is sent.
  if (added.empty()) return refresh();
  text_ += added;
  refresh();
  emitEvent(EditBoxEvent::Changed);
}

void EditBox::setComposition(const std::string& utf8) {
  // Not cut to the room: with one place free, a composition of five letters shows whole, and the
  // limit is applied when insertText gets the final text. A full box shows none.
  composition_ = roomLeft() == 0 ? std::string() : accept(utf8, std::u32string::npos);
  refresh();
}

void EditBox::deleteBackward() {
  // While composing, the input method edits its own text.
  if (!composition_.empty() || text_.empty()) return;
  text_ = utf8::dropLast(text_);
  refresh();
  emitEvent(EditBoxEvent::Changed);
}

void EditBox::submit() {
  if (mode_ == InputMode::MultiLine) return insertText("\n");
  // Returned goes out while the box is still being edited; Ended follows.
  emitEvent(EditBoxEvent::Returned);
  endEditing();
}

void EditBox::onTap() { beginEditing(); }

bool EditBox::outsideTap(const Touch& t) {
  if (editing_ && !hitTest(t.location)) endEditing();
  return false;
}

std::string EditBox::shownText() const {
  if (flag_ != InputFlag::Password) return text_;
  return utf8::encode(std::u32string(utf8::length(text_), kDot));
}

void EditBox::refresh() {
  const Size box = getContentSize();
  background_->setContentSize(box);
  if (!background_->isNineSlice() && background_->frame()) {
    const Size f = background_->frame()->size();
    // A plain picture is stretched by scale alone and gets its own size back below: 200x50 in a
    // 400x100 box has scale 2 both ways.
    background_->setScale(f.width > 0 ? box.width / f.width : 1, f.height > 0 ? box.height / f.height : 1);
    background_->setContentSize(f);
  }
  const bool empty = text_.empty() && composition_.empty();
  TextStyle s = style_;
  s.hAlign = HAlign::Left;
  s.vAlign = VAlign::Top;
  if (empty) {
    s.color = placeholderColor_;
    s.font = getPlaceholderFontName();
    s.size = getPlaceholderFontSize();
  }
  // At least 1, so a MultiLine box narrower than its padding does not pass on a negative width or
  // the 0 of the one-line modes.
  const float wrap = mode_ == InputMode::MultiLine ? std::max(1.f, box.width - 2 * kPadding) : 0;
  const std::string shown = empty ? placeholder_ : shownText() + composition_;
  label_->setStyle(s);
  label_->setMaxLineWidth(wrap);
  label_->setString(shown);
  // The caret follows the text's own style, also beside a placeholder of another font or size.
  TextStyle caretStyle = style_;
  caretStyle.hAlign = HAlign::Left;
  caretStyle.vAlign = VAlign::Top;
  // An empty box is laid out as empty text, not as its placeholder, so the caret stands at the
  // start.
  const TextLayout layout = layoutText(utf8::decode(empty ? std::string() : shown), caretStyle, wrap);
  const Size ls = label_->getContentSize();
  const float room = box.width - 2 * kPadding;
  Vec2 at{kPadding, (box.height - ls.height) / 2};
  if (mode_ == InputMode::MultiLine) {
    // Text hangs from the top; once it outgrows the box its end stays in sight.
    at.y = ls.height <= box.height - 2 * kPadding ? box.height - kPadding - ls.height : kPadding;
  } else if (!empty && ls.width + kCaretGap + kCaretWidth > room) {
    at.x = kPadding + room - ls.width - kCaretGap - kCaretWidth;  // the end of a long line stays in sight
  }
  label_->setPosition(at);
  float labelTop = at.y + ls.height;
  if (empty) {
    // Centres one line of the text's own style. With a box height of 100, a line height of 40 and
    // no outline, labelTop is 70, and placeCaret puts the caret from 34 to 66.
    const float textHeight = layout.lineHeight + 2 * style_.outlineWidth;
    labelTop = mode_ == InputMode::MultiLine ? box.height - kPadding : (box.height + textHeight) / 2;
  }
  placeCaret(layout, {at.x, labelTop});
}

void EditBox::placeCaret(const TextLayout& layout, Vec2 labelTopLeft) {
  const float pad = style_.outlineWidth;
  const float lineHeight = layout.lineHeight;
  // An empty layout counts as one line, so the caret has a place to stand.
  const size_t lines = std::max<size_t>(1, layout.lines.size());
  const float lastWidth = layout.lines.empty() ? 0 : layout.lines.back().width;
  const float lineBottom = labelTopLeft.y - pad - static_cast<float>(lines) * lineHeight;
  const float caretHeight = lineHeight * kCaretHeightShare;
  caret_->setContentSize({kCaretWidth, caretHeight});
  caret_->setFill(style_.color);
  caret_->setPosition(labelTopLeft.x + pad + lastWidth + kCaretGap, lineBottom + (lineHeight - caretHeight) / 2);
  // The composition is the end of the shown text: underline its part on the last line.
  underline_->setVisible(!composition_.empty());
  if (composition_.empty()) return;
  TextStyle s = style_;
  // A composition that has wrapped can be wider than the last line; the underline then covers that
  // line only.
  const float compositionWidth = std::min(lastWidth, measureWidth(composition_, s));
  underline_->setFill(style_.color);
  underline_->setContentSize({compositionWidth, kUnderlineHeight});
  underline_->setPosition(labelTopLeft.x + pad + lastWidth - compositionWidth, lineBottom + (lineHeight - caretHeight) / 2);
}

void EditBox::visit(Renderer& r, const DrawState& parent) {
  if (!isVisible()) return;
  // The frame is drawn whole; the text is cut off inside it.
  background_->visit(r, childState(parent));
  const Size s = getContentSize();
  const float inset = kPadding / 2;
  const Vec2 a = convertToWorldSpace({inset, inset}), b = convertToWorldSpace({s.width - inset, s.height - inset});
  // The clip starts 8 inside the frame, half the padding. Under a flipped transform the two
  // corners change sides, hence min and abs.
  r.pushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  Widget::visit(r, parent);
  r.popClip();
}

void EditBox::facts(NodeFacts& f) const {
  Widget::facts(f);
  // A password is reported as dots, and a pending composition is left out.
  f.text = shownText();
}

void EditBox::copyPropertiesTo(Node& to) const {
  Widget::copyPropertiesTo(to);
  auto& e = static_cast<EditBox&>(to);
  e.style_ = style_;
  e.placeholder_ = placeholder_;
  e.placeholderColor_ = placeholderColor_;
  e.placeholderFont_ = placeholderFont_;
  e.placeholderSize_ = placeholderSize_;
  e.returnType_ = returnType_;
  e.maxLength_ = maxLength_;
  e.mode_ = mode_;
  e.flag_ = flag_;
  // Taken over as it is, since the source's text has already been through its limits. The
  // composition, the editing state and the listener are not copied here.
  e.text_ = text_;
  if (!backgroundImage_.empty()) e.setBackground(backgroundImage_, insets_[0], insets_[1], insets_[2], insets_[3]);
  // Needed for a box without a background image, where no setBackground call has redrawn it.
  e.refresh();
}

}  // namespace eng
