// SPDX-License-Identifier: MIT
// The one-pixel line drawer against the floating-point drawer it replaced,
// kept here as the reference: the same pixels, to the last one, for segments
// of every direction, length and sub-pixel position, with every pen pattern,
// in both modes, on and off the surface.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/image_surface.h"

namespace vexo {
namespace {

double RefFloor(double v) {
  if (!(std::fabs(v) < 0x1p52)) return v;
  const double t = static_cast<double>(static_cast<int64_t>(v));
  return t > v ? t - 1 : t;
}
double RefSnap(double v) { return RefFloor(v * 64 + 0.5) * (1.0 / 64); }
double RefWholePart(double v) { return std::fabs(v) < 0x1p30 ? RefFloor(v) : 0; }

// The reference: pixel centres sampled along the major axis from the first
// end up to but not including the last, the minor coordinate in 32.32 fixed
// point from a floating start and slope, the dash pattern from the first end.
void ReferenceLine(QImage& image, double x0, double y0, double x1, double y1, PenStyle pen,
                   bool invert, uint32_t color) {
  x0 = RefSnap(x0), y0 = RefSnap(y0), x1 = RefSnap(x1), y1 = RefSnap(y1);
  const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
  const double oa = RefWholePart(steep ? y0 : x0), ob = RefWholePart(steep ? x0 : y0);
  const double a0 = (steep ? y0 : x0) - oa, a1 = (steep ? y1 : x1) - oa;
  const double b0 = (steep ? x0 : y0) - ob, b1 = (steep ? x1 : y1) - ob;
  const double first = RefFloor(a0 + 0.5), end = RefFloor(a1 + 0.5);
  if (first == end) return;
  const int majorCount = steep ? image.height() : image.width();
  const int minorCount = steep ? image.width() : image.height();
  const double dir = end > first ? 1 : -1;
  const double last = end - dir;
  const double lo = std::max(std::min(first, last), -oa);
  const double hi = std::min(std::max(first, last), majorCount - 1 - oa);
  if (lo > hi) return;
  const double slope = (b1 - b0) / (a1 - a0);
  static constexpr uint16_t kOn[] = {0, 0b001, 0b001111, 0b001001111};
  static constexpr int kPeriod[] = {0, 3, 6, 9};
  const int period = kPeriod[static_cast<int>(pen) & 3];
  const uint16_t on = kOn[static_cast<int>(pen) & 3];
  const int pLo = static_cast<int>(lo), pHi = static_cast<int>(hi);
  const int offA = static_cast<int>(oa), offB = static_cast<int>(ob);
  const int start = dir > 0 ? pLo : pHi;
  const int step = dir > 0 ? 1 : -1;
  const int count = pHi - pLo + 1;
  const double skipped = std::fabs(start - first);
  int phase = 0;
  if (period > 0 && skipped > 0)
    phase = skipped < 0x1p62 ? static_cast<int>(static_cast<int64_t>(skipped) % period)
                             : static_cast<int>(std::fmod(skipped, period));
  const double bStart = b0 + (start - a0) * slope + 0.5;
  const double bEnd = bStart + (count - 1) * step * slope;
  const bool fixed = std::fabs(bStart) < 0x1p28 && std::fabs(bEnd) < 0x1p28;
  int64_t bFix = fixed ? static_cast<int64_t>(RefFloor(bStart * 0x1p32)) : 0;
  const int64_t stepFix = fixed ? static_cast<int64_t>(RefFloor(step * slope * 0x1p32)) : 0;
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
      const double exact = RefFloor(b0 + (p - a0) * slope + 0.5) + ob;
      if (!(exact >= 0 && exact < minorCount)) continue;
      b = static_cast<int64_t>(exact);
    }
    if (b < 0 || b >= minorCount) continue;
    const int x = steep ? static_cast<int>(b) : p + offA;
    const int y = steep ? p + offA : static_cast<int>(b);
    uint32_t* px = reinterpret_cast<uint32_t*>(image.scanLine(y)) + x;
    *px = invert ? *px ^ 0x00FFFFFFu : color;
  }
}

struct Segment {
  float x0, y0, x1, y1;
};

// Ends on whole pixels, half pixels, the 1/64 grid and anywhere, near and across
// the surface's edges, with every direction and lengths from nothing to far
// beyond the surface; and ends far off it, up to the largest floats.
std::vector<Segment> Segments(int width, int height) {
  std::mt19937 rng(20261224);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Segment> out;
  auto place = [&](float v, int kind) {
    switch (kind) {
      case 0:
        return std::round(v);
      case 1:
        return std::round(v) + 0.5f;
      case 2:
        return std::round(v * 64) / 64;
      default:
        return v;
    }
  };
  const float lengths[] = {0.2f, 0.6f, 1, 1.5f, 2, 3, 6, 11, 30, 90, 400};
  for (int n = 0; n < 40000; ++n) {
    const float x = -20 + unit(rng) * static_cast<float>(width + 40);
    const float y = -20 + unit(rng) * static_cast<float>(height + 40);
    const float length = lengths[n % 11] * (0.5f + unit(rng));
    // Every 16th direction exactly along an axis or a diagonal.
    const float angle =
        n % 16 == 0 ? static_cast<float>(n / 16 % 8) * 0.785398163f : unit(rng) * 6.2831853f;
    const int kind = (n / 11) % 4;
    out.push_back({place(x, kind), place(y, kind), place(x + length * std::cos(angle), kind),
                   place(y + length * std::sin(angle), kind)});
  }
  // Slopes of small whole ratios from whole ends, where the minor coordinate
  // lands exactly on a pixel boundary.
  for (int a = 1; a <= 12; ++a)
    for (int b = -12; b <= 12; ++b)
      for (const float k : {1.0f, 2.0f, 3.0f}) {
        out.push_back({5, 30, 5 + k * a, 30 + k * b});
        out.push_back({40, 30, 40 + k * b, 30 - k * a});
      }
  const float far[] = {-3e38f, -1e9f, -5e6f, -70000, 70000, 5e6f, 1e9f, 3e38f};
  for (const float f : far) {
    out.push_back({f, 10, 30, 20});
    out.push_back({10, f, 20, 30});
    out.push_back({f, f, -f, -f});
    out.push_back({f, -f, -f, f * 0.5f});
    out.push_back({-f, 7.25f, f, 13.5f});
  }
  return out;
}

TEST(ThinLine, SamePixelsAsTheFloatingPointDrawer) {
  constexpr int kWidth = 97, kHeight = 71;
  const std::vector<Segment> segments = Segments(kWidth, kHeight);
  ImageSurface surface(kWidth, kHeight);
  const Rgb background = RgbOf(250, 240, 230), ink = RgbOf(20, 120, 200);
  surface.SetBackColor(background);
  surface.SetForeColor(ink);
  for (const PenStyle pen :
       {PenStyle::Solid, PenStyle::Dotted, PenStyle::Dashed, PenStyle::DashDot})
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pen " << static_cast<int>(pen) << " invert " << invert);
      surface.SetPen(pen);
      surface.SetMode(invert ? DrawMode::Invert : DrawMode::Copy);
      QImage blank(kWidth, kHeight, QImage::Format_RGB32);
      blank.fill(ToQColor(background));
      int inked = 0, differing = 0;
      for (const Segment& g : segments) {
        surface.Clear();
        surface.Line(g.x0, g.y0, g.x1, g.y1);
        QImage reference = blank.copy();
        ReferenceLine(reference, g.x0, g.y0, g.x1, g.y1, pen, invert, ToQColor(ink).rgb());
        inked += reference != blank;
        if (surface.Image() != reference && ++differing <= 5)
          ADD_FAILURE() << "segment " << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1;
      }
      EXPECT_GT(inked, static_cast<int>(segments.size()) / 3);
      EXPECT_EQ(differing, 0);
    }
}

// The drawers keep the image's pixel pointer between shapes: a copy taken of
// the image (as a window takes one to show it) must not change with later
// drawing, whichever drawer comes next.
TEST(ThinLine, AKeptCopyOfTheImageStaysAsItWas) {
  ImageSurface surface(60, 40);
  surface.Line(2, 3, 50, 30);
  const QImage kept = surface.Image();
  const QImage before = kept.copy();
  surface.Line(5, 35, 55, 2);
  surface.SetPenWidth(3);
  surface.Line(10, 10, 40, 12);
  surface.SetPenWidth(1);
  surface.Circle(30, 20, 9);
  surface.PixelColor(1, 1, RgbOf(255, 0, 0));
  EXPECT_EQ(kept, before);
  EXPECT_NE(surface.Image(), before);
}

}  // namespace
}  // namespace vexo
