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

namespace {

// A rectangle under a transform, in pixels: one corner and the two edges from it. The corners are
// the corner plus none, one or both edges, so a quad costs one transform, not four.
struct PixelQuad {
  float x, y, ax, ay, bx, by;
};

PixelQuad pixelQuad(const glm::mat3& world, const Rect& r, float scale, int pixelHeight) {
  const float ox = world[2].x + world[0].x * r.x + world[1].x * r.y;
  const float oy = world[2].y + world[0].y * r.x + world[1].y * r.y;
  return {ox * scale,
          static_cast<float>(pixelHeight) - oy * scale,
          world[0].x * r.w * scale,
          -world[0].y * r.w * scale,
          world[1].x * r.h * scale,
          -world[1].y * r.h * scale};
}

// Appends a quad's four corners and two triangles to the batch, each as one block.
void appendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const PixelQuad& q, const UV& uv,
                const Color4B corners[4]) {
  auto colour = [&](int i) { return SDL_Color{corners[i].r, corners[i].g, corners[i].b, corners[i].a}; };
  // Bottom-left, bottom-right, top-right, top-left.
  const SDL_Vertex quad[4] = {{{q.x, q.y}, colour(0), {uv.u0, uv.v1}},
                              {{q.x + q.ax, q.y + q.ay}, colour(1), {uv.u1, uv.v1}},
                              {{q.x + q.ax + q.bx, q.y + q.ay + q.by}, colour(2), {uv.u1, uv.v0}},
                              {{q.x + q.bx, q.y + q.by}, colour(3), {uv.u0, uv.v0}}};
  const int first = static_cast<int>(vertices.size());
  const int triangles[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
  vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
  indices.insert(indices.end(), std::begin(triangles), std::end(triangles));
}

}  // namespace

void Renderer::drawQuad(SDL_Texture* texture, const glm::mat3& world, const Rect& r, const UV& uv, Color4B color,
                        Blend blend) {
  if (color.a == 0) return;
  use(texture, blend);
  const Color4B corners[4] = {color, color, color, color};
  appendQuad(vertices_, indices_, pixelQuad(world, r, scale_, pixelH_), uv, corners);
}

void Renderer::drawGradient(const glm::mat3& world, const Rect& r, const Color4B c[4]) {
  use(nullptr, Blend::Normal);
  appendQuad(vertices_, indices_, pixelQuad(world, r, scale_, pixelH_), UV{0, 0, 0, 0}, c);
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
