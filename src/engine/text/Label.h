// Text on the canvas: wrapping (Chinese breaks anywhere, words at spaces), outline, shadow,
// alignment, and measuring without drawing.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
  std::string font;  // empty: the default face
  float size = 30;   // design units
  Color4B color{242, 236, 220, 255};
  float lineSpacing = 0;  // extra design units between lines
  float outlineWidth = 0;
  Color4B outlineColor{0, 0, 0, 255};
  bool shadow = false;
  Color4B shadowColor{0, 0, 0, 160};
  Vec2 shadowOffset{2, -2};
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

struct TextLine {
  std::u32string text;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;
  float height = 0;
  float lineHeight = 0;
};

// Lays text out as it would be drawn; `maxWidth` 0 means no wrapping.
TextLayout layoutText(const std::u32string& text, const TextStyle& style, float maxWidth);
// Width of one line of text, without wrapping.
float measureWidth(std::string_view utf8, const TextStyle& style);

class Label : public Node {
 public:
  Label();
  static std::shared_ptr<Label> create(std::string_view text, std::string_view font = {}, float size = 30);

  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& s);
  void setFontName(std::string_view font);
  void setFontSize(float size);
  float getFontSize() const { return style_.size; }
  void setTextColor(Color4B c);
  Color4B getTextColor() const { return style_.color; }
  void enableOutline(Color4B c, float width);
  void disableOutline() { enableOutline({}, 0); }
  void enableShadow(Color4B c, Vec2 offset);
  void disableShadow();
  void setAlignment(HAlign h, VAlign v = VAlign::Top);
  void setLineSpacing(float s);
  // Fixed box (wraps at its width); a zero width sizes the label to its text.
  void setDimensions(Size box);
  Size getDimensions() const { return box_; }
  // Wraps at this width while the label still sizes itself to its text.
  void setMaxLineWidth(float w);
  int getLineCount();
  Size getTextSize();
  void setUnderline(bool on) {
    underline_ = on;
    quadScale_ = -1;  // the line is one of the drawn quads
  }
  bool isUnderlined() const { return underline_; }

  void draw(Renderer& r, const DrawState& s) override;
  void facts(NodeFacts& f) const override {
    f.text = text_;
    f.color = style_.color;
  }

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<Label>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  struct Quad {
    SDL_Texture* page;
    Rect rect;
    UV uv;
    int pass;  // 0 shadow, 1 outline, 2 fill
  };
  void relayout();
  void rebuildQuads(float pixelScale);
  void appendPass(float pixelScale, int pass, int outlinePixels, Vec2 offset);

  std::string text_;
  std::u32string chars_;
  TextStyle style_;
  Size box_;
  float maxLineWidth_ = 0;
  bool underline_ = false;
  TextLayout layout_;
  bool layoutDirty_ = true;
  std::vector<Quad> quads_;
  float quadScale_ = -1;
};

}  // namespace eng
