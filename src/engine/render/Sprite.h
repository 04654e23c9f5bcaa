// Pictures on the canvas: sprites (plain or nine-slice), colour and gradient layers, shapes, clipping.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
 public:
  Sprite() { setAnchorPoint({0.5f, 0.5f}); }
  // An atlas entry or picture file; a missing one draws nothing (and is counted).
  static std::shared_ptr<Sprite> create(std::string_view image);

  bool setImage(std::string_view image);
  void setFrame(SpriteFramePtr frame);
  const std::string& getImage() const { return image_; }
  const SpriteFramePtr& frame() const { return frame_; }

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  void setBlend(Blend b) { blend_ = b; }

  // Nine-slice: the border widths (left, bottom, right, top) in picture pixels stay unscaled.
  void setCapInsets(float left, float bottom, float right, float top);
  bool isNineSlice() const { return nineSlice_; }

  void draw(Renderer& r, const DrawState& s) override;
  void facts(NodeFacts& f) const override { f.image = image_; }

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<Sprite>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  void drawNine(Renderer& r, const DrawState& s, const Texture& tex, float texScale, Color4B c);
  SpriteFramePtr frame_;
  bool flipX_ = false, flipY_ = false;
  Blend blend_ = Blend::Normal;
  bool nineSlice_ = false;
  std::string image_;
  float insets_[4] = {0, 0, 0, 0};
};

// A filled rectangle of the node's size; with a second colour, a vertical gradient.
class ColorLayer : public Node {
 public:
  ColorLayer(Color4B c, Size s);
  static std::shared_ptr<ColorLayer> create(Color4B c, Size s) { return std::make_shared<ColorLayer>(c, s); }
  void setFill(Color4B c) { bottom_ = top_ = c; }
  void setGradient(Color4B bottom, Color4B top) { bottom_ = bottom, top_ = top; }
  Color4B bottomColor() const { return bottom_; }
  Color4B topColor() const { return top_; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<ColorLayer>(bottom_, getContentSize()); }
  void copyPropertiesTo(Node& to) const override;

 private:
  Color4B bottom_, top_;
};

// Lines, rectangles, circles and polygons drawn in the node's space.
class DrawNode : public Node {
 public:
  static std::shared_ptr<DrawNode> create() { return std::make_shared<DrawNode>(); }
  void clear();
  void drawLine(Vec2 a, Vec2 b, float width, Color4B c);
  void drawRect(Rect r, Color4B fill);
  void drawRectOutline(Rect r, float width, Color4B c);
  void drawCircle(Vec2 centre, float radius, Color4B fill, int segments = 32);
  void drawPolygon(const std::vector<Vec2>& points, Color4B fill);
  size_t shapeCount() const { return shapes_.size(); }
  // The box the shapes cover, in the node's space (empty without shapes).
  Rect bounds() const;
  void draw(Renderer& r, const DrawState& s) override;
  // The colour of the shapes, when they share one.
  void facts(NodeFacts& f) const override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<DrawNode>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  struct Shape {
    std::vector<Vec2> points;
    std::vector<int> indices;
    Color4B color;
  };
  std::vector<Shape> shapes_;
};

// Clips its children to its own rectangle (axis-aligned in world space).
class ClippingRect : public Node {
 public:
  static std::shared_ptr<ClippingRect> create(Size s) {
    auto n = std::make_shared<ClippingRect>();
    n->setContentSize(s);
    return n;
  }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  bool clipsChildren() const override { return clipping_; }
  void visit(Renderer& r, const DrawState& parent) override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<ClippingRect>(); }

 private:
  bool clipping_ = true;
};

// Multiplies a colour's alpha by the drawing opacity and tints it.
Color4B shade(Color3B tint, float opacity, Color4B base = {255, 255, 255, 255});

}  // namespace eng
