// Plain geometry and colour types shared by the whole engine.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

using Vec2 = glm::vec2;

struct Size {
  float width = 0;
  float height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  // All four edges count as inside, so two rects that share an edge both contain a point on it.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  // Strict comparisons: rects that merely touch do not intersect.
  bool intersects(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  Rect intersection(const Rect& o) const;
  float right() const { return x + w; }
  float top() const { return y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  bool operator==(const Rect&) const = default;
};

// Takes the larger of the left and bottom edges and the smaller of the right and top ones. Spans
// of x 0 to 10 and 6 to 20 share x 6 and width 4. For rects that lie apart the size is clamped to
// 0 instead of going negative.
inline Rect Rect::intersection(const Rect& o) const {
  const float l = glm::max(x, o.x), b = glm::max(y, o.y);
  const float r = glm::min(right(), o.right()), t = glm::min(top(), o.top());
  return {l, b, glm::max(0.f, r - l), glm::max(0.f, t - b)};
}

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color4B&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
}  // namespace colors

// Parses "#rrggbb" or "#rrggbbaa"; anything else yields nullopt-like false.
bool parseColor(const char* text, Color4B& out);

}  // namespace eng
