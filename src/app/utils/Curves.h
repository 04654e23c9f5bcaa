// Curve samplers: a Bezier curve of any degree and a natural cubic spline at whole steps of x.
#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace cardduel {

// segments + 1 points from the first control point to the last.
std::vector<eng::Vec2> bezier(const std::vector<eng::Vec2>& points, int segments);

// The spline through `points` (sorted in place by x; at least two, with distinct x) sampled at
// the smallest x and every whole step after it up to the largest.
std::vector<eng::Vec2> spline(std::vector<eng::Vec2>& points);

}  // namespace cardduel
