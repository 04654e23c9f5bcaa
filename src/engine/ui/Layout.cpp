/*
 * Turns layout XML into a tree of nodes. `load` reads a resource and hands its text to `parse`,
 * which checks the document and starts the recursive `build`. For an element, `build` finds a
 * factory in the registry by element name, runs it on the attributes, applies the common
 * attributes and then adds the children. LayoutAttrs only points at the pugixml element, so it
 * must not outlive the document, but its accessors hand out copies. A number that cannot be read
 * leaves a default in place and does not fail the load.
 */
#include "engine/ui/Layout.h"

#include <charconv>
#include <filesystem>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/anim/SkeletonNode.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Controls.h"
#include "engine/ui/WidgetKinds.h"

namespace eng {

namespace {

// The header stores the element as a void pointer, which keeps pugixml out of it; the pointer must
// really be to an xml_node, as `build` passes.
const pugi::xml_node& el(const void* p) { return *static_cast<const pugi::xml_node*>(p); }

// Splits on commas and spaces in any mix, so "1, 2" and "1 2" both give {1, 2}. One bad token
// voids the whole list: "12px" reads 12, fails at "p" and returns empty. Callers detect bad input
// by the count.
std::vector<float> numbers(std::string_view s) {
  std::vector<float> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ',' || s[i] == ' ')) ++i;
    if (i >= s.size()) break;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (ec != std::errc{}) return {};
    out.push_back(v);
    // A successful from_chars has consumed at least one character, so the loop always advances.
    i = static_cast<size_t>(end - s.data());
  }
  return out;
}

}  // namespace

std::optional<std::string> LayoutAttrs::text(const char* key) const {
  const pugi::xml_attribute a = el(element_).attribute(key);
  if (!a) return std::nullopt;
  return std::string(a.value());
}

std::string LayoutAttrs::str(const char* key, std::string_view fallback) const {
  auto t = text(key);
  return t ? *t : std::string(fallback);
}

float LayoutAttrs::number(const char* key, float fallback) const {
  auto t = text(key);
  if (!t) return fallback;
  auto n = numbers(*t);
  // A list is not a number: "10,20" gives the fallback, not 10.
  return n.size() == 1 ? n[0] : fallback;
}

bool LayoutAttrs::flag(const char* key, bool fallback) const {
  auto t = text(key);
  if (!t) return fallback;
  // Once the attribute is present the fallback no longer counts: visible="yes" reads as false
  // although its fallback is true.
  return *t == "true" || *t == "1";
}

std::optional<Vec2> LayoutAttrs::pair(const char* key) const {
  auto t = text(key);
  if (!t) return std::nullopt;
  auto n = numbers(*t);
  // One number serves both axes, so scale="0.5" becomes {0.5, 0.5}.
  if (n.size() == 1) return Vec2{n[0], n[0]};
  if (n.size() != 2) return std::nullopt;
  return Vec2{n[0], n[1]};
}

std::optional<Color4B> LayoutAttrs::color(const char* key) const {
  auto t = text(key);
  Color4B c;
  if (!t || !parseColor(t->c_str(), c)) return std::nullopt;
  return c;
}

std::optional<Rect> LayoutAttrs::quad(const char* key) const {
  auto t = text(key);
  if (!t) return std::nullopt;
  auto n = numbers(*t);
  if (n.size() != 4) return std::nullopt;
  return Rect{n[0], n[1], n[2], n[3]};
}

std::string LayoutAttrs::kind() const { return el(element_).name(); }

// Starts from the given style and replaces only what the element states, so a caller can pass its
// own defaults in `s`.
TextStyle textStyleFrom(const LayoutAttrs& a, TextStyle s) {
  s.font = a.str("font", s.font);
  s.size = a.number("fontSize", s.size);
  if (auto c = a.color("textColor")) s.color = *c;
  s.lineSpacing = a.number("lineSpacing", s.lineSpacing);
  if (auto o = a.text("outline")) {
    const size_t comma = o->find(',');
    Color4B c;
    // An outline needs its comma; without one the base style's outline stays. "#000000,3" sets
    // width 3, and a width that cannot be read gives 2.
    if (comma != std::string::npos && parseColor(o->substr(0, comma).c_str(), c)) {
      s.outlineColor = c;
      auto w = numbers(std::string_view(*o).substr(comma + 1));
      s.outlineWidth = w.empty() ? 2 : w[0];
    }
  }
  if (auto sh = a.text("shadow")) {
    const size_t comma = sh->find(',');
    Color4B c;
    // With no comma, `substr(0, npos)` takes the whole text, so a bare colour turns the shadow on
    // and keeps the base offset.
    if (parseColor(sh->substr(0, comma).c_str(), c)) {
      s.shadow = true;
      s.shadowColor = c;
      if (comma != std::string::npos) {
        auto off = numbers(std::string_view(*sh).substr(comma + 1));
        if (off.size() == 2) s.shadowOffset = {off[0], off[1]};
      }
    }
  }
  // An absent or unknown word matches none of the tests and leaves the base alignment.
  const std::string align = a.str("align");
  if (align == "center") s.hAlign = HAlign::Center;
  if (align == "right") s.hAlign = HAlign::Right;
  if (align == "left") s.hAlign = HAlign::Left;
  const std::string valign = a.str("valign");
  if (valign == "center") s.vAlign = VAlign::Center;
  if (valign == "bottom") s.vAlign = VAlign::Bottom;
  if (valign == "top") s.vAlign = VAlign::Top;
  return s;
}

namespace layout {

namespace {

std::unordered_map<std::string, Factory>& registry();

// Calls `set` only when the attribute holds exactly four numbers; otherwise the node stays a plain
// picture.
void scale9(const LayoutAttrs& a, const std::function<void(Rect)>& set) {
  if (auto q = a.quad("scale9")) set(*q);
}

// Fills the map it is given and must not call `registry()`: that would re-enter the initialisation
// of the static map this runs inside.
void registerBuiltins(std::unordered_map<std::string, Factory>& r) {
  r["Node"] = [](const LayoutAttrs&) { return Node::create(); };
  r["Skeleton"] = anim::skeletonFromLayout;
  r["Image"] = [](const LayoutAttrs& a) -> Node::Ptr {
    auto v = ImageView::create();
    scale9(a, [&](Rect q) { v->setScale9Enabled(true, q.x, q.y, q.w, q.h); });
    v->loadTexture(a.str("image"));
    v->setFlippedX(a.flag("flipX"));
    return v;
  };
  r["Text"] = [](const LayoutAttrs& a) -> Node::Ptr {
    auto t = std::make_shared<Text>();
    t->setStyle(textStyleFrom(a));
    if (auto area = a.pair("area")) t->setTextAreaSize({area->x, area->y});
    t->setString(a.str("text"));
    return t;
  };
  r["Panel"] = [](const LayoutAttrs& a) -> Node::Ptr {
    auto p = std::make_shared<Panel>();
    applyPanelAttrs(*p, a);
    return p;
  };
  r["Button"] = [](const LayoutAttrs& a) -> Node::Ptr {
    auto b = std::make_shared<Button>();
    scale9(a, [&](Rect q) { b->setScale9Enabled(true, q.x, q.y, q.w, q.h); });
    b->loadTextures(a.str("normal"), a.str("pressed"), a.str("disabled"));
    if (auto title = a.text("title")) {
      // The title is centred unless `align` says otherwise, because this base is what
      // textStyleFrom falls back on.
      TextStyle base;
      base.hAlign = HAlign::Center;
      b->setTitleStyle(textStyleFrom(a, base));
      b->setTitleText(*title);
    }
    b->setPressedActionEnabled(a.flag("zoom", true));
    return b;
  };
}

// Built on first use with the built-in kinds already inside, so `registerType` may run at any
// time, even during static initialisation, and a later registration of the same name replaces the
// earlier one.
std::unordered_map<std::string, Factory>& registry() {
  static std::unordered_map<std::string, Factory> r = [] {
    std::unordered_map<std::string, Factory> m;
    registerBuiltins(m);
    return m;
  }();
  return r;
}

// Builds one element and, depth first, everything below it. Never returns null.
Node::Ptr build(const pugi::xml_node& element, std::string_view file) {
  const LayoutAttrs a(&element);
  auto& r = registry();
  auto it = r.find(element.name());
  Node::Ptr node;
  if (it == r.end()) {
    log("layout {}: unknown kind <{}> built as a plain node", file, element.name());
    node = Node::create();
  } else {
    node = it->second(a);
    // A factory may return null; a plain node then takes its place so that the attributes and
    // children still have an owner.
    if (!node) node = Node::create();
  }
  // Runs after the factory, so a `size` attribute has the last word over a size the factory set.
  applyCommon(*node, a);
  auto* widget = dynamic_cast<Widget*>(node.get());
  for (const pugi::xml_node& child : element.children()) {
    // Comments and text between elements are children too in pugixml and must not become nodes.
    if (child.type() != pugi::node_element) continue;
    // A widget decides where its layout children go; a ListView, for one, makes them items.
    if (widget) widget->addLayoutChild(build(child, file));
    else node->addChild(build(child, file));
  }
  return node;
}

}  // namespace

void applyPanelAttrs(Panel& p, const LayoutAttrs& a) {
  if (auto fill = a.text("fill")) {
    const size_t comma = fill->find(',');
    Color4B b, t;
    // One colour is a flat fill; two are a gradient, bottom first. If any colour cannot be read,
    // the panel keeps its present background.
    if (comma == std::string::npos && parseColor(fill->c_str(), b)) p.setBackgroundColor(b);
    else if (comma != std::string::npos && parseColor(fill->substr(0, comma).c_str(), b) &&
             parseColor(fill->substr(comma + 1).c_str(), t))
      p.setBackgroundGradient(b, t);
  }
  if (auto image = a.text("image")) {
    // The insets stay zero when `scale9` is missing or malformed. `scale9` without `image` has no
    // effect here.
    Rect q{};
    scale9(a, [&](Rect r9) { q = r9; });
    p.setBackgroundImage(*image, q.x, q.y, q.w, q.h);
  }
  // The panel's current setting is the fallback, so a kind that clips by default keeps doing so.
  p.setClippingEnabled(a.flag("clip", p.isClippingEnabled()));
}

void registerType(const std::string& kind, Factory create) { registry()[kind] = std::move(create); }

// Position, anchor, size, scale, rotation and colour are left alone when absent. Name, z, tag,
// visibility, opacity, swallow and enabled are written every time, so a factory cannot give them
// other defaults.
void applyCommon(Node& n, const LayoutAttrs& a) {
  n.setName(a.str("name"));
  if (auto p = a.pair("pos")) n.setPosition(*p);
  if (auto p = a.pair("anchor")) n.setAnchorPoint(*p);
  if (auto p = a.pair("size")) n.setContentSize({p->x, p->y});
  if (auto p = a.pair("scale")) n.setScale(p->x, p->y);
  n.setRotation(a.number("rotation", n.getRotation()));
  n.setLocalZOrder(static_cast<int>(a.number("z", 0)));
  n.setTag(static_cast<int>(a.number("tag", -1)));
  n.setVisible(a.flag("visible", true));
  // Clamped before the cast, since converting a float outside 0..255 to uint8_t is undefined; 300
  // becomes 255.
  n.setOpacity(static_cast<uint8_t>(std::clamp(a.number("opacity", 255), 0.f, 255.f)));
  if (auto c = a.color("color")) n.setColor({c->r, c->g, c->b});
  if (auto* w = dynamic_cast<Widget*>(&n)) {
    // Touch is set only when stated, because the widget's own default must survive otherwise.
    if (auto t = a.text("touch")) w->setTouchEnabled(a.flag("touch"));
    w->setSwallowTouches(a.flag("swallow", true));
    w->setEnabled(a.flag("enabled", true));
  }
}

Node::Ptr parse(std::string_view xml, std::string_view layoutName) {
  // The static's initialiser runs `registerWidgetKinds` once, before the first element is looked
  // up.
  static const bool kindsReady = (registerWidgetKinds(), true);
  (void)kindsReady;
  pugi::xml_document doc;
  const pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
  const pugi::xml_node root = doc.document_element();
  // pugixml can leave a partial tree after an error, so the result is checked as well as the root,
  // and a half-read layout is never built.
  if (!ok || !root) {
    reportMissing("layout (unreadable)", fmt::format("{}: {}", layoutName, ok.description()));
    auto empty = Node::create();
    empty->setLayoutName(layoutName);
    return empty;
  }
  Node::Ptr tree = build(root, layoutName);
  tree->setLayoutName(layoutName);
  return tree;
}

Node::Ptr load(std::string_view file) {
  // The layout name is the file name without folder and last extension: "ui/Main.csb" gives
  // "Main".
  const std::string base = std::filesystem::path(file).stem().string();
  auto text = FileUtils::get().readResource(file);
  if (!text) {
    auto empty = Node::create();
    empty->setLayoutName(base);
    return empty;
  }
  return parse(*text, base);
}

}  // namespace layout
}  // namespace eng
