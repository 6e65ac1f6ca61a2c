// SPDX-License-Identifier: MIT
#include "platform/image_surface.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/store.h"
#include "platform/fonts.h"

namespace vexo {

QColor ToQColor(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Rgb FromQRgb(QRgb c) { return RgbOf(qRed(c), qGreen(c), qBlue(c)); }

namespace {

// Beyond this distance from the surface a shape is cut down before Qt sees
// it: the rasteriser's fixed-point coordinates and its dash loops do not
// cope with numbers from a hostile drawing file.
constexpr double kFar = 8192;

bool Finite(float v) { return std::isfinite(v); }

// Coordinates on a grid of 1/64 pixel before they are rasterised, and the
// whole pixels of a shape's first point taken out and added back per pixel:
// a shape moved by whole pixels (a scrolled view, the bitmap export's frame)
// then covers the same pixels moved, whatever the rounding on the way.
// floor and ceil without the library call (the baseline instruction set has
// no rounding instruction): the rasterisers call them for every shape.
double Floor(double v) {
  if (!(std::fabs(v) < 0x1p52)) return v;  // whole already, or not a number
  const double t = static_cast<double>(static_cast<int64_t>(v));
  return t - static_cast<double>(t > v);  // no branch: the fractions are random
}
double Ceil(double v) { return -Floor(-v); }

double Snap(double v) { return Floor(v * 64 + 0.5) * (1.0 / 64); }
// Within this distance of the origin a one-pixel line is drawn in whole
// numbers (ThinLineNear): positions on the 1/64 grid fit an int.
bool Near(double v) { return std::fabs(v) < 0x1p22; }

// Only moderate offsets are taken out, so that positions relative to them fit an int.
double WholePart(double v) { return std::fabs(v) < 0x1p30 ? Floor(v) : 0; }

// Lengths of one repeat of the width-1 dash patterns, in pixels.
double PatternLength(PenStyle s) {
  switch (s) {
    case PenStyle::Dotted:
      return 3;
    case PenStyle::Dashed:
      return 6;
    case PenStyle::DashDot:
      return 9;
    default:
      return 0;
  }
}

Qt::PenStyle QtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Dotted:
      return Qt::DotLine;
    case PenStyle::Dashed:
      return Qt::DashLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    default:
      return Qt::SolidLine;
  }
}

// Liang-Barsky clip of the segment to the box; t0, t1 are the kept parameters.
bool ClipSegment(double x0, double y0, double x1, double y1, double minX, double minY,
                 double maxX, double maxY, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - minX, maxX - x0, y0 - minY, maxY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

// Adds to path the parts of the ellipse arc a..b (radians, counter-clockwise
// on the screen) that come near the box, as chords that stay within a
// quarter unit of the curve. For shapes far too large for the rasteriser.
void AddNearArc(QPainterPath& path, double cx, double cy, double rx, double ry, double a,
                double b, double minX, double minY, double maxX, double maxY, int depth = 0) {
  const double r = std::max(rx, ry);
  const double ax = cx + rx * std::cos(a), ay = cy - ry * std::sin(a);
  const double bx = cx + rx * std::cos(b), by = cy - ry * std::sin(b);
  // Every point of the piece lies within r * (b - a) / 2 of one of its ends.
  const double reach = r * (b - a) / 2;
  if (std::max(ax, bx) + reach < minX || std::min(ax, bx) - reach > maxX ||
      std::max(ay, by) + reach < minY || std::min(ay, by) - reach > maxY)
    return;
  if (r * (b - a) * (b - a) / 8 < 0.25 || depth > 60) {
    if (path.elementCount() == 0 || path.currentPosition() != QPointF(ax, ay)) path.moveTo(ax, ay);
    path.lineTo(bx, by);
    return;
  }
  const double m = (a + b) / 2;
  AddNearArc(path, cx, cy, rx, ry, a, m, minX, minY, maxX, maxY, depth + 1);
  AddNearArc(path, cx, cy, rx, ry, m, b, minX, minY, maxX, maxY, depth + 1);
}

}  // namespace

ImageSurface::ImageSurface(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32),
      back_(RgbOf(255, 255, 255)),
      fore_(RgbOf(0, 0, 0)) {
  // 96 dots per inch, so that point sizes mean what they mean on the screen.
  image_.setDotsPerMeterX(3780);
  image_.setDotsPerMeterY(3780);
  font_ = MakeScreenFont("MS Sans Serif", 8, false, false);
  image_.fill(ToQColor(back_));
  width_ = image_.width();
  height_ = image_.height();
}

ImageSurface::~ImageSurface() { EndPainting(); }

const QImage& ImageSurface::Image() const {
  EndPainting();
  // The caller may keep a copy: the next write must detach from it.
  bits_ = nullptr;
  return image_;
}

void ImageSurface::Resize(int width, int height) {
  EndPainting();
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image_.setDotsPerMeterX(3780);
  image_.setDotsPerMeterY(3780);
  image_.fill(ToQColor(back_));
  width_ = image_.width();
  height_ = image_.height();
  bits_ = nullptr;
  printX_ = printY_ = 0;
}

void ImageSurface::SetUserScale(double sx, double sy) {
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  scaleX_ = sx;
  scaleY_ = sy;
  directThin_ = penWidth_ == 1 && scaleX_ == 1 && scaleY_ == 1;
  stateDirty_ = true;
}

QPainter& ImageSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setBrush(Qt::NoBrush);
    applied_.valid = false;
    stateDirty_ = true;
  }
  if (stateDirty_) ApplyState();
  return *painter_;
}

void ImageSurface::EndPainting() const {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

void ImageSurface::ApplyState() {
  // A painter call costs far more than the comparison: a redraw changes the
  // pen width twice per object and would otherwise rebuild everything.
  Applied& a = applied_;
  if (!a.valid || a.fore != fore_ || a.penWidth != penWidth_ || a.pen != pen_ ||
      a.patternWidth != patternWidth_) {
    QPen pen(ToQColor(fore_));
    pen.setWidth(penWidth_);
    // Patterns show only on the thinnest pen; wider pens are always solid.
    const bool thinnest = penWidth_ == patternWidth_;
    pen.setStyle(thinnest ? QtStyle(pen_) : Qt::SolidLine);
    pen.setCapStyle(thinnest ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCosmetic(true);
    painter_->setPen(pen);
    a.fore = fore_;
    a.penWidth = penWidth_;
    a.pen = pen_;
    a.patternWidth = patternWidth_;
  }
  if (!a.valid || a.scaleX != scaleX_ || a.scaleY != scaleY_) {
    painter_->setTransform(QTransform::fromScale(scaleX_, scaleY_));
    a.scaleX = scaleX_;
    a.scaleY = scaleY_;
  }
  if (!a.valid || a.mode != mode_) {
    painter_->setCompositionMode(mode_ == DrawMode::Invert ? QPainter::RasterOp_NotDestination
                                                           : QPainter::CompositionMode_Source);
    a.mode = mode_;
  }
  if (!a.valid || !a.font) {
    painter_->setFont(font_);
    a.font = true;
  }
  a.valid = true;
  stateDirty_ = false;
}

void ImageSurface::Clear() {
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.resetTransform();
  p.fillRect(image_.rect(), ToQColor(back_));
  // The clear bypassed the painter's state; it is set again in full.
  applied_.valid = false;
  stateDirty_ = true;
  printX_ = printY_ = 0;
}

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
[[gnu::always_inline]] inline void ThinRun(uchar* major, qsizetype majorStep, qsizetype minorUnit,
                                           int64_t bFix, int64_t stepFix, int ob, int minorCount,
                                           int count, uint32_t color) {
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
[[gnu::always_inline]] inline void DashedRun(uchar* major, qsizetype majorStep, qsizetype minorUnit,
                                             int64_t bFix, int64_t stepFix, int ob, int minorCount,
                                             int count, int phase, int period, const int8_t* ons,
                                             int onCount, uint32_t color) {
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

void ImageSurface::ThinLine(double x0, double y0, double x1, double y1) {
  if (Near(x0) && Near(y0) && Near(x1) && Near(y1))
    ThinLineNear(x0, y0, x1, y1);
  else
    ThinLineFar(x0, y0, x1, y1);
}

void ImageSurface::ThinLineNear(double x0, double y0, double x1, double y1) {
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
  const int majorCount = steep ? height_ : width_;
  const int minorCount = steep ? width_ : height_;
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
  const int pattern = static_cast<int>(pen_) & 3;
  const int period = kPeriod[pattern];

  const bool invert = mode_ == DrawMode::Invert;
  const uint32_t color = foreArgb_;
  uchar* const bits = Bits();
  const qsizetype alongUnit = steep ? stride_ : 4, acrossUnit = steep ? 4 : stride_;
  uchar* major = bits + static_cast<qsizetype>(start + oa) * alongUnit;
  const qsizetype majorStep = step * alongUnit;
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

void ImageSurface::ThinLineFar(double x0, double y0, double x1, double y1) {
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
  const int majorCount = steep ? Height() : Width();
  const int minorCount = steep ? Width() : Height();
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
  const int period = static_cast<int>(PatternLength(pen_));
  const uint16_t on = kOn[static_cast<int>(pen_) & 3];

  uchar* bits = Bits();
  const qsizetype stride = stride_;
  const bool invert = mode_ == DrawMode::Invert;
  const uint32_t color = foreArgb_;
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

void ImageSurface::Span(int y, double left, double right, double shift, uint32_t color) {
  // Pixels whose centres lie within [left, right].
  const double l = std::max(Ceil(left) + shift, 0.0);
  const double r = std::min(Floor(right) + shift, static_cast<double>(Width() - 1));
  if (!(l <= r)) return;
  uint32_t* px = Row(y);
  const int end = static_cast<int>(r);
  if (mode_ == DrawMode::Invert) {
    for (int x = static_cast<int>(l); x <= end; ++x) px[x] ^= 0x00FFFFFFu;
  } else {
    for (int x = static_cast<int>(l); x <= end; ++x) px[x] = color;
  }
}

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

}  // namespace

void ImageSurface::WideLine(double x0, double y0, double x1, double y1) {
  // The pen covers every pixel centre within half its width of the segment;
  // an even pen is centred between pixels, as the painter centres it.
  x0 = Snap(x0), y0 = Snap(y0), x1 = Snap(x1), y1 = Snap(y1);
  const double ox = WholePart(x0), oy = WholePart(y0);
  x0 -= ox, x1 -= ox, y0 -= oy, y1 -= oy;
  const double r = penWidth_ / 2.0;
  if (penWidth_ % 2 == 0) {
    x0 += 0.5, y0 += 0.5, x1 += 0.5, y1 += 0.5;
  }
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Rows in the shape's own whole pixels, clipped to the surface.
  const double top = std::max(Ceil(std::min(y0, y1) - r), -oy);
  const double bottom = std::min(Floor(std::max(y0, y1) + r), Height() - 1 - oy);
  if (!(top <= bottom)) return;
  // Everything that does not change from row to row, worked out once; the
  // expressions per row are the same as ever, so the pixels are too.
  const double r2 = r * r;
  const bool band = length > 0;
  const double ux = band ? dx / length : 0, uy = band ? dy / length : 0;
  const double across0 = x0 * uy, along0 = -x0 * ux;
  const double lastColumn = width_ - 1;
  const bool invert = mode_ == DrawMode::Invert;
  const uint32_t color = foreArgb_;
  uchar* const bits = Bits();
  const qsizetype stride = stride_;
#if defined(__SSE2__)
  if (band && ux != 0 && uy != 0) {
    // The common slanted piece: two rows at a time and without a branch until
    // the span is known, the same expressions as below in both lanes. The
    // pieces and the band are chosen per row by masks instead of tests whose
    // outcome, known late, would be mispredicted on most rows. Every quotient
    // and root is finite here, and each span is clamped to the columns before
    // it becomes a whole number.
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
      __m128d left = _mm_min_pd(select(in0, _mm_sub_pd(vX0, s0), vInf),
                                select(in1, _mm_sub_pd(vX1, s1), vInf));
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
      uchar* const row = bits + static_cast<qsizetype>(y + oy) * stride;
      WideSpan(reinterpret_cast<uint32_t*>(row), spans[0], spans[1], invert, color);
      if (y + 1 <= bottom)
        WideSpan(reinterpret_cast<uint32_t*>(row + stride), spans[2], spans[3], invert, color);
    }
    return;
  }
#endif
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
    WideSpan(reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(y + oy) * stride),
             static_cast<int>(l), static_cast<int>(rr), invert, color);
  }
}

void ImageSurface::Line(float x0, float y0, float x1, float y1) {
  // The common case straight through (near also means finite); the rest
  // apart, so that this stays a small function a redraw calls cheaply.
  // The ends tested together: one branch, not four.
  if (directThin_ && (int{Near(x0)} & int{Near(y0)} & int{Near(x1)} & int{Near(y1)}) != 0)
    ThinLineNear(x0, y0, x1, y1);
  else
    OtherLine(x0, y0, x1, y1);
}

void ImageSurface::OtherLine(float x0, float y0, float x1, float y1) {
  if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1)) return;
  if (scaleX_ == 1 && scaleY_ == 1) {
    if (penWidth_ == 1)
      ThinLine(x0, y0, x1, y1);
    else
      WideLine(x0, y0, x1, y1);
    return;
  }
  const double w = UnitsWide(), h = UnitsHigh();
  const bool far = std::fabs(x0) > w + kFar || std::fabs(x1) > w + kFar ||
                   std::fabs(y0) > h + kFar || std::fabs(y1) > h + kFar;
  if (!far) {
    Painter().drawLine(QPointF(x0, y0), QPointF(x1, y1));
    return;
  }
  const double margin = (16 + penWidth_) / std::min(scaleX_, scaleY_);
  double t0, t1;
  if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, w + margin, h + margin, t0, t1)) return;
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  QPainter& p = Painter();
  const double period = penWidth_ == 1 ? PatternLength(pen_) : 0;
  if (period > 0 && t0 > 0) {
    // Keep the dashes where the whole line would have put them.
    QPen pen = p.pen();
    pen.setDashOffset(std::fmod(t0 * std::sqrt(dx * dx + dy * dy), period));
    p.setPen(pen);
    applied_.penWidth = 0;  // the plain pen is set again before the next shape
    stateDirty_ = true;
  }
  p.drawLine(QPointF(x0 + t0 * dx, y0 + t0 * dy), QPointF(x0 + t1 * dx, y0 + t1 * dy));
}

void ImageSurface::Box(float x0, float y0, float x1, float y1) {
  if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1)) return;
  const double w = UnitsWide(), h = UnitsHigh();
  const double margin = (16 + penWidth_) / std::min(scaleX_, scaleY_);
  double l = std::min(x0, x1), r = std::max(x0, x1);
  double t = std::min(y0, y1), b = std::max(y0, y1);
  if (r < -margin || l > w + margin || b < -margin || t > h + margin) return;
  if (l < -kFar || r > w + kFar || t < -kFar || b > h + kFar) {
    // Sides off the surface are pulled in to just beyond its edge, where they stay invisible.
    l = std::max(l, -margin);
    t = std::max(t, -margin);
    r = std::min(r, w + margin);
    b = std::min(b, h + margin);
  }
  if (scaleX_ == 1 && scaleY_ == 1) {
    // Straight into the scanlines: the outline as a ring of whole pixels, the
    // pen's band on each side (one pixel, or the width centred as on a line),
    // each pixel once; a box without height or width comes out as one line
    // from corner to corner.
    const double L = Floor(Snap(l) + 0.5), R = Floor(Snap(r) + 0.5);
    const double T = Floor(Snap(t) + 0.5), B = Floor(Snap(b) + 0.5);
    if (penWidth_ == 1 && pen_ != PenStyle::Solid) {
      // A patterned outline: four sides around, each ending where the next begins.
      if (T == B || L == R) {
        ThinLine(L, T, T == B ? R + 1 : L, T == B ? T : B + 1);
        return;
      }
      ThinLine(L, T, R, T);
      ThinLine(R, T, R, B);
      ThinLine(R, B, L, B);
      ThinLine(L, B, L, T);
      return;
    }
    const double lo = (penWidth_ - 1) / 2, hi = penWidth_ / 2;
    const double innerL = L + hi + 1, innerR = R - lo - 1;
    const double innerT = T + hi + 1, innerB = B - lo - 1;
    const double top = std::max(T - lo, 0.0), bottom = std::min(B + hi, h - 1);
    for (double y = top; y <= bottom; ++y) {
      const int iy = static_cast<int>(y);
      if (y >= innerT && y <= innerB && innerL <= innerR) {
        Span(iy, L - lo, innerL - 1, 0, foreArgb_);
        Span(iy, innerR + 1, R + hi, 0, foreArgb_);
      } else {
        Span(iy, L - lo, R + hi, 0, foreArgb_);
      }
    }
    return;
  }
  if (penWidth_ == 1 && (l == r || t == b)) {
    // A box without height or width is one line: as an outline its two long
    // sides would cover the same pixels and cancel out in invert mode. The
    // line runs one pixel further so that it ends on the far corner, as the
    // outline does.
    if (t == b)
      r += 1 / scaleX_;
    else
      b += 1 / scaleY_;
    Painter().drawLine(QPointF(l, t), QPointF(r, b));
    return;
  }
  Painter().drawRect(QRectF(QPointF(l, t), QPointF(r, b)));
}

void ImageSurface::ThinOval(double cx, double cy, double rx, double ry) {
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
  const double bottom = std::min(Floor(cy + ry), Height() - 1 - oy);
  if (!(top <= bottom)) return;
  uchar* bits = Bits();
  const qsizetype stride = stride_;
  const int shift = static_cast<int>(ox), lastColumn = Width() - 1;
  const bool invert = mode_ == DrawMode::Invert;
  const uint32_t color = foreArgb_;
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
    uint32_t* line = reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(y + oy) * stride);
    if (innerL > innerR) {
      span(line, row.l, row.r);
    } else {
      span(line, row.l, innerL - 1);
      span(line, innerR + 1, row.r);
    }
  }
}

void ImageSurface::Oval(float cx, float cy, float rx, float ry) {
  if (!Finite(cx) || !Finite(cy) || !Finite(rx) || !Finite(ry)) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const double w = UnitsWide(), h = UnitsHigh();
  const double margin = (16 + penWidth_) / std::min(scaleX_, scaleY_);
  if (cx + rx < -margin || cx - rx > w + margin || cy + ry < -margin || cy - ry > h + margin)
    return;
  if (rx > kFar || ry > kFar || std::fabs(cx) > w + kFar || std::fabs(cy) > h + kFar) {
    // Too large for the rasteriser: only the part near the surface, as chords.
    QPainterPath path;
    AddNearArc(path, cx, cy, rx, ry, 0, 2 * M_PI, -margin, -margin, w + margin, h + margin);
    Painter().drawPath(path);
    return;
  }
  if (penWidth_ == 1 && scaleX_ == 1 && scaleY_ == 1 && rx >= 0.5f && ry >= 0.5f) {
    ThinOval(cx, cy, rx, ry);
    return;
  }
  Painter().drawEllipse(QPointF(cx, cy), rx, ry);
}

void ImageSurface::Circle(float cx, float cy, float r) { Oval(cx, cy, r, r); }

void ImageSurface::Ellipse(float cx, float cy, float r, float aspect) {
  const HalfAxes h = EllipseAxes(r, aspect);
  Oval(cx, cy, h.x, h.y);
}

void ImageSurface::Arc(float cx, float cy, float r, float a0, float a1) {
  if (!Finite(cx) || !Finite(cy) || !Finite(r) || !Finite(a0) || !Finite(a1)) return;
  r = std::fabs(r);
  const double w = UnitsWide(), h = UnitsHigh();
  const double margin = (16 + penWidth_) / std::min(scaleX_, scaleY_);
  if (cx + r < -margin || cx - r > w + margin || cy + r < -margin || cy - r > h + margin) return;
  // Angles in the program's own pi, so that its full turn is Qt's.
  const double start = static_cast<double>(a0) * 180 / pi;
  double span = (static_cast<double>(a1) - a0) * 180 / pi;
  if (span < 0) span += 360;
  span = std::fmod(span, 360);
  QPainterPath path;
  if (r > kFar || std::fabs(cx) > w + kFar || std::fabs(cy) > h + kFar) {
    const double a = start * M_PI / 180;
    AddNearArc(path, cx, cy, r, r, a, a + span * M_PI / 180, -margin, -margin, w + margin,
               h + margin);
  } else {
    const QRectF rect(cx - r, cy - r, 2.0 * r, 2.0 * r);
    path.arcMoveTo(rect, start);
    path.arcTo(rect, start, span);
  }
  Painter().drawPath(path);
}

void ImageSurface::PixelIn(float x, float y, Rgb color) {
  if (!Finite(x) || !Finite(y)) return;
  const double fx = std::floor(static_cast<double>(x) * scaleX_ + 0.5);
  const double fy = std::floor(static_cast<double>(y) * scaleY_ + 0.5);
  if (fx < 0 || fy < 0 || fx >= Width() || fy >= Height()) return;
  // Straight into the scanline: a painter call per dot would dominate a dot fill.
  uint32_t* px = Row(static_cast<int>(fy)) + static_cast<int>(fx);
  if (mode_ == DrawMode::Invert)
    *px ^= 0x00FFFFFFu;
  else
    *px = color == fore_ ? foreArgb_ : static_cast<uint32_t>(ToQColor(color).rgb());
}

void ImageSurface::Pixel(float x, float y) { PixelIn(x, y, fore_); }

void ImageSurface::PixelColor(float x, float y, Rgb color) { PixelIn(x, y, color); }

void ImageSurface::SetPrintPosition(float x, float y) {
  printX_ = x;
  printY_ = y;
}

std::size_t ImageSurface::TextKeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::u16string>()(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.font));
  mix(std::hash<float>()(k.fx));
  mix(std::hash<float>()(k.fy));
  return h;
}

const ImageSurface::TextPixels& ImageSurface::CachedText(const QString& s, float fx, float fy) {
  TextKey key{fontId_, fx, fy, std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                                                static_cast<std::size_t>(s.size()))};
  if (const auto it = texts_.find(key); it != texts_.end()) return it->second;
  // Fractions of positions are few in a drawing; a store of odd ones must
  // not grow the table without end.
  if (texts_.size() >= 50000) texts_.clear();
  const QFontMetricsF metrics(font_, &image_);
  TextPixels t;
  t.advance = static_cast<float>(metrics.horizontalAdvance(s));
  // Room for what the glyphs reach beyond the advance and the line (italic
  // slant, accents): a whole em each way.
  const int pad = std::max(4, font_.pixelSize()) + 2;
  const int w = static_cast<int>(std::ceil(metrics.horizontalAdvance(s))) + 2 * pad;
  const int h = static_cast<int>(std::ceil(metrics.height())) + 2 * pad;
  QImage scratch(w, h, QImage::Format_RGB32);
  scratch.setDotsPerMeterX(image_.dotsPerMeterX());
  scratch.setDotsPerMeterY(image_.dotsPerMeterY());
  scratch.fill(Qt::white);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setPen(QPen(Qt::black));
    p.setFont(font_);
    // The same fraction of a pixel as on the image, so the same pixels.
    p.drawText(QPointF(static_cast<float>(pad) + fx,
                       static_cast<double>(static_cast<float>(pad) + fy) + metrics.ascent()),
               s);
  }
  const uint32_t white = QColor(Qt::white).rgb();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    for (int x = 0; x < w;) {
      if (row[x] == white) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < w && row[x] != white) ++x;
      t.spans.push_back({y - pad, x0 - pad, x - pad});
    }
  }
  return texts_.emplace(std::move(key), std::move(t)).first->second;
}

void ImageSurface::PutText(const TextPixels& t, int ox, int oy) {
  const int w = Width(), h = Height();
  for (const TextSpan& span : t.spans) {
    const int y = oy + span.dy;
    if (y < 0 || y >= h) continue;
    const int x0 = std::max(0, ox + span.x0), x1 = std::min(w, ox + span.x1);
    if (x0 >= x1) continue;
    uint32_t* px = Row(y);
    if (mode_ == DrawMode::Invert) {
      for (int x = x0; x < x1; ++x) px[x] ^= 0x00FFFFFFu;
    } else {
      std::fill(px + x0, px + x1, foreArgb_);
    }
  }
}

void ImageSurface::Print(const std::u16string& text) {
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  const bool near = Finite(printX_) && Finite(printY_) &&
                    std::fabs(printX_) < UnitsWide() + kFar &&
                    std::fabs(printY_) < UnitsHigh() + kFar;
  // Full scale within reach of the image: the pixels come from the cache.
  // Text ignores the pen width and style: its look is the font's.
  if (near && scaleX_ == 1 && scaleY_ == 1) {
    const float ix = std::floor(printX_), iy = std::floor(printY_);
    const TextPixels& t = CachedText(s, printX_ - ix, printY_ - iy);
    PutText(t, static_cast<int>(ix), static_cast<int>(iy));
    printX_ += t.advance;
    return;
  }
  const QFontMetricsF metrics(font_, &image_);
  if (near) {
    QPainter& p = Painter();
    p.drawText(QPointF(printX_, printY_ + metrics.ascent()), s);
  }
  printX_ += static_cast<float>(metrics.horizontalAdvance(s));
}

void ImageSurface::NewLine() {
  const QFontMetricsF metrics(font_, &image_);
  printX_ = 0;
  printY_ += static_cast<float>(metrics.lineSpacing());
}

bool ImageSurface::SetFont(const std::string& name, float points, bool bold, bool italic) {
  // Each string sets its font again; making one anew cost as much as drawing it.
  auto [it, added] =
      fontIds_.try_emplace({name, points, bold, italic}, static_cast<int>(fonts_.size()));
  if (added) {
    FontEntry e;
    e.font = MakeScreenFont(name, points, bold, italic, &e.ok);
    fonts_.push_back(std::move(e));
  }
  if (it->second != fontId_) {
    fontId_ = it->second;
    font_ = fonts_[static_cast<std::size_t>(fontId_)].font;
    applied_.font = false;
    stateDirty_ = true;
  }
  return fonts_[static_cast<std::size_t>(fontId_)].ok;
}

Rgb ImageSurface::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return back_;
  EndPainting();
  return FromQRgb(image_.pixel(x, y));
}

void ImageSurface::SetBackColor(Rgb c) {
  if (c >= 0) back_ = c & 0xFFFFFF;
}

void ImageSurface::SetForeColor(Rgb c) {
  if (c >= 0) fore_ = c & 0xFFFFFF;
  foreArgb_ = ToQColor(fore_).rgb();
  stateDirty_ = true;
}

void ImageSurface::SetMode(DrawMode m) {
  if (m == mode_) return;
  mode_ = m;
  stateDirty_ = true;
}

void ImageSurface::SetPenWidth(int w) {
  w = std::clamp(w, 1, 1000);
  if (w == penWidth_) return;
  penWidth_ = w;
  directThin_ = penWidth_ == 1 && scaleX_ == 1 && scaleY_ == 1;
  stateDirty_ = true;
}

void ImageSurface::SetPatternWidth(int w) {
  w = std::clamp(w, 1, 1000);
  if (w == patternWidth_) return;
  patternWidth_ = w;
  stateDirty_ = true;
}

void ImageSurface::SetPen(PenStyle s) {
  if (s == pen_) return;
  pen_ = s;
  stateDirty_ = true;
}

}  // namespace vexo
