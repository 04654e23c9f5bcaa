/*
 * Breaks text into lines, sizes a label to them and draws it as textured quads. Layout works in
 * design units and doesn't depend on the screen scale; quads are built from glyphs rasterised for
 * the current scale. Two marks drive the work: layoutDirty_ makes relayout() break the lines
 * again, and quadScale_ set to -1 makes the next draw() rebuild the quads. A new layout also
 * discards the quads, so relayout() has to come before the scale check in draw().
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"

namespace eng {

namespace {

// A line may break after any of these characters. The ranges include full-width punctuation, so
// layoutText() tests closesLine() first.
bool isWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that may not open a line: it stays with the character before it.
bool closesLine(char32_t c) {
  static constexpr std::u32string_view kClosers = U"，。！？、；：）》」』】〕…,.!?;:)]}%";
  return kClosers.find(c) != std::u32string_view::npos;
}

// Layout and drawing both choose the face here, so measured widths match the glyphs drawn. The
// result is null only when there is neither a primary nor a fallback face.
FontFace* faceFor(FontFace* primary, char32_t c) {
  if (primary && primary->hasGlyph(c)) return primary;
  FontFace* fb = FontLibrary::get().fallback();
  return fb ? fb : primary;
}

// A tab takes the width of a space.
float advanceOf(FontFace* primary, char32_t c, float size) {
  if (c == U'\t') c = U' ';
  FontFace* f = faceFor(primary, c);
  return f ? f->advance(c, size) : size * 0.5f;
}

}  // namespace

// Adds characters until the next would pass maxWidth, then breaks. With advances of 10 and a limit
// of 80, "hello world" overflows at "r": "hello" is finished and "wo" starts the next line. A line
// gets at least one character, however narrow the limit.
TextLayout layoutText(const std::u32string& text, const TextStyle& style, float maxWidth) {
  TextLayout out;
  FontFace* face = FontLibrary::get().face(style.font);
  out.lineHeight = (face ? face->lineHeight(style.size) : style.size * 1.3f) + style.lineSpacing;
  TextLine line;
  size_t lastBreak = std::u32string::npos;  // index in line.text after which we may break
  auto finish = [&] {
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
    // lastBreak is an index into the line just moved away, so it must be reset along with it.
    line = {};
    lastBreak = std::u32string::npos;
  };
  auto widthOf = [&](std::u32string_view s) {
    float w = 0;
    for (char32_t c : s) w += advanceOf(face, c, style.size);
    return w;
  };
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      finish();
      continue;
    }
    const float adv = advanceOf(face, c, style.size);
    // A space never forces a break; it may run past the edge, and the next character wraps
    // instead.
    if (maxWidth > 0 && line.width + adv > maxWidth && !line.text.empty() && !(c == U' ')) {
      // Five wide characters fill a line and "。" follows: four stay, and the fifth opens the next
      // line with "。" after it. A line of one character has nothing to spare, so it skips this
      // branch.
      if (closesLine(c) && line.text.size() > 1) {
        // Carry the last character down with the punctuation.
        const char32_t carry = line.text.back();
        line.text.pop_back();
        line.width = widthOf(line.text);
        finish();
        line.text.push_back(carry);
        line.width = advanceOf(face, carry, style.size);
      } else if (!isWide(c) && lastBreak != std::u32string::npos && lastBreak < line.text.size()) {
        // Move the unfinished word to the next line.
        std::u32string rest = line.text.substr(lastBreak);
        line.text.resize(lastBreak);
        while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();
        line.width = widthOf(line.text);
        finish();
        line.text = rest;
        line.width = widthOf(rest);
      } else {
        finish();
      }
    }
    // When wrapping, lines after the first drop their leading spaces, also after a newline. Spaces
    // that open the text stay.
    if (c == U' ' && line.text.empty() && !out.lines.empty() && maxWidth > 0) continue;
    line.text.push_back(c);
    line.width += adv;
    if (c == U' ' || isWide(c)) lastBreak = line.text.size();
  }
  // Runs even for empty text, so there is at least one line, and a trailing newline yields an
  // empty last line.
  finish();
  // Spacing counts only between lines: three lines of 44 with spacing 5 make 127.
  out.height = out.lineHeight * static_cast<float>(out.lines.size()) - (out.lines.empty() ? 0 : style.lineSpacing);
  return out;
}

float measureWidth(std::string_view utf8, const TextStyle& style) {
  FontFace* face = FontLibrary::get().face(style.font);
  float w = 0;
  for (char32_t c : utf8::decode(utf8)) w += advanceOf(face, c, style.size);
  return w;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Label> Label::create(std::string_view text, std::string_view font, float size) {
  auto l = std::make_shared<Label>();
  TextStyle s;
  s.font = std::string(font);
  s.size = size;
  // The style goes first, because setString() returns early for empty text, and the label would
  // otherwise miss its layout in this font.
  l->setStyle(s);
  l->setString(text);
  return l;
}

void Label::setString(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  chars_ = utf8::decode(text_);
  layoutDirty_ = true;
  relayout();
}

void Label::setStyle(const TextStyle& s) {
  style_ = s;
  layoutDirty_ = true;
  relayout();
}

void Label::setFontName(std::string_view font) {
  style_.font = std::string(font);
  // Passes style_ to itself; the assignment changes nothing, and the call serves to redo the
  // layout.
  setStyle(style_);
}

void Label::setFontSize(float size) {
  style_.size = std::max(1.f, size);
  setStyle(style_);
}

void Label::setTextColor(Color4B c) {
  style_.color = c;
  // The scale in draw() is at least 0.05, so -1 never matches it and the quads are rebuilt.
  quadScale_ = -1;
}

void Label::enableOutline(Color4B c, float width) {
  style_.outlineColor = c;
  style_.outlineWidth = std::max(0.f, width);
  quadScale_ = -1;
}

void Label::enableShadow(Color4B c, Vec2 offset) {
  style_.shadow = true;
  style_.shadowColor = c;
  style_.shadowOffset = offset;
  quadScale_ = -1;
}

void Label::disableShadow() {
  style_.shadow = false;
  quadScale_ = -1;
}

// Alignment moves quads inside the content size but changes no line breaks, so no new layout is
// needed.
void Label::setAlignment(HAlign h, VAlign v) {
  style_.hAlign = h;
  style_.vAlign = v;
  quadScale_ = -1;
}

void Label::setLineSpacing(float s) {
  style_.lineSpacing = s;
  setStyle(style_);
}

void Label::setDimensions(Size box) {
  box_ = box;
  layoutDirty_ = true;
  relayout();
}

void Label::setMaxLineWidth(float w) {
  maxLineWidth_ = std::max(0.f, w);
  layoutDirty_ = true;
  relayout();
}

int Label::getLineCount() {
  // A label filled by copyPropertiesTo() is only marked dirty, so the layout may still be due
  // here.
  relayout();
  return static_cast<int>(layout_.lines.size());
}

Size Label::getTextSize() {
  relayout();
  return {layout_.width, layout_.height};
}

void Label::relayout() {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  // The box width wins over maxLineWidth_; when both are 0 the text doesn't wrap.
  const float wrap = box_.width > 0 ? box_.width : maxLineWidth_;
  layout_ = layoutText(chars_, style_, wrap);
  const float pad = style_.outlineWidth;
  if (box_.width > 0 && box_.height > 0) setContentSize(box_);
  else if (box_.width > 0) setContentSize({box_.width, layout_.height + pad * 2});
  else setContentSize({layout_.width + pad * 2, layout_.height + pad * 2});
  quadScale_ = -1;
}

// Adds one layer of glyph quads in design units, with y pointing up. Glyph metrics are in pixels
// and are divided by ps: at ps 2, size 30 is rasterised at 60, and a bitmap 40 wide covers 20
// units.
void Label::appendPass(float ps, int pass, int outlinePixels, Vec2 offset) {
  FontFace* face = FontLibrary::get().face(style_.font);
  const Size sz = getContentSize();
  const float pad = style_.outlineWidth;
  const float ascent = face ? face->ascender(style_.size) : style_.size * 0.88f;
  float top = sz.height - pad;
  // A box 100 high with text 40 high puts the top at 70, leaving 30 above and below.
  if (style_.vAlign == VAlign::Center) top = (sz.height + layout_.height) / 2;
  if (style_.vAlign == VAlign::Bottom) top = layout_.height + pad;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style_.size * ps)));
  for (size_t i = 0; i < layout_.lines.size(); ++i) {
    const TextLine& line = layout_.lines[i];
    float pen = pad;
    if (style_.hAlign == HAlign::Center) pen = (sz.width - line.width) / 2;
    if (style_.hAlign == HAlign::Right) pen = sz.width - pad - line.width;
    const float baseline = top - ascent - static_cast<float>(i) * layout_.lineHeight;
    for (char32_t c : line.text) {
      FontFace* f = faceFor(face, c);
      if (!f) continue;
      const Glyph* g = f->glyph(c, pixelSize, outlinePixels);
      if (g && g->page) {
        const Rect r{pen + offset.x + static_cast<float>(g->left) / ps,
                     baseline + offset.y + static_cast<float>(g->top - g->height) / ps, static_cast<float>(g->width) / ps,
                     static_cast<float>(g->height) / ps};
        quads_.push_back({g->page, r, {g->u0, g->v0, g->u1, g->v1}, pass});
      }
      // The pen moves by the layout's advance, not the bitmap's, so lines keep their width at
      // every scale.
      pen += advanceOf(face, c, style_.size);
    }
    // After the loop the pen is at the line's end, so subtracting the width gives its start.
    // Limiting this to the fill pass draws the underline once.
    if (underline_ && pass == 2)
      quads_.push_back({nullptr, {pen - line.width, baseline - style_.size * 0.12f, line.width, std::max(1.f, style_.size / 16)}, {}, pass});
  }
}

void Label::rebuildQuads(float ps) {
  quads_.clear();
  quadScale_ = ps;
  // A thin outline can round to 0 pixels, such as 0.2 at scale 1, and then has no pass of its own.
  const int outlinePixels = static_cast<int>(std::lround(style_.outlineWidth * ps));
  // Quads are drawn in the order they are added, so the fill must come last to lie over outline
  // and shadow.
  if (style_.shadow) appendPass(ps, 0, outlinePixels, style_.shadowOffset);
  if (outlinePixels > 0) appendPass(ps, 1, outlinePixels, {0, 0});
  appendPass(ps, 2, 0, {0, 0});
}

void Label::draw(Renderer& r, const DrawState& s) {
  relayout();
  if (chars_.empty()) return;
  const float worldScale = std::max(glm::length(glm::vec2(s.world[0])), glm::length(glm::vec2(s.world[1])));
  // The larger axis scale decides: a node scaled by 1.5 on a screen scale of 2 gives 3. The lower
  // limit keeps appendPass() from dividing by 0 when a node is scaled to nothing.
  const float ps = std::max(0.05f, worldScale * r.pixelScale());
  if (std::abs(ps - quadScale_) > 0.01f) rebuildQuads(ps);
  const Color4B colours[3] = {style_.shadowColor, style_.outlineColor, style_.color};
  // Colours are looked up at draw time, so a fade needs no new quads.
  for (const Quad& q : quads_) r.drawQuad(q.page, s.world, q.rect, q.uv, shade(s.color, s.opacity, colours[q.pass]));
}

void Label::copyPropertiesTo(Node& to) const {
  Node::copyPropertiesTo(to);
  // The target must be a Label, as makeEmptyCopy() provides. Layout and quads aren't copied; the
  // dirty mark makes the copy build its own.
  auto& l = static_cast<Label&>(to);
  l.style_ = style_;
  l.box_ = box_;
  l.maxLineWidth_ = maxLineWidth_;
  l.underline_ = underline_;
  l.text_ = text_;
  l.chars_ = chars_;
  l.layoutDirty_ = true;
}

}  // namespace eng
