#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
  vertices_.reserve(8192);
  indices_.reserve(12288);
}

void Renderer::setViewport(float designToPixel, int pixelWidth, int pixelHeight) {
  scale_ = designToPixel;
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
}

void Renderer::beginFrame(Color4B clear) {
  drawCalls_ = 0;
  clips_.clear();
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(sdl_);
}

void Renderer::endFrame() { flush(); }

void Renderer::use(SDL_Texture* texture, Blend blend) {
  if (texture == texture_ && blend == blend_) return;
  flush();
  texture_ = texture;
  blend_ = blend;
}

void Renderer::flush() {
  if (indices_.empty()) return;
  const SDL_BlendMode mode = blend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (texture_) SDL_SetTextureBlendMode(texture_, mode);
  else SDL_SetRenderDrawBlendMode(sdl_, mode);
  SDL_RenderGeometry(sdl_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

SDL_Vertex Renderer::vertex(const glm::mat3& world, Vec2 p, Vec2 uv, Color4B c) const {
  const glm::vec3 w = world * glm::vec3(p, 1.f);
  const Vec2 px = toPixels({w.x, w.y});
  return SDL_Vertex{{px.x, px.y}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
}

void Renderer::drawQuad(SDL_Texture* texture, const glm::mat3& world, const Rect& r, const UV& uv, Color4B color,
                        Blend blend) {
  if (color.a == 0) return;
  use(texture, blend);
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(vertex(world, {r.x, r.y}, {uv.u0, uv.v1}, color));
  vertices_.push_back(vertex(world, {r.right(), r.y}, {uv.u1, uv.v1}, color));
  vertices_.push_back(vertex(world, {r.right(), r.top()}, {uv.u1, uv.v0}, color));
  vertices_.push_back(vertex(world, {r.x, r.top()}, {uv.u0, uv.v0}, color));
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::drawGradient(const glm::mat3& world, const Rect& r, const Color4B c[4]) {
  use(nullptr, Blend::Normal);
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(vertex(world, {r.x, r.y}, {0, 0}, c[0]));
  vertices_.push_back(vertex(world, {r.right(), r.y}, {0, 0}, c[1]));
  vertices_.push_back(vertex(world, {r.right(), r.top()}, {0, 0}, c[2]));
  vertices_.push_back(vertex(world, {r.x, r.top()}, {0, 0}, c[3]));
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::drawTriangles(SDL_Texture* texture, const glm::mat3& world, const std::vector<Vec2>& points,
                             const std::vector<Vec2>& uvs, const std::vector<int>& indices, Color4B color, Blend blend) {
  if (color.a == 0 || points.empty()) return;
  use(texture, blend);
  const int base = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < points.size(); ++i)
    vertices_.push_back(vertex(world, points[i], i < uvs.size() ? uvs[i] : Vec2{0, 0}, color));
  for (int i : indices)
    if (i >= 0 && static_cast<size_t>(i) < points.size()) indices_.push_back(base + i);
}

void Renderer::pushClip(const Rect& world) {
  flush();
  clips_.push_back(clips_.empty() ? world : clips_.back().intersection(world));
  applyClip();
}

void Renderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

bool Renderer::clippedAway(const Rect& world) const {
  return !clips_.empty() && !clips_.back().intersects(world);
}

void Renderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  const Vec2 tl = toPixels({c.x, c.top()});
  SDL_Rect px{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
              static_cast<int>(std::ceil(c.w * scale_)), static_cast<int>(std::ceil(c.h * scale_))};
  // SDL treats an empty clip rectangle as none at all; keep one pixel off screen instead.
  if (px.w <= 0 || px.h <= 0) px = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(sdl_, &px);
}

}  // namespace eng
