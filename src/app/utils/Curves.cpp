/*
 * Samples two kinds of curve into lists of points. The Bezier path blends the control points at
 * equal steps of its parameter, so its x values may be unevenly spaced. The spline path sorts the
 * knots, solves once for their slopes, then evaluates the piece under each step of x. Sums run in
 * double and are narrowed to float on output.
 */
#include "app/utils/Curves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cardduel {

namespace {

// Binomial coefficients C(n - 1, j) for j = 0 .. n - 1.
std::vector<double> binomials(size_t n) {
  std::vector<double> c(n, 1.0);
  // Each coefficient comes from the one before, without factorials: n = 4 gives 1, 3, 3, 1.
  for (size_t j = 1; j < n; ++j) c[j] = c[j - 1] * static_cast<double>(n - j) / static_cast<double>(j);
  return c;
}

// pow with 0^0 = 1, which std::pow already gives; named for the reader.
double power(double base, size_t exponent) { return std::pow(base, static_cast<double>(exponent)); }

// The natural cubic spline's slopes at the knots, by Gaussian elimination with partial pivoting.
std::vector<double> knotSlopes(const std::vector<eng::Vec2>& p) {
  const size_t n = p.size();
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  auto h = [&](size_t i) { return static_cast<double>(p[i + 1].x - p[i].x); };
  auto dy = [&](size_t i) { return static_cast<double>(p[i + 1].y - p[i].y); };
  // The end rows set the second derivative to zero at the first and last knot. For the two knots
  // (0,0) and (2,4) both rows give slope 2, a straight line.
  a[0][0] = 2 / h(0);
  a[0][1] = 1 / h(0);
  a[0][n] = 3 * dy(0) / (h(0) * h(0));
  // Inner rows make the second derivatives of neighbouring pieces agree at their shared knot.
  // Equal x values would make h zero and divide by it.
  for (size_t i = 1; i + 1 < n; ++i) {
    a[i][i - 1] = 1 / h(i - 1);
    a[i][i] = 2 * (1 / h(i - 1) + 1 / h(i));
    a[i][i + 1] = 1 / h(i);
    a[i][n] = 3 * (dy(i - 1) / (h(i - 1) * h(i - 1)) + dy(i) / (h(i) * h(i)));
  }
  a[n - 1][n - 2] = 1 / h(n - 2);
  a[n - 1][n - 1] = 2 / h(n - 2);
  a[n - 1][n] = 3 * dy(n - 2) / (h(n - 2) * h(n - 2));

  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t row = col + 1; row < n; ++row)
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    // Column n holds the right-hand side, so swapping whole rows keeps each equation together.
    std::swap(a[col], a[pivot]);
    for (size_t row = col + 1; row < n; ++row) {
      const double f = a[row][col] / a[col][col];
      for (size_t k = col; k <= n; ++k) a[row][k] -= f * a[col][k];
    }
  }
  std::vector<double> k(n, 0.0);
  // Runs from the last row up, since each slope needs those after it.
  for (size_t i = n; i-- > 0;) {
    double sum = a[i][n];
    for (size_t j = i + 1; j < n; ++j) sum -= a[i][j] * k[j];
    k[i] = sum / a[i][i];
  }
  return k;
}

double splineValue(const std::vector<eng::Vec2>& p, const std::vector<double>& k, double x) {
  size_t i = 1;
  while (i + 1 < p.size() && p[i].x < x) ++i;
  const double x0 = p[i - 1].x, x1 = p[i].x, y0 = p[i - 1].y, y1 = p[i].y;
  const double t = (x - x0) / (x1 - x0);
  const double a = k[i - 1] * (x1 - x0) - (y1 - y0);
  const double b = -k[i] * (x1 - x0) + (y1 - y0);
  // a and b measure how far the end slopes stray from the chord. The factor t * (1 - t) is zero at
  // both ends, so the curve meets its knots.
  return (1 - t) * y0 + t * y1 + t * (1 - t) * (a * (1 - t) + b * t);
}

}  // namespace

std::vector<eng::Vec2> bezier(const std::vector<eng::Vec2>& points, int segments) {
  std::vector<eng::Vec2> out;
  if (points.empty()) return out;
  // Added as it stands, so a segment count of zero or less yields this point alone.
  out.push_back(points.front());
  const size_t n = points.size();
  const std::vector<double> c = binomials(n);
  for (int i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    double x = 0, y = 0;
    for (size_t k = 0; k < n; ++k) {
      const double w = c[k] * power(1 - t, n - 1 - k) * power(t, k);
      x += w * points[k].x;
      y += w * points[k].y;
    }
    out.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  return out;
}

std::vector<eng::Vec2> spline(std::vector<eng::Vec2>& points) {
  if (points.size() < 2) throw std::invalid_argument("A minimum of two points");
  std::sort(points.begin(), points.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x; });
  const std::vector<double> k = knotSlopes(points);
  std::vector<eng::Vec2> out;
  const double last = points.back().x;
  // Knots from x = 0.5 to 3.2 give samples at 0.5, 1.5 and 2.5; the last knot is met only when it
  // lies a whole number of steps away.
  for (double x = points.front().x; x <= last; x += 1)
    out.push_back({static_cast<float>(x), static_cast<float>(splineValue(points, k, x))});
  return out;
}

}  // namespace cardduel
