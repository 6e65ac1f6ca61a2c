// SPDX-License-Identifier: MIT
// What the vector exports (TikZ, SVG, PDF) share: the picture frame, and each
// kind's shape as the screen draws it, in page units (Y downward), ready to
// be written as paths, arcs and text.
#pragma once

#include <string>
#include <vector>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

// The extents with a millimetre all round, so that thick lines and the
// strings' glyphs stay inside. Extents with max < min (nothing drawn) give
// the frame of a point at the page origin. ok is false when a side would
// exceed kMaxVectorSide or the frame is not finite: such extents come only
// from a damaged drawing, and no PDF viewer takes a page that large (TeX's
// dimensions end near it too).
struct VectorFrame {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool ok = true;
  float Width() const { return maxX - minX; }
  float Height() const { return maxY - minY; }
};
inline constexpr float kVectorMargin = 4;
inline constexpr float kMaxVectorSide = 20000;  // 5 m
VectorFrame VectorFrameOf(const Store& store);

// Line width in millimetres of width class w (0.2, 0.4, 0.8 as in GRA;
// classes outside 0..2 take the nearest).
float LineWidthMm(int w);

// The pen patterns of line style s (0 solid, 1 dotted, 2 dashed, 3 dash-dot)
// as on, off, ... lengths in page units: the 1-pixel patterns of the screen.
// Empty for solid and for styles outside 1..3.
std::vector<float> DashUnits(int style);

// Share of black (0..1) standing in for the dot fill of density f (1 sparse
// to 3 dense; 0 for the sparsest dots the screen still draws); 0 for none.
float FillGrey(int f);

// One quadratic Bezier piece: from the previous end to (x, y) with control
// point (cx, cy).
struct QuadPiece {
  float cx, cy, x, y;
};
// The parabola pieces of a curve or closed curve: node k to k+1 from the
// parabola through nodes k, k+1, k+2, and the last interval from the last
// parabola. A parabola piece is exactly a quadratic Bezier.
std::vector<QuadPiece> CurvePieces(const Store& store, int o);

// True when the last node of o lies exactly on its first, so that a polygon
// or closed curve is written as a closed path.
bool EndsOnItsStart(const Store& store, int o);

// An arc as the screen draws it: counter-clockwise on screen from startDeg
// over spanDeg (0 <= spanDeg < 360), the angles being the stored radians
// turned into degrees with the program's pi; start and end points in page units.
struct ArcShape {
  float cx = 0, cy = 0, r = 0;
  double startDeg = 0, spanDeg = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
ArcShape ArcShapeOf(const Store& store, int o);

// Half axes of ellipse object o (kind 7), as lengths.
void EllipseHalfAxes(const Store& store, int o, float& hx, float& hy);

// True when every value the kind's shape reads is finite and within
// kMaxVectorSide of the frame: an object no drawing could hold is left out
// rather than written as a number no reader takes.
bool ShapeIsWritable(const Store& store, int o, const VectorFrame& f);

// A string as the screen reads its markup: runs of characters of one script
// (0 normal, 1 superscript, 2 subscript) and one width (narrow or wide),
// escapes resolved, markup characters dropped, control characters and
// narrow codes above 126 as blanks.
struct TextRun {
  int script = 0;
  bool japanese = false;  // set in the Japanese font
  std::u16string text;
};
struct TextLayout {
  std::vector<TextRun> runs;
  bool hasWide = false;
};
TextLayout LayOutString(const Store& store, int o);

// Distance from a string's anchor (the top of its capitals) down to its
// baseline, in page units, with TeX's height factors.
float BaselineDrop(const Store& store, const Settings& s, int o, bool hasWide);

}  // namespace vexo
