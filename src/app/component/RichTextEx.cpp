/*
 * Builds labels and pictures from a flat markup text and sets them out in rows. The constructor
 * parses the text once, makes a child node for each text or picture it accepts, hooks up touches
 * for those with an id, and then lays them out. A later change of width moves the same nodes and
 * parses nothing again. The node's content size follows from the rows, so it changes with each
 * layout.
 */
#include "app/component/RichTextEx.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/component/RichMarkup.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace cardduel {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kBlack{0, 0, 0, 255};
constexpr uint8_t kShortDigit = 17;  // "#rgb": each digit d is d * 17
constexpr size_t kShortColour = 4;
constexpr size_t kLongColour = 7;

std::map<std::string, std::string> readAttrs(std::string_view tag) {
  std::map<std::string, std::string> attrs;
  size_t i = 0;
  // Each round skips to the next letter or digit and reads a name from there. A name without '='
  // is passed over. Unlike in RichMarkup.cpp, names keep their case.
  while (i < tag.size()) {
    while (i < tag.size() && !std::isalnum(static_cast<unsigned char>(tag[i]))) ++i;
    const size_t nameStart = i;
    while (i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) || tag[i] == '_')) ++i;
    const std::string name(tag.substr(nameStart, i - nameStart));
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    std::string value;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const char quote = tag[i++];
      const size_t end = tag.find(quote, i);
      // A quoted value may hold spaces; without its closing quote it takes the rest of the tag.
      value = std::string(tag.substr(i, end == npos ? npos : end - i));
      i = end == npos ? tag.size() : end + 1;
    } else {
      const size_t start = i;
      while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i])) && tag[i] != '/' && tag[i] != '>') ++i;
      value = std::string(tag.substr(start, i - start));
    }
    attrs[name] = value;
  }
  return attrs;
}

std::optional<float> number(const std::map<std::string, std::string>& attrs, const char* key) {
  auto it = attrs.find(key);
  if (it == attrs.end()) return std::nullopt;
  float v = 0;
  auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  // Trailing characters make the value count as absent, so the caller's default applies.
  if (ec != std::errc{} || end != it->second.data() + it->second.size()) return std::nullopt;
  return v;
}

std::string fontOrSystem(const std::string& font) {
  // The name is checked before the file system is asked, so a refused name is not looked up.
  if (markup::isResourceName(font) && eng::FileUtils::get().isFileExist(font)) return font;
  return {};  // a system face of that name: the engine's own
}

}  // namespace

std::vector<RichTextElement> parseRichTextEx(std::string_view str) {
  std::vector<RichTextElement> out;
  for (size_t at = str.find('<'); at != npos; at = str.find('<', at)) {
    // The tag ends at the first '>', even one inside a quoted value.
    const size_t close = str.find('>', at);
    if (close == npos) break;
    std::string_view tag = str.substr(at + 1, close - at - 1);
    if (tag.starts_with("/")) {  // a stray closing tag
      at = close + 1;
      continue;
    }
    const bool selfClosing = tag.ends_with("/");
    if (selfClosing) tag.remove_suffix(1);
    const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n"), tag.size());
    RichTextElement e{std::string(tag.substr(0, nameEnd)), readAttrs(tag.substr(nameEnd)), {}};
    at = close + 1;
    if (!selfClosing) {
      const std::string endTag = "</" + e.name + ">";
      // The inner text is copied as it stands up to the first matching end tag, so tags inside it
      // are not parsed. Without an end tag it stays empty, and the scan goes on right after the
      // opening tag.
      const size_t end = str.find(endTag, at);
      if (end != npos) {
        e.inner = std::string(str.substr(at, end - at));
        at = end + endTag.size();
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

eng::Color4B richTextExColour(std::string_view value) {
  auto hex = [](std::string_view digits) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    // All the digits must be read; a bad one makes the whole colour fall through to black.
    return ec == std::errc{} && end == digits.data() + digits.size() ? std::optional<unsigned>(v) : std::nullopt;
  };
  if (value.size() == kShortColour && value.front() == '#') {
    // For #f80 the digits 15, 8 and 0 give 255, 136 and 0.
    auto r = hex(value.substr(1, 1)), g = hex(value.substr(2, 1)), b = hex(value.substr(3, 1));
    if (r && g && b)
      return {static_cast<uint8_t>(*r * kShortDigit), static_cast<uint8_t>(*g * kShortDigit),
              static_cast<uint8_t>(*b * kShortDigit), 255};
  }
  if (value.size() == kLongColour && value.front() == '#') {
    auto r = hex(value.substr(1, 2)), g = hex(value.substr(3, 2)), b = hex(value.substr(5, 2));
    if (r && g && b) return {static_cast<uint8_t>(*r), static_cast<uint8_t>(*g), static_cast<uint8_t>(*b), 255};
  }
  return kBlack;
}

RichTextEx::RichTextEx(std::string_view str, Callback callback) : _callback(std::move(callback)) {
  for (const RichTextElement& e : parseRichTextEx(str)) {
    Built built;
    std::string content;
    if (e.name == "t") {
      auto font = e.attrs.count("f") ? e.attrs.at("f") : std::string(kDefaultFont);
      auto label = eng::Label::create(e.inner, fontOrSystem(font), number(e.attrs, "s").value_or(kDefaultSize));
      // A missing colour is white, but one that cannot be read is black.
      label->setTextColor(e.attrs.count("c") ? richTextExColour(e.attrs.at("c")) : kWhite);
      // The underline marks the texts that answer to touches.
      label->setUnderline(e.attrs.count("id") != 0);
      built.node = label;
      content = e.inner;
    } else if (e.name == "i" && e.attrs.count("s")) {
      std::string picture = e.attrs.at("s");
      // The leading '#' is taken off before the check, so the check sees the very name that is
      // loaded.
      if (picture.starts_with("#")) picture.erase(0, 1);
      if (!markup::isResourceName(picture)) continue;
      auto sprite = eng::Sprite::create(picture);
      const eng::Size own = sprite->getContentSize();
      const float w = number(e.attrs, "w").value_or(own.width), h = number(e.attrs, "h").value_or(own.height);
      // Width and height scale on their own: a 40 by 20 picture with w=20 alone becomes 20 by 20.
      // A picture without a size is left unscaled, as the division would be by zero.
      if (own.width > 0 && own.height > 0) sprite->setScale(w / own.width, h / own.height);
      built.node = sprite;
      content = picture;
    } else if (e.name == "br") {
      built.lineBreak = true;
    } else {
      continue;  // elements of other names are skipped
    }
    if (built.node) {
      // layoutRows places nodes by their lower left corner.
      built.node->setAnchorPoint({0, 0});
      addChild(built.node);
      if (auto id = e.attrs.find("id"); id != e.attrs.end()) {
        auto touch = std::make_shared<eng::TouchListener>();
        // Only a touch that begins on the element is its own.
        touch->onBegan = [node = built.node.get()](const eng::Touch& t) { return node->hitTest(t.location); };
        // The id and content are copied into the call-back because the parsed elements and the
        // local content are gone by the time a touch ends.
        touch->onEnded = [this, id = id->second, content](const eng::Touch&) {
          if (_callback) _callback(id, content);
        };
        built.node->addTouchListener(touch);
      }
    }
    // An entry that gets here has a node or is a line break. layoutRows relies on this when it
    // uses the node unchecked.
    elements_.push_back(std::move(built));
  }
  layoutRows();
}

std::shared_ptr<RichTextEx> RichTextEx::create(std::string_view str, Callback callback) {
  return std::make_shared<RichTextEx>(str, std::move(callback));
}

void RichTextEx::setMaxWidth(float width) {
  maxWidth_ = width;
  layoutRows();
}

// Rows from the top down; an element that would pass the width starts a new row.
void RichTextEx::layoutRows() {
  // Starting with one row keeps rows.back() valid for the first element.
  std::vector<std::vector<eng::Node*>> rows(1);
  float x = 0, widest = 0;
  for (const Built& b : elements_) {
    if (b.lineBreak) {
      rows.emplace_back();
      x = 0;
      continue;
    }
    const float w = b.node->getContentSize().width * b.node->getScaleX();
    // The test of x keeps an element that is too wide from leaving an empty row before it. With a
    // width of 100, elements of 60, 50 and 120 take a row each, and the last one sticks out, so
    // widest becomes 120.
    if (maxWidth_ > 0 && x > 0 && x + w > maxWidth_) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(b.node.get());
    x += w;
    widest = std::max(widest, x);
  }
  float total = 0;
  std::vector<float> heights;
  for (const auto& row : rows) {
    float h = 0;
    // A row is as high as its tallest element. A row without elements, as between two breaks, has
    // height 0 and takes up no space.
    for (eng::Node* n : row) h = std::max(h, n->getContentSize().height * n->getScaleY());
    heights.push_back(h);
    total += h;
  }
  // The y axis points up, so the first row starts at the total. Rows of 30 and 20 have their lower
  // edges at 20 and 0, and the elements of a row share that edge.
  float top = total;
  for (size_t r = 0; r < rows.size(); ++r) {
    top -= heights[r];
    float at = 0;
    for (eng::Node* n : rows[r]) {
      n->setPosition({at, top});
      at += n->getContentSize().width * n->getScaleX();
    }
  }
  setContentSize({widest, total});
}

}  // namespace cardduel
