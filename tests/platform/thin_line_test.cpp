// SPDX-License-Identifier: MIT
// The surface's one-pixel lines against the pixel-by-pixel oracle: in each
// column it samples, the pixel nearest the segment, for segments of every
// direction, length and sub-pixel position, with every pen pattern, in both
// modes, on and off the surface.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/drawn_pixels.h"
#include "common/line_oracle.h"
#include "platform/image_surface.h"

namespace vexo {
namespace {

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

TEST(ThinLine, EachSampledColumnHoldsThePixelNearestTheSegment) {
  constexpr int kWidth = 97, kHeight = 71;
  const std::vector<Segment> segments = Segments(kWidth, kHeight);
  ImageSurface surface(kWidth, kHeight);
  const Rgb background = RgbOf(250, 240, 230), ink = RgbOf(20, 120, 200);
  surface.SetBackColor(background);
  surface.SetForeColor(ink);
  const uint32_t back = ToQColor(background).rgb();
  for (const PenStyle pen :
       {PenStyle::Solid, PenStyle::Dotted, PenStyle::Dashed, PenStyle::DashDot})
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pen " << static_cast<int>(pen) << " invert " << invert);
      surface.SetPen(pen);
      surface.SetMode(invert ? DrawMode::Invert : DrawMode::Copy);
      const uint32_t drawnValue = invert ? back ^ 0x00FFFFFFu : ToQColor(ink).rgb();
      int inked = 0, differing = 0;
      for (const Segment& g : segments) {
        surface.Clear();
        surface.Line(g.x0, g.y0, g.x1, g.y1);
        const QImage& image = surface.Image();
        const oracle::LineCover o =
            oracle::ThinLine(kWidth, kHeight, g.x0, g.y0, g.x1, g.y1, static_cast<int>(pen));
        bool wrongValue = false;
        const std::vector<oracle::Pixel> drawn = DrawnPixels(image, back, drawnValue, wrongValue);
        const oracle::Strays s = oracle::Compare(o, drawn);
        inked += !drawn.empty();
        if ((!s.None() || wrongValue) && ++differing <= 5)
          ADD_FAILURE() << "segment " << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1
                        << ": extra " << s.extra << " missing " << s.missing << " doubled "
                        << s.doubled << (wrongValue ? " wrong colour" : "");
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
