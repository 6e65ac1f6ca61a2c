// SPDX-License-Identifier: MIT
// What the line drawers should cover, worked out pixel by pixel from the
// ideal shapes instead of by walking along them: for a one-pixel line, each
// pixel column (or row, for a steep line) it samples holds the pixel nearest
// the ideal segment at that column's centre; for a wider pen, every pixel
// whose centre lies within half the pen width of the segment. Both in long
// double. Where rounding in the drawers may honestly go either way (a centre
// within the tolerance of a tie or of the pen's edge), the pixel may be
// drawn or not. The tolerance grows with the size of the coordinates, so for
// ends far beyond the surface little more than "one pixel per column" is
// checked there.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vexo::oracle {

enum class Cover : uint8_t { Out, In, Either };

struct LineCover {
  int width = 0, height = 0;
  struct Cell {
    int x, y;
    Cover c;
  };
  std::vector<Cell> cells;  // every pixel not listed is Out
  // One-pixel lines: the axis along which each line of pixels across holds
  // at most one drawn pixel (true: each row; false: each column).
  bool steep = false;
  bool thin = false;
};

using Real = long double;

// The grid of 1/64 pixel the drawers place every end on.
inline double OnGrid(double v) {
  const Real t = std::floor(static_cast<Real>(v) * 64 + 0.5L);
  return static_cast<double>(t / 64);
}

// dash: 0 solid, 1 dotted (1 on, 2 off), 2 dashed (4 on, 2 off), 3 dash-dot
// (4 on, 2 off, 1 on, 2 off), counted in pixel steps from the first end.
inline LineCover ThinLine(int width, int height, double x0, double y0, double x1, double y1,
                          int dash) {
  LineCover out;
  out.width = width, out.height = height, out.thin = true;
  const Real sx0 = OnGrid(x0), sy0 = OnGrid(y0), sx1 = OnGrid(x1), sy1 = OnGrid(y1);
  out.steep = std::fabs(sy1 - sy0) > std::fabs(sx1 - sx0);
  const Real a0 = out.steep ? sy0 : sx0, a1 = out.steep ? sy1 : sx1;
  const Real b0 = out.steep ? sx0 : sy0, b1 = out.steep ? sx1 : sy1;
  // Pixel centres along the major axis from the first end's pixel up to,
  // but not including, the last end's.
  const Real first = std::floor(a0 + 0.5L), end = std::floor(a1 + 0.5L);
  if (first == end) return out;
  const int majorCount = out.steep ? height : width;
  const int minorCount = out.steep ? width : height;
  const Real slope = (b1 - b0) / (a1 - a0);
  const Real size = std::fabs(a0) + std::fabs(a1) + std::fabs(b0) + std::fabs(b1);
  static constexpr int kPeriod[] = {0, 3, 6, 9};
  static constexpr unsigned kOn[] = {0, 0b1, 0b1111, 0b1001111};
  const int period = kPeriod[dash & 3];
  for (int p = 0; p < majorCount; ++p) {
    const bool inRange = end > first ? (p >= first && p < end) : (p <= first && p > end);
    if (!inRange) continue;
    Cover shown = Cover::In;
    if (period > 0) {
      const Real k = std::fabs(p - first);
      if (std::fabs(first) > 0x1p50L)
        shown = Cover::Either;  // the step count itself is beyond exact arithmetic
      else if (((kOn[dash & 3] >> static_cast<int>(std::fmod(k, static_cast<Real>(period)))) & 1) ==
               0)
        continue;
    }
    // The ideal minor coordinate at this centre, rounded half up; fixed
    // point along the run and doubles on the way allow a little either side.
    const Real m = b0 + (p - a0) * slope + 0.5L;
    const Real tol = 1e-6L + (size * std::fabs(slope) + size + p) * 0x1p-49L;
    const Real lo = std::floor(m - tol), hi = std::floor(m + tol);
    for (Real b = std::max<Real>(lo, 0); b <= hi && b < minorCount; ++b) {
      const int ib = static_cast<int>(b);
      const int x = out.steep ? ib : p, y = out.steep ? p : ib;
      out.cells.push_back({x, y, lo == hi ? shown : Cover::Either});
    }
  }
  return out;
}

// A solid pen of penWidth pixels with round ends; an even pen is centred
// between pixels, half a pixel right of and below the odd one.
inline LineCover WideLine(int width, int height, int penWidth, double x0, double y0, double x1,
                          double y1) {
  LineCover out;
  out.width = width, out.height = height;
  const Real shift = penWidth % 2 == 0 ? 0.5L : 0;
  const Real ax = OnGrid(x0) + shift, ay = OnGrid(y0) + shift;
  const Real bx = OnGrid(x1) + shift, by = OnGrid(y1) + shift;
  const Real r = penWidth / 2.0L;
  const Real dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  const Real size = std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by);
  const Real tol = 1e-7L + size * 0x1p-46L;
  // Pixels beyond the pen's reach of both ends' box stay out.
  const Real reach = r + tol + 1;
  const Real left = std::fmin(ax, bx) - reach, right = std::fmax(ax, bx) + reach;
  const Real top = std::fmin(ay, by) - reach, bottom = std::fmax(ay, by) + reach;
  auto clamp = [](Real v, int hi) { return static_cast<int>(std::fmin(std::fmax(v, -1.0L), hi)); };
  const int x0i = clamp(std::ceil(left), width), x1i = clamp(std::floor(right), width - 1);
  const int y0i = clamp(std::ceil(top), height), y1i = clamp(std::floor(bottom), height - 1);
  for (int y = std::max(y0i, 0); y <= y1i; ++y)
    for (int x = std::max(x0i, 0); x <= x1i; ++x) {
      // Distance from the pixel centre to the nearest point of the segment.
      Real t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
      t = std::fmin(std::fmax(t, 0.0L), 1.0L);
      const Real ex = x - (ax + t * dx), ey = y - (ay + t * dy);
      const Real d = std::sqrt(ex * ex + ey * ey);
      if (d < r - tol)
        out.cells.push_back({x, y, Cover::In});
      else if (d <= r + tol || !std::isfinite(static_cast<double>(d)))
        out.cells.push_back({x, y, Cover::Either});
    }
  return out;
}

// How far drawn pixels stray from what the oracle allows, given the pixels
// drawn (copy mode: in the ink; invert mode: inverted once). Counts pixels
// drawn where the oracle says Out, pixels missed where it says In, and, for a
// one-pixel line, lines across holding two drawn pixels.
struct Strays {
  int extra = 0, missing = 0, doubled = 0;
  bool None() const { return extra == 0 && missing == 0 && doubled == 0; }
};

struct Pixel {
  int x, y;
};

inline Strays Compare(const LineCover& o, const std::vector<Pixel>& drawn) {
  Strays s;
  std::vector<uint8_t> state(static_cast<std::size_t>(o.width) * o.height, 0);
  auto at = [&](int x, int y) -> uint8_t& {
    return state[static_cast<std::size_t>(y) * o.width + x];
  };
  for (const LineCover::Cell& c : o.cells) at(c.x, c.y) = c.c == Cover::In ? 1 : 2;
  std::vector<int> perLine(static_cast<std::size_t>(o.steep ? o.height : o.width), 0);
  for (const Pixel& p : drawn) {
    uint8_t& v = at(p.x, p.y);
    s.extra += v == 0;
    if (v == 1) v = 3;  // In and drawn
    if (o.thin) s.doubled += ++perLine[static_cast<std::size_t>(o.steep ? p.y : p.x)] == 2;
  }
  for (const LineCover::Cell& c : o.cells) s.missing += at(c.x, c.y) == 1;
  return s;
}

}  // namespace vexo::oracle
