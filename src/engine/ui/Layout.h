// Loads layout files (".csb") into node trees.
//
// A layout file is XML: one element per node, children nested. The element names the kind:
//   Node, Image, Text, Panel, Button (and the kinds registered with `registerType`).
// Attributes every kind takes:
//   name, pos="x,y", anchor="x,y", size="w,h", scale="s" or "sx,sy", rotation, z, tag,
//   visible="false", opacity="0..255", color="#rrggbb", touch="true", swallow="false",
//   enabled="false".
// Kind-specific attributes:
//   Image:  image, scale9="left,bottom,right,top", flipX
//   Text:   text, font, fontSize, textColor="#rrggbbaa", outline="#color,width",
//           shadow="#color,dx,dy", area="w,h", align="left|center|right",
//           valign="top|center|bottom", lineSpacing
//   Panel:  fill="#color" or "#bottom,#top", image, scale9, clip="true"
//   Button: normal, pressed, disabled, scale9, title, font, fontSize, textColor, outline, zoom="false"
//   Skeleton: file="x.json" (its atlas "x.atlas" beside it), animation, loop="true"
//   CheckBox:   box, mark, disabled (the box while disabled), selected="true"
//   TextField:  the Text attributes (text, font, fontSize, textColor, ...), placeholder,
//               placeholderColor, maxLength (characters; 0 none), password="true", numeric="true",
//               multiline="true", image, scale9 (the frame picture)
//   LoadingBar: image, scale9, percent="0..100", direction="left|right" (the side it fills from)
//   ScrollView: direction="vertical|horizontal|both|none", inner="w,h", bounce="false",
//               inertia="false", scrollBar="false", clip="false", fill, image, scale9; children go
//               into the inner container
//   ListView:   the ScrollView attributes but inner, gap, gravity="left|right|center|top|bottom";
//               children become its items
//   PageView:   direction, bounce, scrollBar, clip, fill, image, scale9; children become its pages
// The resource build expands styles and includes, so a file here is already flat.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace eng {

// Read access to one element's attributes, with typed accessors that tolerate bad values.
class LayoutAttrs {
 public:
  explicit LayoutAttrs(const void* element) : element_(element) {}
  std::optional<std::string> text(const char* key) const;
  std::string str(const char* key, std::string_view fallback = {}) const;
  float number(const char* key, float fallback = 0) const;
  bool flag(const char* key, bool fallback = false) const;
  std::optional<Vec2> pair(const char* key) const;
  std::optional<Color4B> color(const char* key) const;
  // Four numbers "a,b,c,d".
  std::optional<Rect> quad(const char* key) const;
  std::string kind() const;

 private:
  const void* element_;
};

// The text style an element describes (font, fontSize, textColor, outline, shadow, align, ...).
TextStyle textStyleFrom(const LayoutAttrs& a, TextStyle base = {});

class Panel;

namespace layout {

using Factory = std::function<Node::Ptr(const LayoutAttrs&)>;
// Adds a kind of element; the common attributes are applied after `create`.
void registerType(const std::string& kind, Factory create);

// The tree of a layout file found through the search paths. Never null: a missing or broken
// file is logged, counted and yields an empty node.
Node::Ptr load(std::string_view file);
Node::Ptr parse(std::string_view xml, std::string_view layoutName);
// Applies the attributes every kind takes.
void applyCommon(Node& node, const LayoutAttrs& a);
// Applies a panel's fill, image, scale9 and clip (kinds built on a panel share them).
void applyPanelAttrs(Panel& p, const LayoutAttrs& a);

}  // namespace layout
}  // namespace eng
