// SPDX-License-Identifier: MIT
// The wide-line drawer.
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "raster/raster.h"
#include "raster/raster_math.h"

namespace vexo::raster {

namespace {

// Columns from..to of one row of a wide line (none when from > to). Copy mode
// only stores: a read would wait for each row's memory.
template <bool kInvert>
[[gnu::always_inline]] inline void WideSpanIn(uint32_t* px, int from, int to, uint32_t color) {
  constexpr int kShortSpan = 8;
  if (from > to) return;
  if (to - from < kShortSpan) {
    // A short span as a fixed number of writes, those past its end to a
    // scratch word: a loop ending after a varying count, known only late,
    // would be mispredicted on most rows.
    uint32_t scratch = 0;
#pragma GCC unroll 8
    for (int k = 0; k < kShortSpan; ++k) {
      uint32_t* at = from + k <= to ? px + from + k : &scratch;
      if constexpr (kInvert)
        *at ^= 0x00FFFFFFu;
      else
        *at = color;
    }
  } else {
    for (int x = from; x <= to; ++x) {
      if constexpr (kInvert)
        px[x] ^= 0x00FFFFFFu;
      else
        px[x] = color;
    }
  }
}

[[gnu::always_inline]] inline void WideSpan(uint32_t* px, int from, int to, bool invert,
                                            uint32_t color) {
  if (invert)
    WideSpanIn<true>(px, from, to, color);
  else
    WideSpanIn<false>(px, from, to, color);
}

// One wide piece once snapped and placed: everything that does not change
// from row to row, worked out once.
struct WidePiece {
  double x0, y0, x1, y1;  // the ends in the piece's own whole pixels
  double ox, oy;          // those whole pixels
  double r, r2, length, ux, uy, across0, along0;
  double top, bottom;  // rows in the piece's own pixels, clipped to the canvas
  bool band;
};

#if defined(__SSE2__)
// The common slanted piece: two rows at a time and without a branch until
// the span is known, the same expressions as the row-by-row drawer in both
// lanes. The pieces and the band are chosen per row by masks instead of
// tests whose outcome, known late, would be mispredicted on most rows. Every
// quotient and root is finite here, and each span is clamped to the columns
// before it becomes a whole number.
void WideRowsPaired(const Canvas& c, const Pen& pen, const WidePiece& w) {
  const double x0 = w.x0, y0 = w.y0, x1 = w.x1, y1 = w.y1, ox = w.ox, oy = w.oy;
  const double r = w.r, r2 = w.r2, length = w.length, ux = w.ux, uy = w.uy;
  const double across0 = w.across0, along0 = w.along0, top = w.top, bottom = w.bottom;
  const double lastColumn = c.width - 1;
  const bool invert = pen.invert;
  const uint32_t color = pen.color;
  unsigned char* const bits = c.bits;
  const std::ptrdiff_t stride = c.stride;
  const __m128d vInf = _mm_set1_pd(INFINITY), vNegInf = _mm_set1_pd(-INFINITY);
  const __m128d vZero = _mm_setzero_pd(), vOne = _mm_set1_pd(1);
  const __m128d vR2 = _mm_set1_pd(r2), vX0 = _mm_set1_pd(x0), vX1 = _mm_set1_pd(x1);
  const __m128d vY0 = _mm_set1_pd(y0), vY1 = _mm_set1_pd(y1);
  const __m128d vUx = _mm_set1_pd(ux), vNegUy = _mm_set1_pd(-uy);
  const __m128d vAcross0 = _mm_set1_pd(across0), vAlong0 = _mm_set1_pd(along0);
  const __m128d vUy = _mm_set1_pd(uy), vLength = _mm_set1_pd(length);
  const __m128d vNegR = _mm_set1_pd(-r), vR = _mm_set1_pd(r);
  const __m128d vOx = _mm_set1_pd(ox);
  // Spans in the shape's own pixels clamped so that, with ox added back,
  // from lies in 0..width and to in -1..lastColumn.
  const __m128d vLeftLo = _mm_set1_pd(-ox), vLeftHi = _mm_set1_pd(lastColumn + 1 - ox);
  const __m128d vRightLo = _mm_set1_pd(-1 - ox), vRightHi = _mm_set1_pd(lastColumn - ox);
  // Floor of values within an int's range, as Floor has it.
  auto floor2 = [&](__m128d v) {
    const __m128d t = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
    return _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(t, v), vOne));
  };
  auto select = [](__m128d mask, __m128d yes, __m128d no) {
    return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
  };
  for (double y = top; y <= bottom; y += 2) {
    const __m128d vy = _mm_set_pd(y + 1, y);
    const __m128d d0 = _mm_sub_pd(vy, vY0), d1 = _mm_sub_pd(vy, vY1);
    // The round ends.
    const __m128d h0 = _mm_sub_pd(vR2, _mm_mul_pd(d0, d0));
    const __m128d h1 = _mm_sub_pd(vR2, _mm_mul_pd(d1, d1));
    const __m128d in0 = _mm_cmpge_pd(h0, vZero), in1 = _mm_cmpge_pd(h1, vZero);
    const __m128d s0 = _mm_sqrt_pd(_mm_max_pd(h0, vZero));
    const __m128d s1 = _mm_sqrt_pd(_mm_max_pd(h1, vZero));
    __m128d left =
        _mm_min_pd(select(in0, _mm_sub_pd(vX0, s0), vInf), select(in1, _mm_sub_pd(vX1, s1), vInf));
    __m128d right = _mm_max_pd(select(in0, _mm_add_pd(vX0, s0), vNegInf),
                               select(in1, _mm_add_pd(vX1, s1), vNegInf));
    // The band.
    const __m128d a0 = _mm_add_pd(vAcross0, _mm_mul_pd(d0, vUx));
    const __m128d p0 = _mm_div_pd(_mm_sub_pd(vNegR, a0), vNegUy);
    const __m128d q0 = _mm_div_pd(_mm_sub_pd(vR, a0), vNegUy);
    const __m128d a1 = _mm_add_pd(vAlong0, _mm_mul_pd(d0, vUy));
    const __m128d p1 = _mm_div_pd(_mm_sub_pd(vZero, a1), vUx);
    const __m128d q1 = _mm_div_pd(_mm_sub_pd(vLength, a1), vUx);
    const __m128d f = _mm_max_pd(_mm_min_pd(p0, q0), _mm_min_pd(p1, q1));
    const __m128d t = _mm_min_pd(_mm_max_pd(p0, q0), _mm_max_pd(p1, q1));
    const __m128d inBand = _mm_cmple_pd(f, t);
    left = _mm_min_pd(left, select(inBand, f, vInf));
    right = _mm_max_pd(right, select(inBand, t, vNegInf));
    // Pixels whose centres lie within [left, right], as whole columns.
    left = _mm_min_pd(_mm_max_pd(left, vLeftLo), vLeftHi);
    right = _mm_min_pd(_mm_max_pd(right, vRightLo), vRightHi);
    const __m128d from = _mm_sub_pd(vOx, floor2(_mm_sub_pd(vZero, left)));
    const __m128d to = _mm_add_pd(floor2(right), vOx);
    alignas(16) int32_t spans[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(spans),
                    _mm_unpacklo_epi32(_mm_cvttpd_epi32(from), _mm_cvttpd_epi32(to)));
    unsigned char* const row = bits + static_cast<std::ptrdiff_t>(y + oy) * stride;
    WideSpan(reinterpret_cast<uint32_t*>(row), spans[0], spans[1], invert, color);
    if (y + 1 <= bottom)
      WideSpan(reinterpret_cast<uint32_t*>(row + stride), spans[2], spans[3], invert, color);
  }
}
#endif

// Row by row, for every piece.
void WideRows(const Canvas& c, const Pen& pen, const WidePiece& w) {
  const double x0 = w.x0, y0 = w.y0, x1 = w.x1, y1 = w.y1, ox = w.ox, oy = w.oy;
  const double r = w.r, r2 = w.r2, length = w.length, ux = w.ux, uy = w.uy;
  const double across0 = w.across0, along0 = w.along0, top = w.top, bottom = w.bottom;
  const double lastColumn = c.width - 1;
  const bool invert = pen.invert;
  const uint32_t color = pen.color;
  unsigned char* const bits = c.bits;
  const std::ptrdiff_t stride = c.stride;
  const bool band = w.band;
  for (double y = top; y <= bottom; ++y) {
    double left = INFINITY, right = -INFINITY;
    // The round ends.
    const double h0 = r2 - (y - y0) * (y - y0);
    if (h0 >= 0) {
      const double h = std::sqrt(h0);
      left = std::min(left, x0 - h);
      right = std::max(right, x0 + h);
    }
    const double h1 = r2 - (y - y1) * (y - y1);
    if (h1 >= 0) {
      const double h = std::sqrt(h1);
      left = std::min(left, x1 - h);
      right = std::max(right, x1 + h);
    }
    // The band along the segment: across within r, along within its length,
    // each as the x range where a + b * x lies within [lo, hi].
    // Across: (x - x0) * -uy + (y - y0) * ux; along: (x - x0) * ux + (y - y0) * uy.
    if (band) {
      const double a0 = across0 + (y - y0) * ux;
      double f0 = -INFINITY, t0 = INFINITY;
      bool in = true;
      if (-uy == 0) {
        in = a0 >= -r && a0 <= r;
      } else {
        const double p = (-r - a0) / -uy, q = (r - a0) / -uy;
        f0 = std::min(p, q);
        t0 = std::max(p, q);
      }
      if (in) {
        const double a1 = along0 + (y - y0) * uy;
        double f1 = -INFINITY, t1 = INFINITY;
        if (ux == 0) {
          in = a1 >= 0 && a1 <= length;
        } else {
          const double p = (0 - a1) / ux, q = (length - a1) / ux;
          f1 = std::min(p, q);
          t1 = std::max(p, q);
        }
        if (in) {
          const double f = std::max(f0, f1), t = std::min(t0, t1);
          if (f <= t) {
            left = std::min(left, f);
            right = std::max(right, t);
          }
        }
      }
    }
    if (!(left <= right)) continue;
    // Pixels whose centres lie within [left, right].
    const double l = std::max(Ceil(left) + ox, 0.0);
    const double rr = std::min(Floor(right) + ox, lastColumn);
    if (!(l <= rr)) continue;
    WideSpan(reinterpret_cast<uint32_t*>(bits + static_cast<std::ptrdiff_t>(y + oy) * stride),
             static_cast<int>(l), static_cast<int>(rr), invert, color);
  }
}

}  // namespace

void WideLine(const Canvas& c, const Pen& pen, double x0, double y0, double x1, double y1) {
  // The pen covers every pixel centre within half its width of the segment;
  // an even pen is centred between pixels, as the painter centres it.
  x0 = Snap(x0), y0 = Snap(y0), x1 = Snap(x1), y1 = Snap(y1);
  const double ox = WholePart(x0), oy = WholePart(y0);
  x0 -= ox, x1 -= ox, y0 -= oy, y1 -= oy;
  const double r = pen.width / 2.0;
  if (pen.width % 2 == 0) {
    x0 += 0.5, y0 += 0.5, x1 += 0.5, y1 += 0.5;
  }
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Rows in the shape's own whole pixels, clipped to the surface.
  const double top = std::max(Ceil(std::min(y0, y1) - r), -oy);
  const double bottom = std::min(Floor(std::max(y0, y1) + r), c.height - 1 - oy);
  if (!(top <= bottom)) return;
  // Everything that does not change from row to row, worked out once; the
  // expressions per row are the same as ever, so the pixels are too.
  const double r2 = r * r;
  const bool band = length > 0;
  const double ux = band ? dx / length : 0, uy = band ? dy / length : 0;
  const double across0 = x0 * uy, along0 = -x0 * ux;
  const WidePiece w{x0,     y0, x1, y1,      ox,     oy,  r,      r2,
                    length, ux, uy, across0, along0, top, bottom, band};
#if defined(__SSE2__)
  if (band && ux != 0 && uy != 0) {
    WideRowsPaired(c, pen, w);
    return;
  }
#endif
  WideRows(c, pen, w);
}

}  // namespace vexo::raster
