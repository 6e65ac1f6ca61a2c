// SPDX-License-Identifier: MIT
// The one-pixel line drawers.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "raster/raster.h"
#include "raster/raster_math.h"

namespace vexo::raster {

namespace {

// A position on the grid of 1/64 pixel, as Snap puts it, for |v| < 2^22.
int Grid(double v) {
  const double t = v * 64 + 0.5;
  const int i = static_cast<int>(t);
  return i > t ? i - 1 : i;
}

// The pixels of one clipped run, the minor coordinate in 32.32 fixed point:
// pixel i of the run lies across at (bFix + i * stepFix) >> 32. Copy mode only
// stores: a read would wait for each pixel's memory.
template <bool kInvert>
[[gnu::always_inline]] inline void ThinRun(unsigned char* major, std::ptrdiff_t majorStep,
                                           std::ptrdiff_t minorUnit, int64_t bFix, int64_t stepFix,
                                           int ob, int minorCount, int count, uint32_t color) {
  for (int i = 0; i < count; ++i, major += majorStep, bFix += stepFix) {
    const int64_t b = (bFix >> 32) + ob;
    if (static_cast<uint64_t>(b) >= static_cast<uint64_t>(minorCount)) continue;
    uint32_t* px = reinterpret_cast<uint32_t*>(major + b * minorUnit);
    if constexpr (kInvert)
      *px ^= 0x00FFFFFFu;
    else
      *px = color;
  }
}

// The same run under a dash pattern: only the pixels under the dashes are
// visited, period by period. ons lists the drawn steps of one period; the run
// starts at step phase of it.
template <bool kInvert>
[[gnu::always_inline]] inline void DashedRun(unsigned char* major, std::ptrdiff_t majorStep,
                                             std::ptrdiff_t minorUnit, int64_t bFix,
                                             int64_t stepFix, int ob, int minorCount, int count,
                                             int phase, int period, const int8_t* ons, int onCount,
                                             uint32_t color) {
  for (int base = -phase; base < count; base += period) {
    for (int k = 0; k < onCount; ++k) {
      const int i = base + ons[k];
      if (i < 0 || i >= count) continue;
      const int64_t b = ((bFix + i * stepFix) >> 32) + ob;
      if (static_cast<uint64_t>(b) >= static_cast<uint64_t>(minorCount)) continue;
      uint32_t* px = reinterpret_cast<uint32_t*>(major + i * majorStep + b * minorUnit);
      if constexpr (kInvert)
        *px ^= 0x00FFFFFFu;
      else
        *px = color;
    }
  }
}

}  // namespace

void ThinLine(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1) {
  if (Near(x0) && Near(y0) && Near(x1) && Near(y1))
    ThinLineNear(c, pen, x0, y0, x1, y1);
  else
    ThinLineFar(c, pen, x0, y0, x1, y1);
}

void ThinLineNear(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1) {
  // Near the surface the ends on the 1/64 grid, the pixel range and the dash
  // phase are whole numbers; only the slope and the start of the minor
  // coordinate are worked out in floating point, by the same expressions as
  // in ThinLineFar, so both drawers give the same pixels.
  const int gx0 = Grid(x0), gy0 = Grid(y0), gx1 = Grid(x1), gy1 = Grid(y1);
  const bool steep = std::abs(gy1 - gy0) > std::abs(gx1 - gx0);
  const int ga0 = steep ? gy0 : gx0, ga1 = steep ? gy1 : gx1;
  const int gb0 = steep ? gx0 : gy0, gb1 = steep ? gx1 : gy1;
  // Whole pixels of the first end, taken out (floor division by 64).
  const int oa = ga0 >> 6, ob = gb0 >> 6;
  // Pixels are sampled at their centres along the major axis, from the first
  // end up to but not including the last, so consecutive segments of a
  // polyline never cover their shared pixel twice.
  const int first = ((ga0 & 63) + 32) >> 6;
  const int end = (ga1 - oa * 64 + 32) >> 6;
  if (first == end) return;
  const int majorCount = steep ? c.height : c.width;
  const int minorCount = steep ? c.width : c.height;
  const int step = end > first ? 1 : -1;
  const int last = end - step;
  // Clipped to the surface, in the shape's own whole pixels.
  const int lo = std::max(std::min(first, last), -oa);
  const int hi = std::min(std::max(first, last), majorCount - 1 - oa);
  if (lo > hi) return;
  const int start = step > 0 ? lo : hi;
  const int count = hi - lo + 1;
  const double a0 = (ga0 & 63) * (1.0 / 64), b0 = (gb0 & 63) * (1.0 / 64);
  const double slope = static_cast<double>(gb1 - gb0) / static_cast<double>(ga1 - ga0);
  const double bStart = b0 + (start - a0) * slope + 0.5;
  // With every end within 2^22 pixels, |slope| <= 1 and at most 2^23 + 2
  // steps, the minor coordinate stays below 2^25: ThinLineFar's fixed point
  // applies along the whole run.
  const int64_t bFix = static_cast<int64_t>(Floor(bStart * 0x1p32));
  const int64_t stepFix = static_cast<int64_t>(Floor(step * slope * 0x1p32));

  // Dash patterns of a one-pixel pen as on/off runs from the first end:
  // dotted 1+2, dashed 4+2, dash-dot 4+2+1+2 pixels.
  static constexpr int8_t kOns[4][5] = {{}, {0}, {0, 1, 2, 3}, {0, 1, 2, 3, 6}};
  static constexpr int kOnCount[] = {0, 1, 4, 5};
  static constexpr int kPeriod[] = {0, 3, 6, 9};
  const int pattern = static_cast<int>(pen.dash) & 3;
  const int period = kPeriod[pattern];

  const bool invert = pen.invert;
  const uint32_t color = pen.color;
  unsigned char* const bits = c.bits;
  const std::ptrdiff_t alongUnit = steep ? c.stride : 4, acrossUnit = steep ? 4 : c.stride;
  unsigned char* major = bits + static_cast<std::ptrdiff_t>(start + oa) * alongUnit;
  const std::ptrdiff_t majorStep = step * alongUnit;
  if (period == 0) {
    if (invert)
      ThinRun<true>(major, majorStep, acrossUnit, bFix, stepFix, ob, minorCount, count, color);
    else
      ThinRun<false>(major, majorStep, acrossUnit, bFix, stepFix, ob, minorCount, count, color);
    return;
  }
  // Steps from the first end to the first pixel drawn.
  const int phase = std::abs(start - first) % period;
  const int8_t* ons = kOns[pattern];
  const int onCount = kOnCount[pattern];
  if (invert)
    DashedRun<true>(major, majorStep, acrossUnit, bFix, stepFix, ob, minorCount, count, phase,
                    period, ons, onCount, color);
  else
    DashedRun<false>(major, majorStep, acrossUnit, bFix, stepFix, ob, minorCount, count, phase,
                     period, ons, onCount, color);
}

void ThinLineFar(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1) {
  x0 = Snap(x0), y0 = Snap(y0), x1 = Snap(x1), y1 = Snap(y1);
  // Pixels are sampled at their centres along the major axis, from the first
  // end up to but not including the last, so consecutive segments of a
  // polyline never cover their shared pixel twice; the dash pattern runs from
  // the first end as the painter's does.
  const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
  const double oa = WholePart(steep ? y0 : x0), ob = WholePart(steep ? x0 : y0);
  const double a0 = (steep ? y0 : x0) - oa, a1 = (steep ? y1 : x1) - oa;
  const double b0 = (steep ? x0 : y0) - ob, b1 = (steep ? x1 : y1) - ob;
  const double first = Floor(a0 + 0.5), end = Floor(a1 + 0.5);
  if (first == end) return;
  const int majorCount = steep ? c.height : c.width;
  const int minorCount = steep ? c.width : c.height;
  const double dir = end > first ? 1 : -1;
  const double last = end - dir;
  // Clipped to the surface, in the shape's own whole pixels.
  const double lo = std::max(std::min(first, last), -oa);
  const double hi = std::min(std::max(first, last), majorCount - 1 - oa);
  if (lo > hi) return;
  const double slope = (b1 - b0) / (a1 - a0);

  // Dash patterns of a one-pixel pen as on/off runs: dotted 1+2, dashed 4+2,
  // dash-dot 4+2+1+2 pixels.
  static constexpr uint16_t kOn[] = {0, 0b001, 0b001111, 0b001001111};
  const int period = static_cast<int>(PatternLength(pen.dash));
  const uint16_t on = kOn[static_cast<int>(pen.dash) & 3];

  unsigned char* bits = c.bits;
  const std::ptrdiff_t stride = c.stride;
  const bool invert = pen.invert;
  const uint32_t color = pen.color;
  // Local pixel positions fit an int once clipped: the surface is at most
  // a few thousand pixels across.
  const int pLo = static_cast<int>(lo), pHi = static_cast<int>(hi);
  const int offA = static_cast<int>(oa), offB = static_cast<int>(ob);
  const int start = dir > 0 ? pLo : pHi;
  const int step = dir > 0 ? 1 : -1;
  const int count = pHi - pLo + 1;
  // Steps from the first end to the first pixel drawn, for the dash phase.
  const double skipped = std::fabs(start - first);
  int phase = 0;
  if (period > 0 && skipped > 0)
    phase = skipped < 0x1p62 ? static_cast<int>(static_cast<int64_t>(skipped) % period)
                             : static_cast<int>(std::fmod(skipped, period));
  // The minor coordinate (plus one half, for rounding) at the first pixel and
  // per step, in 32.32 fixed point while it stays small; far lines take the
  // exact formula at every pixel.
  const double bStart = b0 + (start - a0) * slope + 0.5;
  const double bEnd = bStart + (count - 1) * step * slope;
  const bool fixed = std::fabs(bStart) < 0x1p28 && std::fabs(bEnd) < 0x1p28;
  int64_t bFix = fixed ? static_cast<int64_t>(Floor(bStart * 0x1p32)) : 0;
  const int64_t stepFix = fixed ? static_cast<int64_t>(Floor(step * slope * 0x1p32)) : 0;
  int p = start;
  for (int i = 0; i < count; ++i, p += step, bFix += stepFix) {
    if (period > 0) {
      const bool show = ((on >> phase) & 1) != 0;
      if (++phase == period) phase = 0;
      if (!show) continue;
    }
    int64_t b;
    if (fixed) {
      b = (bFix >> 32) + offB;
    } else {
      const double exact = Floor(b0 + (p - a0) * slope + 0.5) + ob;
      if (!(exact >= 0 && exact < minorCount)) continue;
      b = static_cast<int64_t>(exact);
    }
    if (b < 0 || b >= minorCount) continue;
    const int x = steep ? static_cast<int>(b) : p + offA;
    const int y = steep ? p + offA : static_cast<int>(b);
    uint32_t* px = reinterpret_cast<uint32_t*>(bits + y * stride) + x;
    *px = invert ? *px ^ 0x00FFFFFFu : color;
  }
}

}  // namespace vexo::raster
