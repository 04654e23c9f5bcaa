/*
 * Builds controls from layout attributes. A factory function makes one widget, applies the
 * attributes it reads from LayoutAttrs and hands the widget back as a Node::Ptr;
 * registerWidgetKinds ties these functions to the type names a layout uses. The three scrolling
 * kinds pass through scrollAttrs first and then add what is their own.
 */
#include "engine/ui/WidgetKinds.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"

namespace eng {

namespace {

// The flags fall back to the view's current values, so a layout that omits them keeps what the
// widget was constructed with. A direction text that matches none of the four words leaves the
// direction alone.
void scrollAttrs(ScrollView& v, const LayoutAttrs& a) {
  layout::applyPanelAttrs(v, a);
  const std::string d = a.str("direction");
  if (d == "vertical") v.setDirection(ScrollDirection::Vertical);
  if (d == "horizontal") v.setDirection(ScrollDirection::Horizontal);
  if (d == "both") v.setDirection(ScrollDirection::Both);
  if (d == "none") v.setDirection(ScrollDirection::None);
  v.setBounceEnabled(a.flag("bounce", v.isBounceEnabled()));
  v.setInertiaScrollEnabled(a.flag("inertia", v.isInertiaScrollEnabled()));
  v.setScrollBarEnabled(a.flag("scrollBar", v.isScrollBarEnabled()));
}

Node::Ptr checkBox(const LayoutAttrs& a) {
  auto c = std::make_shared<CheckBox>();
  c->loadTextures(a.str("box"), a.str("mark"), a.str("disabled"));
  c->setSelected(a.flag("selected"));
  return c;
}

Node::Ptr textField(const LayoutAttrs& a) {
  auto e = std::make_shared<EditBox>();
  if (auto image = a.text("image")) {
    const Rect q = a.quad("scale9").value_or(Rect{});
    e->setBackground(*image, q.x, q.y, q.w, q.h);
  }
  e->setTextStyle(textStyleFrom(a));
  if (auto c = a.color("placeholderColor")) e->setPlaceholderFontColor(*c);
  e->setPlaceHolder(a.str("placeholder"));
  e->setMaxLength(static_cast<int>(a.number("maxLength", 0)));
  // Multiline and numeric set the same input mode, so the later line wins: a field with both flags
  // ends up Numeric. Password goes through a separate setter and combines with either.
  if (a.flag("multiline")) e->setInputMode(InputMode::MultiLine);
  if (a.flag("numeric")) e->setInputMode(InputMode::Numeric);
  if (a.flag("password")) e->setInputFlag(InputFlag::Password);
  e->setText(a.str("text"));
  return e;
}

Node::Ptr loadingBar(const LayoutAttrs& a) {
  auto b = std::make_shared<LoadingBar>();
  if (auto q = a.quad("scale9")) b->setScale9Enabled(true, q->x, q->y, q->w, q->h);
  b->loadTexture(a.str("image"));
  // Any text other than "right" leaves the bar's own default direction.
  if (a.str("direction") == "right") b->setDirection(LoadingBarDirection::Right);
  b->setPercent(a.number("percent", 0));
  return b;
}

Node::Ptr scrollView(const LayoutAttrs& a) {
  auto v = std::make_shared<ScrollView>();
  scrollAttrs(*v, a);
  if (auto inner = a.pair("inner")) v->setInnerContainerSize({inner->x, inner->y});
  return v;
}

// An unmatched word gives the fallback; listView passes the list's current gravity, so the setter
// then changes nothing.
ListGravity gravityFrom(const std::string& g, ListGravity fallback) {
  if (g == "left") return ListGravity::Left;
  if (g == "right") return ListGravity::Right;
  if (g == "top") return ListGravity::Top;
  if (g == "bottom") return ListGravity::Bottom;
  return fallback;
}

Node::Ptr listView(const LayoutAttrs& a) {
  auto v = std::make_shared<ListView>();
  scrollAttrs(*v, a);
  v->setItemsMargin(a.number("gap", 0));
  v->setGravity(gravityFrom(a.str("gravity"), v->getGravity()));
  return v;
}

Node::Ptr pageView(const LayoutAttrs& a) {
  auto v = std::make_shared<PageView>();
  scrollAttrs(*v, a);
  return v;
}

}  // namespace

void registerWidgetKinds() {
  layout::registerType("CheckBox", checkBox);
  layout::registerType("TextField", textField);
  layout::registerType("LoadingBar", loadingBar);
  layout::registerType("ScrollView", scrollView);
  layout::registerType("ListView", listView);
  layout::registerType("PageView", pageView);
}

}  // namespace eng
