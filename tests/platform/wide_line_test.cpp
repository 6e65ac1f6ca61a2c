// SPDX-License-Identifier: MIT
// The surface's wide lines against the pixel-by-pixel oracle: every pixel
// centre within half the pen of the segment, for segments of every
// direction, length, pen width and sub-pixel position, in both modes, on and
// off the surface; and for every wide piece of a whole drawing of curves.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/drawn_pixels.h"
#include "common/line_oracle.h"
#include "common/recording_surface.h"
#include "model/store.h"
#include "platform/image_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

struct Segment {
  float x0, y0, x1, y1;
};

// Ends on whole pixels, half pixels, the 1/64 grid and anywhere, near and
// across the surface's edges, every direction (every 16th exactly along an
// axis or a diagonal), lengths from nothing to beyond the surface; and ends
// far off it, up to the largest floats.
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
  const float lengths[] = {0, 0.3f, 1, 1.5f, 2, 3, 6, 11, 30, 120};
  for (int n = 0; n < 12000; ++n) {
    const float x = -12 + unit(rng) * static_cast<float>(width + 24);
    const float y = -12 + unit(rng) * static_cast<float>(height + 24);
    const float length = lengths[n % 10] * (0.5f + unit(rng));
    const float angle =
        n % 16 == 0 ? static_cast<float>(n / 16 % 8) * 0.785398163f : unit(rng) * 6.2831853f;
    const int kind = (n / 10) % 4;
    out.push_back({place(x, kind), place(y, kind), place(x + length * std::cos(angle), kind),
                   place(y + length * std::sin(angle), kind)});
  }
  const float far[] = {-3e38f, -1e9f, -5e6f, -70000, 70000, 5e6f, 1e9f, 3e38f};
  for (const float f : far) {
    out.push_back({f, 10, 30, 20});
    out.push_back({10, f, 20, 30});
    out.push_back({f, f, -f, -f});
    out.push_back({f, -f, -f, f * 0.5f});
    out.push_back({-f, 7.25f, f, 13.5f});
    out.push_back({f, 30.5f, f + 40, 31});
  }
  return out;
}

TEST(WideLine, CoversEveryPixelCentreWithinHalfThePen) {
  constexpr int kWidth = 61, kHeight = 47;
  const std::vector<Segment> segments = Segments(kWidth, kHeight);
  ImageSurface surface(kWidth, kHeight);
  const Rgb background = RgbOf(250, 240, 230), ink = RgbOf(20, 120, 200);
  surface.SetBackColor(background);
  surface.SetForeColor(ink);
  const uint32_t back = ToQColor(background).rgb();
  for (int width = 2; width <= 7; ++width)
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " invert " << invert);
      surface.SetPenWidth(width);
      surface.SetMode(invert ? DrawMode::Invert : DrawMode::Copy);
      const uint32_t drawnValue = invert ? back ^ 0x00FFFFFFu : ToQColor(ink).rgb();
      int inked = 0, differing = 0;
      for (const Segment& g : segments) {
        surface.Clear();
        surface.Line(g.x0, g.y0, g.x1, g.y1);
        bool wrongValue = false;
        const std::vector<oracle::Pixel> drawn =
            DrawnPixels(surface.Image(), back, drawnValue, wrongValue);
        const oracle::Strays s = oracle::Compare(
            oracle::WideLine(kWidth, kHeight, width, g.x0, g.y0, g.x1, g.y1), drawn);
        inked += !drawn.empty();
        if ((!s.None() || wrongValue) && ++differing <= 5)
          ADD_FAILURE() << "segment " << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1
                        << ": extra " << s.extra << " missing " << s.missing
                        << (wrongValue ? " wrong colour" : "");
      }
      EXPECT_GT(inked, static_cast<int>(segments.size()) / 2);
      EXPECT_EQ(differing, 0);
    }
}

// Curves of 31 nodes wandering over the page, as a full default store holds
// them, in every width.
std::unique_ptr<Store> Curves() {
  auto st = std::make_unique<Store>(255, 31);
  for (int o = 0; o <= st->MaxObject; ++o) {
    const float x0 = static_cast<float>(20 + (o * 37) % 600);
    const float y0 = static_cast<float>(20 + (o * 53) % 1000);
    for (int i = 0; i <= 30; ++i) {
      const float fi = static_cast<float>(i);
      st->NodeX(o, i) = x0 + 6.0f * fi + 20 * std::sin(0.7f * (fi + static_cast<float>(o)));
      st->NodeY(o, i) = y0 + 30 * std::cos(0.9f * fi + static_cast<float>(o));
    }
    st->Head(o, KindCode) = kCurve;
    st->Head(o, LastNode) = st->Head(o, LastPickNode) = st->Head(o, LastEditNode) = 30;
    st->Head(o, Width) = static_cast<int16_t>(o % 3);
  }
  st->ObjCount = static_cast<int16_t>(st->MaxObject + 1);
  return st;
}

// Every wide piece a redraw of the curves draws, drawn in turn onto one
// page: in copy mode each pixel is inked when some piece covers it; in invert
// mode the pieces overlap and cancel, so each pixel is inverted when an odd
// number of pieces cover it. Pixels at the pen's very edge of some piece,
// where rounding may go either way, are left out of the count.
TEST(WideLine, AWholeDrawingOfCurvesComesOutTheSame) {
  auto store = Curves();
  RecordingSurface recorder;
  RedrawAll(*store, Settings{}, recorder, GridState{});
  std::vector<RecordingSurface::Call> wide;
  for (const auto& c : recorder.calls)
    if (c.op == RecordingSurface::Op::Line && c.penWidth > 1) wide.push_back(c);
  ASSERT_GT(wide.size(), 5000u);
  const int w = recorder.Width(), h = recorder.Height();
  std::vector<int> covers(static_cast<std::size_t>(w) * h, 0);
  std::vector<bool> unsure(covers.size(), false);
  for (const auto& c : wide)
    for (const auto& cell : oracle::WideLine(w, h, c.penWidth, c.a, c.b, c.c, c.d).cells) {
      const std::size_t i = static_cast<std::size_t>(cell.y) * w + cell.x;
      if (cell.c == oracle::Cover::In)
        ++covers[i];
      else
        unsure[i] = true;
    }
  for (const bool invert : {false, true}) {
    SCOPED_TRACE(testing::Message() << "invert " << invert);
    ImageSurface surface(w, h);
    surface.SetMode(invert ? DrawMode::Invert : DrawMode::Copy);
    const uint32_t back = surface.Image().pixel(0, 0);
    for (const auto& c : wide) {
      surface.SetPenWidth(c.penWidth);
      surface.Line(c.a, c.b, c.c, c.d);
    }
    const QImage& image = surface.Image();
    int checked = 0, wrong = 0, inked = 0;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (unsure[i]) continue;
        const bool drawn = invert ? covers[i] % 2 == 1 : covers[i] > 0;
        const uint32_t expected = drawn ? (invert ? back ^ 0x00FFFFFFu : 0xFF000000u) : back;
        ++checked;
        inked += drawn;
        wrong += row[x] != expected;
      }
    }
    EXPECT_GT(inked, 10000);
    EXPECT_GT(checked, w * h * 9 / 10);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace vexo
