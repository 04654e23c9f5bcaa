/*
 * Turns marked-up text into a block of separately placed characters and pictures. build parses the
 * text into runs, makes elements of their characters and pictures, breaks the elements into rows
 * and computes their centres, all without creating nodes, so measure can share it with relayout.
 * relayout stores the result, and nodeOf creates an element's node when it is first needed: on
 * entering the scene, at a relayout while running, or when a getter or the reveal asks. rows_
 * holds indices into elements_, so the two must be replaced together.
 */
#include "app/component/RichLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"

namespace cardduel {

namespace {

constexpr int kShadowParts = 4;
constexpr int kOutlineParts = 2;
constexpr float kGlowWidth = 3;
constexpr uint8_t kGlowAlpha = 170;
constexpr float kRevealFade = 0.2f;
constexpr uint8_t kDebugAlpha = 128;
constexpr float kDebugOriginDot = 5;
constexpr float kDebugElementDot = 2;
constexpr const char* kDebugName = "richlabel.debug.drawnodes";
constexpr eng::Color4B kWhite{255, 255, 255, 255};

template <class... A>
void report(fmt::format_string<A...> f, A&&... args) {
  eng::log("RichLabel# {}", fmt::format(f, std::forward<A>(args)...));
}

// A font file of the resources (as FontLibrary will find it), "" for a system face, or nothing.
std::optional<std::string> resolveFont(std::string_view name) {
  // "Arial" gives "", a system face. "a.ttf" is sought as given and then under fonts/, "ui/a.ttf"
  // only as given.
  if (name.find('.') == std::string_view::npos && name.find('/') == std::string_view::npos) return std::string();
  if (!markup::isResourceName(name)) return std::nullopt;
  eng::FileUtils& files = eng::FileUtils::get();
  if (files.isFileExist(name)) return std::string(name);
  const std::string underFonts = "fonts/" + std::string(name);
  if (name.find('/') == std::string_view::npos && files.isFileExist(underFonts)) return underFonts;
  return std::nullopt;
}

eng::SpriteFramePtr resolvePicture(std::string_view name) {
  if (!markup::isResourceName(name)) return nullptr;
  eng::TextureCache& cache = eng::TextureCache::get();
  if (!cache.hasFrame(name) && !eng::FileUtils::get().isFileExist(name)) return nullptr;
  return cache.frame(name);
}

float clampNumber(std::optional<double> v, float fallback, float lo, float hi) {
  // The fallback is returned without clamping, so it must already lie in range.
  if (!v || !std::isfinite(*v)) return fallback;
  return std::clamp(static_cast<float>(*v), lo, hi);
}

float partNumber(const std::string& s) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // "3px" gives 3, while "abc" or a number too large for a float gives 0.
  return end == s.c_str() || !std::isfinite(v) ? 0.f : v;
}

eng::Color4B partColour(const std::string& s, eng::Color4B fallback) {
  return markup::convertColor(markup::Value(s)).value_or(fallback);
}

}  // namespace

struct RichLabel::Layout {
  bool supported = true;
  std::vector<markup::Run> runs;
  std::vector<Element> elements;
  std::vector<std::vector<size_t>> rows;
  float width = 0, height = 0;
};

namespace {

// The style every character of a <div> run shares.
RichLabel::Element textStyle(const markup::Run& run, const RichLabelOptions& o, bool& fontOk) {
  RichLabel::Element e;
  const auto font = resolveFont(run.text("fontname").value_or(o.fontName));
  // An empty font name is valid, the system face, so failure needs its own flag.
  fontOk = font.has_value();
  e.font = font.value_or("");
  e.fontSize = clampNumber(run.number("fontsize"), std::clamp(o.fontSize, RichLabel::kMinFontSize, RichLabel::kMaxFontSize),
                           RichLabel::kMinFontSize, RichLabel::kMaxFontSize);
  const markup::Value* colour = run.attr("fontcolor");
  e.color = colour ? markup::convertColor(*colour).value_or(o.fontColor) : o.fontColor;
  if (auto shadow = run.text("shadow")) {
    auto parts = *markup::split(*shadow, ",");
    // Exactly four parts are needed, the first two being the offset and the fourth the colour;
    // with another count the error is only logged and the run has no shadow.
    if (parts.size() != kShadowParts) {
      report("parser <div> property shadow error");
    } else {
      const float m = RichLabel::kMaxShadowOffset;
      e.shadowOffset = eng::Vec2{std::clamp(partNumber(parts[0]), -m, m), std::clamp(partNumber(parts[1]), -m, m)};
      e.shadowColor = partColour(parts[3], kWhite);
    }
  }
  if (auto outline = run.text("outline")) {
    auto parts = *markup::split(*outline, ",");
    if (parts.size() != kOutlineParts) {
      report("parser <div> property outline error");
    } else {
      e.outlineWidth = std::clamp(partNumber(parts[0]), 0.f, RichLabel::kMaxEffectWidth);
      e.outlineColor = partColour(parts[1], kWhite);
    }
  }
  // A glow is drawn as an outline and uses the same two fields, so it applies only when no outline
  // has a width.
  if (const markup::Value* glow = run.attr("glow"); glow && e.outlineWidth == 0) {
    e.outlineWidth = kGlowWidth;
    e.outlineColor = markup::convertColor(*glow).value_or(kWhite);
    // Set after the conversion, so it replaces any alpha the glow colour had.
    e.outlineColor.a = kGlowAlpha;
  }
  return e;
}

void addText(const markup::Run& run, int runIndex, const RichLabelOptions& o, std::vector<RichLabel::Element>& out) {
  if (!run.content) return;
  bool fontOk = false;
  const RichLabel::Element style = textStyle(run, o, fontOk);
  eng::FontFace* face = eng::FontLibrary::get().face(style.font);
  if (!fontOk || !face) {
    // One line per run, not per character: the text may be a long chat message.
    report("<div> - create label failed");
    return;
  }
  for (std::string& letter : markup::stringToChars(*run.content)) {
    // `out` collects the whole label, so the limit counts across runs and the rest of the text is
    // dropped.
    if (out.size() >= RichLabel::kMaxElements) return;
    RichLabel::Element e = style;
    e.run = runIndex;
    const std::u32string cp = eng::utf8::decode(letter);
    const bool newline = letter == "\n";
    // The outline adds to both sides: an advance of 20 with an outline of 3 gives 26. A newline
    // has no width but keeps its height, so a row holding nothing else is still a line high.
    e.width = newline || cp.empty() ? 0 : face->advance(cp.front(), e.fontSize) + 2 * e.outlineWidth;
    e.height = face->lineHeight(e.fontSize) + 2 * e.outlineWidth;
    e.letter = std::move(letter);
    out.push_back(std::move(e));
  }
}

void addPicture(const markup::Run& run, int runIndex, std::vector<RichLabel::Element>& out) {
  const auto src = run.text("src");
  if (!src || out.size() >= RichLabel::kMaxElements) return;
  eng::SpriteFramePtr frame = resolvePicture(*src);
  if (!frame) {
    report("<img> - create sprite failde");
    return;
  }
  RichLabel::Element e;
  e.run = runIndex;
  e.image = *src;
  e.scale = clampNumber(run.number("scale"), 1, RichLabel::kMinImageScale, RichLabel::kMaxImageScale);
  e.rotation = clampNumber(run.number("rotate"), 0, -360, 360);
  e.visible = run.flag("visible").value_or(true);
  const eng::Size size = frame->size();
  const double rad = e.rotation * std::numbers::pi / 180;
  const double w = size.width * e.scale, h = size.height * e.scale;
  // The box around the turned picture: 100 x 50 turned by 90 degrees takes 50 x 100, by 45 degrees
  // about 106 x 106. A picture with visible false takes its room all the same.
  e.width = static_cast<float>(std::abs(w * std::cos(rad)) + std::abs(h * std::sin(rad)));
  e.height = static_cast<float>(std::abs(w * std::sin(rad)) + std::abs(h * std::cos(rad)));
  out.push_back(std::move(e));
}

// Rows: three from the start; an element that would pass the limit starts the next row, and a
// "\n" that did not start one ends its row.
std::vector<std::vector<size_t>> breakLines(const std::vector<RichLabel::Element>& elements, const RichLabelOptions& o) {
  constexpr size_t kFirstRows = 3;
  std::vector<std::vector<size_t>> rows(kFirstRows);
  size_t current = 0;
  float running = 0;
  int col = 0;
  auto nextRow = [&] {
    if (++current == rows.size()) rows.emplace_back();
  };
  for (size_t i = 0; i < elements.size(); ++i) {
    const RichLabel::Element& e = elements[i];
    ++col;
    running += e.width;
    bool started = false;
    // With a limit of 100, spacing 2 and elements 40 wide, two take 82; the third would make 124
    // and starts the next row. A limit of 0 or less turns wrapping off.
    if (o.maxWidth > 0 && running + static_cast<float>(col - 1) * o.charSpace > o.maxWidth) {
      nextRow();
      running = e.width;
      col = 1;
      started = true;
    }
    rows[current].push_back(i);
    if (!started && e.letter == "\n") {
      nextRow();
      running = 0;
      col = 0;
    }
  }
  std::vector<std::vector<size_t>> laid;
  // Empty rows after the third are dropped; the first three stay, so the row count is at least
  // three.
  for (size_t r = 0; r < rows.size(); ++r)
    if (r < kFirstRows || !rows[r].empty()) laid.push_back(std::move(rows[r]));
  return laid;
}

}  // namespace

RichLabel::Layout RichLabel::build(std::string_view text, const RichLabelOptions& options) {
  Layout l;
  l.runs = markup::parse(text);
  // All runs are checked before any element is made, so one unsupported label rejects the whole
  // text.
  for (const markup::Run& run : l.runs) {
    if (run.labelname != "div" && run.labelname != "img") {
      report("not support label {}", run.labelname);
      l.supported = false;
      return l;
    }
  }
  for (size_t i = 0; i < l.runs.size(); ++i) {
    const int runIndex = static_cast<int>(i) + 1;
    if (l.runs[i].labelname == "div") addText(l.runs[i], runIndex, options, l.elements);
    else addPicture(l.runs[i], runIndex, l.elements);
  }
  l.rows = breakLines(l.elements, options);
  float top = 0;
  for (const auto& row : l.rows) {
    float rowHeight = 0;
    for (size_t i : row) rowHeight = std::max(rowHeight, l.elements[i].height);
    float x = 0;
    for (size_t i : row) {
      Element& e = l.elements[i];
      // y runs down from 0 at the block's top, so centres lie below it; in a row 40 high an
      // element 20 wide at the start gets (10, -20). Elements lower than their row are centred in
      // it.
      e.centre = {x + e.width / 2, top - rowHeight / 2};
      x += e.width + options.charSpace;
    }
    // Takes off the spacing after the last element: widths 20 and 30 with spacing 2 leave x at 54,
    // and the row is 52 wide.
    const float rowWidth = row.empty() ? 0 : x - options.charSpace;
    l.width = std::max(l.width, rowWidth);
    l.height += rowHeight + options.lineSpace;
    top -= rowHeight + options.lineSpace;
  }
  // The last row has no spacing below it. One row 30 high plus two empty ones, with spacing 10,
  // gives 60 - 10 = 50.
  l.height -= options.lineSpace;
  return l;
}

RichLabel::RichLabel(RichLabelOptions options) : options_(std::move(options)) {
  // The base is called directly because this class's own setter may move container_, which does
  // not exist yet.
  eng::Node::setAnchorPoint({0, 1});
  container_ = eng::Node::create();
  addChild(container_);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  container_->setCascadeOpacityEnabled(true);
  container_->setCascadeColorEnabled(true);
}

std::shared_ptr<RichLabel> RichLabel::create(RichLabelOptions options) {
  return std::make_shared<RichLabel>(std::move(options));
}

eng::Size RichLabel::measure(std::string_view text, const RichLabelOptions& options) {
  const Layout l = build(text, options);
  return l.supported ? eng::Size{l.width, l.height} : eng::Size{};
}

void RichLabel::setString(std::optional<std::string_view> text) {
  const std::string_view value = text.value_or("");
  // hasText_ tells a label never given text from one given an empty text, so the first call lays
  // out even for "".
  if (hasText_ && value == currentText_) return;
  hasText_ = true;
  currentText_ = std::string(value);
  relayout();
}

void RichLabel::relayout() {
  container_->removeAllChildren();
  animationCounter_ = 0;
  Layout l = build(currentText_, options_);
  if (!l.supported) {
    runs_.clear();
    elements_.clear();
    rows_.clear();
    return;
  }
  runs_ = std::move(l.runs);
  elements_ = std::move(l.elements);
  rows_ = std::move(l.rows);
  width_ = std::max(0.f, l.width);
  height_ = l.height;
  placeContainer();
  // Off the scene the nodes wait for onEnter.
  if (isRunning()) materialise();
}

void RichLabel::setMaxWidth(float width) {
  options_.maxWidth = width;
  if (hasText_) relayout();
}

void RichLabel::setAnchorPoint(eng::Vec2 anchor) {
  eng::Node::setAnchorPoint(anchor);
  if (hasText_) placeContainer();
}

void RichLabel::placeContainer() {
  const eng::Vec2 a = getAnchorPoint();
  // Puts the anchor at the label's origin. A block 200 x 50 with anchor (0.5, 0.5) has its
  // container at (-100, 25) and reaches from there down to (100, -25).
  container_->setPosition({-a.x * width_, height_ - a.y * height_});
}

void RichLabel::onEnter() {
  eng::Node::onEnter();
  materialise();
}

void RichLabel::materialise() {
  // nodeOf returns a node that exists already, so entering again adds no second copy.
  for (size_t i = 0; i < elements_.size(); ++i) nodeOf(i);
}

eng::Node* RichLabel::nodeOf(size_t index) {
  Element& e = elements_[index];
  if (e.node) return e.node.get();
  if (!e.image.empty()) {
    auto sprite = eng::Sprite::create(e.image);
    sprite->setScale(e.scale);
    sprite->setRotation(e.rotation);
    sprite->setVisible(e.visible);
    e.node = sprite;
  } else {
    auto label = eng::Label::create(e.letter, e.font, e.fontSize);
    label->setTextColor(e.color);
    if (e.outlineWidth > 0) label->enableOutline(e.outlineColor, e.outlineWidth);
    if (e.shadowOffset) label->enableShadow(e.shadowColor, *e.shadowOffset);
    e.node = label;
  }
  e.node->setAnchorPoint({0.5f, 0.5f});
  e.node->setPosition(e.centre);
  container_->addChild(e.node);
  return e.node.get();
}

void RichLabel::playAnimation(float charsPerSecond, RevealStep step) {
  if (isAnimationPlaying() || elements_.empty()) return;
  const float speed = charsPerSecond > 0 ? charsPerSecond : kDefaultRevealSpeed;
  int k = 0;
  // Each element stands in exactly one row, so the callbacks at the end of the fades bring this
  // back to 0.
  animationCounter_ = static_cast<int>(elements_.size());
  for (size_t r = 0; r < rows_.size(); ++r) {
    for (size_t c = 0; c < rows_[r].size(); ++c) {
      eng::Node* node = nodeOf(rows_[r][c]);
      node->setOpacity(0);
      const int row = static_cast<int>(r) + 1, col = static_cast<int>(c) + 1;
      // At 10 a second the third element starts at 0.3 s and is opaque at 0.5 s; `step` runs
      // before the fade, while the node is still transparent.
      node->runAction(eng::sequence(eng::delay(static_cast<float>(++k) / speed), eng::callFunc([step, node, row, col] {
                                      if (step) step(node, row, col);
                                    }),
                                    eng::fadeIn(kRevealFade), eng::callFunc([this] { --animationCounter_; })));
    }
  }
}

void RichLabel::stopAnimation() {
  for (Element& e : elements_) {
    if (!e.node) continue;
    // Stopping the actions also drops the callbacks that count down, so the counter is cleared
    // below by hand.
    e.node->stopAllActions();
    e.node->setOpacity(255);
  }
  animationCounter_ = 0;
}

float RichLabel::getLineHeight(int row) const {
  // Rows count from 1; a number out of range gives 0, as an empty row does.
  if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
  float h = 0;
  for (size_t i : rows_[static_cast<size_t>(row - 1)]) h = std::max(h, elements_[i].height);
  return h;
}

eng::Node* RichLabel::getElementWithIndex(int index) {
  if (index < 1 || index > static_cast<int>(elements_.size())) return nullptr;
  return nodeOf(static_cast<size_t>(index - 1));
}

eng::Node* RichLabel::getElementWithRowCol(int row, int col) {
  if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  const auto& r = rows_[static_cast<size_t>(row - 1)];
  if (col < 1 || col > static_cast<int>(r.size())) return nullptr;
  return nodeOf(r[static_cast<size_t>(col - 1)]);
}

std::vector<eng::Node*> RichLabel::getElementsWithLetter(std::string_view letter) {
  std::vector<eng::Node*> out;
  // Pictures have an empty letter and would otherwise match a search for "".
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].image.empty() && elements_[i].letter == letter) out.push_back(nodeOf(i));
  return out;
}

std::vector<eng::Node*> RichLabel::getElementsWithGroup(int run) {
  std::vector<eng::Node*> out;
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].run == run) out.push_back(nodeOf(i));
  return out;
}

// `fn` gets the node and its index from 1; returning true ends the walk. Nodes not yet made are
// created on the way.
void RichLabel::walkElements(const std::function<bool(eng::Node*, int)>& fn) {
  for (size_t i = 0; i < elements_.size(); ++i)
    if (fn(nodeOf(i), static_cast<int>(i) + 1)) return;
}

void RichLabel::walkLineElements(const std::function<bool(eng::Node*, int, int)>& fn) {
  for (size_t r = 0; r < rows_.size(); ++r)
    for (size_t c = 0; c < rows_[r].size(); ++c)
      if (fn(nodeOf(rows_[r][c]), static_cast<int>(r) + 1, static_cast<int>(c) + 1)) return;
}

void RichLabel::debugDraw(int level) {
  while (eng::Node* old = getChildByName(kDebugName)) old->removeFromParent();
  auto frame = eng::DrawNode::create();
  frame->setName(kDebugName);
  const eng::Vec2 c = container_->getPosition();
  // The container stands at the block's top left, while the rectangle starts at its lower left.
  frame->drawRectOutline({c.x, c.y - height_, width_, height_}, 1, {255, 0, 0, kDebugAlpha});
  frame->drawCircle({0, 0}, kDebugOriginDot, {255, 0, 0, kDebugAlpha});
  addChild(frame);
  if (level < 2) return;
  auto boxes = eng::DrawNode::create();
  boxes->setName(kDebugName);
  for (const Element& e : elements_) {
    const eng::Vec2 at = c + e.centre;
    boxes->drawRectOutline({at.x - e.width / 2, at.y - e.height / 2, e.width, e.height}, 1, {0, 0, 255, kDebugAlpha});
    boxes->drawCircle(at, kDebugElementDot, {0, 0, 255, kDebugAlpha});
  }
  addChild(boxes);
}

}  // namespace cardduel
