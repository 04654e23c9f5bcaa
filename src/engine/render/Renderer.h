// Batched drawing on SDL's renderer: design-space triangles, rectangle clipping, draw-call counts.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Texture;

// A texture sub-rectangle in normalised coordinates.
struct UV {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

enum class Blend { Normal, Additive };

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl);

  // Design units (origin lower left) to pixels (origin upper left).
  void setViewport(float designToPixel, int pixelWidth, int pixelHeight);
  float pixelScale() const { return scale_; }
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  Vec2 toPixels(Vec2 design) const { return {design.x * scale_, static_cast<float>(pixelH_) - design.y * scale_}; }

  void beginFrame(Color4B clear);
  void endFrame();

  // A textured (or, without texture, solid) quad of `local` under `world`.
  void drawQuad(SDL_Texture* texture, const glm::mat3& world, const Rect& local, const UV& uv, Color4B color,
                Blend blend = Blend::Normal);
  // A quad with one colour per corner: bottom-left, bottom-right, top-right, top-left.
  void drawGradient(const glm::mat3& world, const Rect& local, const Color4B corners[4]);
  // Triangles in design space under `world`.
  void drawTriangles(SDL_Texture* texture, const glm::mat3& world, const std::vector<Vec2>& points,
                     const std::vector<Vec2>& uvs, const std::vector<int>& indices, Color4B color,
                     Blend blend = Blend::Normal);

  // Clipping to axis-aligned world rectangles; nested clips intersect.
  void pushClip(const Rect& world);
  void popClip();
  bool clippedAway(const Rect& world) const;

  void flush();
  int drawCalls() const { return drawCalls_; }
  SDL_Renderer* sdl() const { return sdl_; }

 private:
  void use(SDL_Texture* texture, Blend blend);
  SDL_Vertex vertex(const glm::mat3& world, Vec2 p, Vec2 uv, Color4B c) const;
  void applyClip();

  SDL_Renderer* sdl_;
  float scale_ = 1;
  int pixelW_ = 0, pixelH_ = 0;
  SDL_Texture* texture_ = nullptr;
  Blend blend_ = Blend::Normal;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  int drawCalls_ = 0;
};

}  // namespace eng
