#include "engine/render/Sprite.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

Color4B shade(Color3B tint, float opacity, Color4B base) {
  // Most of what is drawn is fully opaque; it needs no rounding.
  const uint8_t alpha = opacity >= 1 ? base.a : static_cast<uint8_t>(std::lround(base.a * opacity));
  return {static_cast<uint8_t>(base.r * tint.r / 255), static_cast<uint8_t>(base.g * tint.g / 255),
          static_cast<uint8_t>(base.b * tint.b / 255), alpha};
}

std::shared_ptr<Sprite> Sprite::create(std::string_view image) {
  auto s = std::make_shared<Sprite>();
  s->setImage(image);
  return s;
}

bool Sprite::setImage(std::string_view image) {
  image_ = std::string(image);
  setFrame(image.empty() ? nullptr : TextureCache::get().frame(image));
  return frame_ != nullptr;
}

void Sprite::setFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  if (frame_ && !nineSlice_) setContentSize(frame_->size());
}

void Sprite::setCapInsets(float left, float bottom, float right, float top) {
  nineSlice_ = true;
  insets_[0] = left, insets_[1] = bottom, insets_[2] = right, insets_[3] = top;
}

namespace {
// Whether a picture `frameWidth` pixels wide drawn `width` units wide under `world` covers less
// than half its pixels on screen, along the larger axis. Compared in squares: no root per sprite.
bool drawnBelowHalf(const glm::mat3& world, float pixelScale, float width, float frameWidth) {
  const float sx = glm::dot(glm::vec2(world[0]), glm::vec2(world[0]));
  const float sy = glm::dot(glm::vec2(world[1]), glm::vec2(world[1]));
  const float perPixel = pixelScale * width / frameWidth;
  return perPixel < 0 || glm::max(sx, sy) * perPixel * perPixel < 0.25f;
}
}  // namespace

void Sprite::draw(Renderer& r, const DrawState& s) {
  if (!frame_ || !frame_->texture) return;
  const Color4B c = shade(s.color, s.opacity);
  if (c.a == 0) return;
  const Texture* tex = frame_->texture.get();
  float texScale = 1;
  const Size sz = getContentSize();
  const float frameW = frame_->region.w > 0 ? frame_->region.w : 1;
  if (!nineSlice_ && drawnBelowHalf(s.world, r.pixelScale(), sz.width, frameW)) {
    const Texture* h = tex->half();
    if (h != tex) tex = h, texScale = 0.5f;
  }
  // A picture whose file turned out unreadable draws nothing (it was reported when decoded).
  if (!tex->sdl()) return;
  if (nineSlice_) return drawNine(r, s, *tex, texScale, c);
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  const Rect& g = frame_->region;
  UV uv{g.x * texScale / tw, g.y * texScale / th, g.right() * texScale / tw, g.top() * texScale / th};
  if (flipX_) std::swap(uv.u0, uv.u1);
  if (flipY_) std::swap(uv.v0, uv.v1);
  r.drawQuad(tex->sdl(), s.world, {0, 0, sz.width, sz.height}, uv, c, blend_);
}

void Sprite::drawNine(Renderer& r, const DrawState& s, const Texture& tex, float texScale, Color4B c) {
  const Rect& g = frame_->region;
  const Size sz = getContentSize();
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  float l = insets_[0], b = insets_[1], rr = insets_[2], t = insets_[3];
  // Borders never overlap, however small the node.
  const float fx = (l + rr) > sz.width && l + rr > 0 ? sz.width / (l + rr) : 1;
  const float fy = (b + t) > sz.height && b + t > 0 ? sz.height / (b + t) : 1;
  const float xs[4] = {0, l * fx, sz.width - rr * fx, sz.width};
  const float ys[4] = {0, b * fy, sz.height - t * fy, sz.height};
  // Picture columns left to right, rows top to bottom (picture space is top-down).
  const float us[4] = {g.x, g.x + l, g.right() - rr, g.right()};
  const float vs[4] = {g.top(), g.top() - b, g.y + t, g.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (cell.w <= 0 || cell.h <= 0) continue;
      UV uv{us[col] * texScale / tw, vs[row + 1] * texScale / th, us[col + 1] * texScale / tw, vs[row] * texScale / th};
      r.drawQuad(tex.sdl(), s.world, cell, uv, c, blend_);
    }
  }
}

void Sprite::copyPropertiesTo(Node& to) const {
  Node::copyPropertiesTo(to);
  auto& s = static_cast<Sprite&>(to);
  s.image_ = image_;
  s.frame_ = frame_;
  s.flipX_ = flipX_, s.flipY_ = flipY_;
  s.blend_ = blend_;
  s.nineSlice_ = nineSlice_;
  std::copy(std::begin(insets_), std::end(insets_), s.insets_);
}

ColorLayer::ColorLayer(Color4B c, Size s) : bottom_(c), top_(c) { setContentSize(s); }

void ColorLayer::draw(Renderer& r, const DrawState& s) {
  const Size sz = getContentSize();
  const Color4B b = shade(s.color, s.opacity, bottom_), t = shade(s.color, s.opacity, top_);
  if (b.a == 0 && t.a == 0) return;
  const Color4B corners[4] = {b, b, t, t};
  r.drawGradient(s.world, {0, 0, sz.width, sz.height}, corners);
}

void ColorLayer::copyPropertiesTo(Node& to) const {
  Node::copyPropertiesTo(to);
  auto& c = static_cast<ColorLayer&>(to);
  c.bottom_ = bottom_, c.top_ = top_;
}

void DrawNode::clear() { shapes_.clear(); }

void DrawNode::drawLine(Vec2 a, Vec2 b, float width, Color4B c) {
  const Vec2 d = b - a;
  const float len = glm::length(d);
  if (len <= 0) return;
  const Vec2 n = Vec2{-d.y, d.x} / len * (width / 2);
  shapes_.push_back({{a + n, b + n, b - n, a - n}, {0, 1, 2, 0, 2, 3}, c});
}

void DrawNode::drawRect(Rect r, Color4B fill) {
  shapes_.push_back({{{r.x, r.y}, {r.right(), r.y}, {r.right(), r.top()}, {r.x, r.top()}}, {0, 1, 2, 0, 2, 3}, fill});
}

void DrawNode::drawRectOutline(Rect r, float w, Color4B c) {
  drawRect({r.x, r.y, r.w, w}, c);
  drawRect({r.x, r.top() - w, r.w, w}, c);
  drawRect({r.x, r.y, w, r.h}, c);
  drawRect({r.right() - w, r.y, w, r.h}, c);
}

void DrawNode::drawCircle(Vec2 centre, float radius, Color4B fill, int segments) {
  std::vector<Vec2> pts;
  for (int i = 0; i < segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  drawPolygon(pts, fill);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4B fill) {
  if (points.size() < 3) return;
  Shape s{points, {}, fill};
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) s.indices.insert(s.indices.end(), {0, i, i + 1});
  shapes_.push_back(std::move(s));
}

void DrawNode::draw(Renderer& r, const DrawState& s) {
  static const std::vector<Vec2> noUv;
  for (auto& shape : shapes_) r.drawTriangles(nullptr, s.world, shape.points, noUv, shape.indices, shade(s.color, s.opacity, shape.color));
}

Rect DrawNode::bounds() const {
  if (shapes_.empty() || shapes_.front().points.empty()) return {};
  Vec2 lo = shapes_.front().points.front(), hi = lo;
  for (const Shape& shape : shapes_) {
    for (const Vec2& p : shape.points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void DrawNode::facts(NodeFacts& f) const {
  if (shapes_.empty()) return;
  for (const Shape& shape : shapes_)
    if (shape.color != shapes_.front().color) return;
  f.color = shapes_.front().color;
}

void DrawNode::copyPropertiesTo(Node& to) const {
  Node::copyPropertiesTo(to);
  static_cast<DrawNode&>(to).shapes_ = shapes_;
}

void ClippingRect::visit(Renderer& r, const DrawState& parent) {
  if (!clipping_ || !isVisible()) return Node::visit(r, parent);
  r.pushClip(getWorldBox());
  Node::visit(r, parent);
  r.popClip();
}

}  // namespace eng
