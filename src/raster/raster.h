// SPDX-License-Identifier: MIT
// The pixel rasteriser: one-pixel and wide lines, axis-parallel ellipse
// outlines, box rings, spans and dots, written straight into a 32-bit image
// in memory. No pixel is shared between two pieces of one shape, so invert
// mode (each pixel under the pen xor white) undoes itself when a shape is
// drawn twice. Shapes are clipped to the canvas; the caller keeps shapes
// within reach of it (see Near and kFar).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexo::raster {

// Rows of 32-bit pixels, stride bytes apart.
struct Canvas {
  unsigned char* bits = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(bits + y * stride); }
};

// Dash patterns of the one-pixel pen, numbered as the program's pen styles.
enum class Dash : int { Solid = 0, Dotted = 1, Dashed = 2, DashDot = 3 };

struct Pen {
  uint32_t color = 0xFF000000u;  // as the image stores it
  int width = 1;                 // pixels
  Dash dash = Dash::Solid;       // one-pixel lines and boxes only
  bool invert = false;           // xor white instead of storing the colour
};

// A one-pixel line: pixel centres sampled along the major axis from the
// first end up to but not including the last, so consecutive segments of a
// polyline never cover their shared pixel twice; the minor coordinate in
// 32.32 fixed point; the dash pattern from the first end. ThinLineNear
// takes whole numbers for ends within Near of the origin; both drawers give
// the same pixels.
void ThinLine(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1);
void ThinLineNear(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1);
void ThinLineFar(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1);
// A wider solid line with round ends: every pixel centre within half the pen
// width of the segment (an even pen centred between pixels), one span per row.
void WideLine(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1);
// Row y from pixel column ceil(left) + shift to floor(right) + shift.
void Span(const Canvas& c, const Pen& pen, int y, double left, double right, double shift);
// A one-pixel axis-parallel ellipse outline, each pixel once.
void ThinOval(const Canvas& c, const Pen& pen, double cx, double cy, double rx, double ry);
// A box outline of the pen's width from l, t to r, b (any order sorted by
// the caller, within reach of the canvas), each pixel once; a box without
// height or width as one line from corner to corner.
void BoxRing(const Canvas& c, const Pen& pen, double l, double t, double r, double b);
// The pixel at column x, row y (whole numbers, possibly off the canvas) in
// colour. Inline: a dot fill calls it for every dot.
inline void Dot(const Canvas& c, const Pen& pen, double x, double y, uint32_t color) {
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
  uint32_t* px = c.Row(static_cast<int>(y)) + static_cast<int>(x);
  if (pen.invert)
    *px ^= 0x00FFFFFFu;
  else
    *px = color;
}

// Runs of pixels, as a rasterised string keeps them.
struct RunSpan {
  int dy, x0, x1;  // row and columns [x0, x1) from an origin
};
void FillRuns(const Canvas& c, const Pen& pen, const RunSpan* runs, std::size_t count, int ox,
              int oy);

}  // namespace vexo::raster
