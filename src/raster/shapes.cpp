// SPDX-License-Identifier: MIT
// Spans, ellipse outlines, box rings and dots.
#include <algorithm>
#include <cmath>

#include "raster/raster.h"
#include "raster/raster_math.h"

namespace vexo::raster {

void Span(const Canvas& c, const Pen& pen, int y, double left, double right, double shift) {
  // Pixels whose centres lie within [left, right].
  const double l = std::max(Ceil(left) + shift, 0.0);
  const double r = std::min(Floor(right) + shift, static_cast<double>(c.width - 1));
  if (!(l <= r)) return;
  uint32_t* px = c.Row(y);
  const int end = static_cast<int>(r);
  const uint32_t color = pen.color;
  if (pen.invert) {
    for (int x = static_cast<int>(l); x <= end; ++x) px[x] ^= 0x00FFFFFFu;
  } else {
    for (int x = static_cast<int>(l); x <= end; ++x) px[x] = color;
  }
}

void ThinOval(const Canvas& c, const Pen& pen, double cx, double cy, double rx, double ry) {
  // The outline is the pixels inside the ellipse (centres within it) that
  // have a neighbour outside: per row the ends of the inside span and the
  // parts not covered by the spans of both neighbouring rows.
  cx = Snap(cx), cy = Snap(cy), rx = Snap(rx), ry = Snap(ry);
  const double ox = WholePart(cx), oy = WholePart(cy);
  cx -= ox, cy -= oy;
  struct Range {
    int l, r;  // pixel columns from ox; empty when l > r
  };
  const double invRy = 1 / ry;
  auto inside = [&](double y) -> Range {
    const double d = (y - cy) * invRy;
    const double q = 1 - d * d;
    if (!(q >= 0)) return {1, 0};
    const double half = rx * std::sqrt(q);
    // Within the surface's reach: the caller has left far shapes to the painter.
    return {static_cast<int>(Ceil(cx - half)), static_cast<int>(Floor(cx + half))};
  };
  const double top = std::max(Ceil(cy - ry), -oy);
  const double bottom = std::min(Floor(cy + ry), c.height - 1 - oy);
  if (!(top <= bottom)) return;
  unsigned char* bits = c.bits;
  const std::ptrdiff_t stride = c.stride;
  const int shift = static_cast<int>(ox), lastColumn = c.width - 1;
  const bool invert = pen.invert;
  const uint32_t color = pen.color;
  auto span = [&](uint32_t* line, int l, int r) {
    l = std::max(l + shift, 0);
    r = std::min(r + shift, lastColumn);
    if (invert) {
      for (int x = l; x <= r; ++x) line[x] ^= 0x00FFFFFFu;
    } else {
      for (int x = l; x <= r; ++x) line[x] = color;
    }
  };
  // Each row's span is worked out once and kept for its neighbours.
  Range above = inside(top - 1), row = inside(top), below{};
  for (double y = top; y <= bottom; ++y, above = row, row = below) {
    below = inside(y + 1);
    if (row.l > row.r) continue;
    // Columns whose pixels above and below are both inside.
    const int innerL = std::max({above.l, below.l, row.l + 1});
    const int innerR = std::min({above.r, below.r, row.r - 1});
    uint32_t* line =
        reinterpret_cast<uint32_t*>(bits + static_cast<std::ptrdiff_t>(y + oy) * stride);
    if (innerL > innerR) {
      span(line, row.l, row.r);
    } else {
      span(line, row.l, innerL - 1);
      span(line, innerR + 1, row.r);
    }
  }
}

void BoxRing(const Canvas& c, const Pen& pen, double l, double t, double r, double b) {
  // The outline as a ring of whole pixels, the pen's band on each side (one
  // pixel, or the width centred as on a line), each pixel once; a box without
  // height or width comes out as one line from corner to corner.
  const double h = c.height;
  const double L = Floor(Snap(l) + 0.5), R = Floor(Snap(r) + 0.5);
  const double T = Floor(Snap(t) + 0.5), B = Floor(Snap(b) + 0.5);
  if (pen.width == 1 && pen.dash != Dash::Solid) {
    // A patterned outline: four sides around, each ending where the next begins.
    if (T == B || L == R) {
      ThinLine(c, pen, L, T, T == B ? R + 1 : L, T == B ? T : B + 1);
      return;
    }
    ThinLine(c, pen, L, T, R, T);
    ThinLine(c, pen, R, T, R, B);
    ThinLine(c, pen, R, B, L, B);
    ThinLine(c, pen, L, B, L, T);
    return;
  }
  const double lo = (pen.width - 1) / 2, hi = pen.width / 2;
  const double innerL = L + hi + 1, innerR = R - lo - 1;
  const double innerT = T + hi + 1, innerB = B - lo - 1;
  const double top = std::max(T - lo, 0.0), bottom = std::min(B + hi, h - 1);
  for (double y = top; y <= bottom; ++y) {
    const int iy = static_cast<int>(y);
    if (y >= innerT && y <= innerB && innerL <= innerR) {
      Span(c, pen, iy, L - lo, innerL - 1, 0);
      Span(c, pen, iy, innerR + 1, R + hi, 0);
    } else {
      Span(c, pen, iy, L - lo, R + hi, 0);
    }
  }
}

void FillRuns(const Canvas& c, const Pen& pen, const RunSpan* runs, std::size_t count, int ox,
              int oy) {
  const int w = c.width, h = c.height;
  for (std::size_t i = 0; i < count; ++i) {
    const RunSpan& span = runs[i];
    const int y = oy + span.dy;
    if (y < 0 || y >= h) continue;
    const int x0 = std::max(0, ox + span.x0), x1 = std::min(w, ox + span.x1);
    if (x0 >= x1) continue;
    uint32_t* px = c.Row(y);
    if (pen.invert) {
      for (int x = x0; x < x1; ++x) px[x] ^= 0x00FFFFFFu;
    } else {
      std::fill(px + x0, px + x1, pen.color);
    }
  }
}

}  // namespace vexo::raster
