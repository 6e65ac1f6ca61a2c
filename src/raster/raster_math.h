// SPDX-License-Identifier: MIT
// The rounding rules the rasteriser and its callers share.
#pragma once

#include <cmath>
#include <cstdint>

#include "raster/raster.h"

namespace vexo::raster {

// Beyond this distance from the canvas a shape is cut down before it is
// rasterised: fixed-point coordinates and dash loops do not cope with
// numbers from a hostile drawing file.
inline constexpr double kFar = 8192;

// floor and ceil without the library call (the baseline instruction set has
// no rounding instruction): the rasterisers call them for every shape.
inline double Floor(double v) {
  if (!(std::fabs(v) < 0x1p52)) return v;  // whole already, or not a number
  const double t = static_cast<double>(static_cast<int64_t>(v));
  return t - static_cast<double>(t > v);  // no branch: the fractions are random
}
inline double Ceil(double v) { return -Floor(-v); }

// Coordinates on a grid of 1/64 pixel before they are rasterised, and the
// whole pixels of a shape's first point taken out and added back per pixel:
// a shape moved by whole pixels (a scrolled view, the bitmap export's frame)
// then covers the same pixels moved, whatever the rounding on the way.
inline double Snap(double v) { return Floor(v * 64 + 0.5) * (1.0 / 64); }
// Within this distance of the origin a one-pixel line is drawn in whole
// numbers (ThinLineNear): positions on the 1/64 grid fit an int.
inline bool Near(double v) { return std::fabs(v) < 0x1p22; }
// Only moderate offsets are taken out, so that positions relative to them fit an int.
inline double WholePart(double v) { return std::fabs(v) < 0x1p30 ? Floor(v) : 0; }

// Length of one repeat of the one-pixel dash patterns, in pixels.
inline double PatternLength(Dash s) {
  switch (s) {
    case Dash::Dotted:
      return 3;
    case Dash::Dashed:
      return 6;
    case Dash::DashDot:
      return 9;
    default:
      return 0;
  }
}

}  // namespace vexo::raster
