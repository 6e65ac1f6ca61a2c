// SPDX-License-Identifier: MIT
// The wide-line drawer against the row-by-row drawer it replaced, kept here
// as the reference: the same pixels, to the last one, for segments of every
// direction, length, pen width and sub-pixel position, in both modes, on and
// off the surface; and for every wide piece of a whole drawing of curves.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/recording_surface.h"
#include "model/store.h"
#include "platform/image_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

double RefFloor(double v) {
  if (!(std::fabs(v) < 0x1p52)) return v;
  const double t = static_cast<double>(static_cast<int64_t>(v));
  return t > v ? t - 1 : t;
}
double RefCeil(double v) { return -RefFloor(-v); }
double RefSnap(double v) { return RefFloor(v * 64 + 0.5) * (1.0 / 64); }
double RefWholePart(double v) { return std::fabs(v) < 0x1p30 ? RefFloor(v) : 0; }

// The reference: per row, the hull of the two round ends and of the band
// along the segment, each found with its own tests, and the pixels whose
// centres lie within it.
void ReferenceWideLine(QImage& image, int penWidth, double x0, double y0, double x1, double y1,
                       bool invert, uint32_t color) {
  x0 = RefSnap(x0), y0 = RefSnap(y0), x1 = RefSnap(x1), y1 = RefSnap(y1);
  const double ox = RefWholePart(x0), oy = RefWholePart(y0);
  x0 -= ox, x1 -= ox, y0 -= oy, y1 -= oy;
  const double r = penWidth / 2.0;
  if (penWidth % 2 == 0) {
    x0 += 0.5, y0 += 0.5, x1 += 0.5, y1 += 0.5;
  }
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double top = std::max(RefCeil(std::min(y0, y1) - r), -oy);
  const double bottom = std::min(RefFloor(std::max(y0, y1) + r), image.height() - 1 - oy);
  for (double y = top; y <= bottom; ++y) {
    double left = INFINITY, right = -INFINITY;
    const double h0 = r * r - (y - y0) * (y - y0);
    if (h0 >= 0) {
      left = std::min(left, x0 - std::sqrt(h0));
      right = std::max(right, x0 + std::sqrt(h0));
    }
    const double h1 = r * r - (y - y1) * (y - y1);
    if (h1 >= 0) {
      left = std::min(left, x1 - std::sqrt(h1));
      right = std::max(right, x1 + std::sqrt(h1));
    }
    if (length > 0) {
      const double ux = dx / length, uy = dy / length;
      // Across: (x - x0) * -uy + (y - y0) * ux; along: (x - x0) * ux + (y - y0) * uy.
      const double a0 = x0 * uy + (y - y0) * ux;
      double f0 = -INFINITY, t0 = INFINITY;
      bool in = true;
      if (-uy == 0) {
        in = a0 >= -r && a0 <= r;
      } else {
        const double p = (-r - a0) / -uy, q = (r - a0) / -uy;
        f0 = std::min(p, q);
        t0 = std::max(p, q);
      }
      const double a1 = -x0 * ux + (y - y0) * uy;
      double f1 = -INFINITY, t1 = INFINITY;
      if (ux == 0) {
        in = in && a1 >= 0 && a1 <= length;
      } else {
        const double p = (0 - a1) / ux, q = (length - a1) / ux;
        f1 = std::min(p, q);
        t1 = std::max(p, q);
      }
      const double f = std::max(f0, f1), t = std::min(t0, t1);
      if (in && f <= t) {
        left = std::min(left, f);
        right = std::max(right, t);
      }
    }
    if (!(left <= right)) continue;
    const double l = std::max(RefCeil(left) + ox, 0.0);
    const double rr = std::min(RefFloor(right) + ox, image.width() - 1.0);
    uint32_t* px = reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(y + oy)));
    for (double x = l; x <= rr; ++x) {
      uint32_t& p = px[static_cast<int>(x)];
      p = invert ? p ^ 0x00FFFFFFu : color;
    }
  }
}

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

TEST(WideLine, SamePixelsAsTheRowByRowDrawer) {
  constexpr int kWidth = 61, kHeight = 47;
  const std::vector<Segment> segments = Segments(kWidth, kHeight);
  ImageSurface surface(kWidth, kHeight);
  const Rgb background = RgbOf(250, 240, 230), ink = RgbOf(20, 120, 200);
  surface.SetBackColor(background);
  surface.SetForeColor(ink);
  QImage blank(kWidth, kHeight, QImage::Format_RGB32);
  blank.fill(ToQColor(background));
  for (int width = 2; width <= 7; ++width)
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " invert " << invert);
      surface.SetPenWidth(width);
      surface.SetMode(invert ? DrawMode::Invert : DrawMode::Copy);
      int inked = 0, differing = 0;
      for (const Segment& g : segments) {
        surface.Clear();
        surface.Line(g.x0, g.y0, g.x1, g.y1);
        QImage reference = blank.copy();
        ReferenceWideLine(reference, width, g.x0, g.y0, g.x1, g.y1, invert, ToQColor(ink).rgb());
        inked += reference != blank;
        if (surface.Image() != reference && ++differing <= 5)
          ADD_FAILURE() << "segment " << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1;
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

// Every wide piece a redraw of the curves draws, drawn in turn onto one page
// by the surface and by the reference: the same page, in both modes (in
// invert mode the pieces overlap and cancel, so each must touch each pixel
// exactly as the reference does).
TEST(WideLine, AWholeDrawingOfCurvesComesOutTheSame) {
  auto store = Curves();
  RecordingSurface recorder;
  RedrawAll(*store, Settings{}, recorder, GridState{});
  std::vector<RecordingSurface::Call> wide;
  for (const auto& c : recorder.calls)
    if (c.op == RecordingSurface::Op::Line && c.penWidth > 1) wide.push_back(c);
  ASSERT_GT(wide.size(), 5000u);
  for (const bool invert : {false, true}) {
    SCOPED_TRACE(testing::Message() << "invert " << invert);
    ImageSurface surface(recorder.Width(), recorder.Height());
    surface.SetMode(invert ? DrawMode::Invert : DrawMode::Copy);
    QImage reference = surface.Image().copy();
    const QImage blank = reference.copy();
    for (const auto& c : wide) {
      surface.SetPenWidth(c.penWidth);
      surface.Line(c.a, c.b, c.c, c.d);
      ReferenceWideLine(reference, c.penWidth, c.a, c.b, c.c, c.d, invert, 0xFF000000u);
    }
    EXPECT_NE(reference, blank);
    EXPECT_TRUE(surface.Image() == reference);
  }
}

}  // namespace
}  // namespace vexo
