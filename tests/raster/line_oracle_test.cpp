// SPDX-License-Identifier: MIT
// The line drawers on a plain pixel buffer, without Qt, against the
// pixel-by-pixel oracle: segments of every direction, length and sub-pixel
// position, every dash pattern and pen width, both modes, on and off the
// canvas, through both one-pixel drawers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdint>
#include <random>
#include <vector>

#include "common/line_oracle.h"
#include "raster/raster.h"
#include "raster/raster_math.h"

namespace vexo::raster {
namespace {

constexpr uint32_t kBack = 0xFFFAF0E6u, kInk = 0xFF1478C8u;

struct Buffer {
  int width, height;
  std::vector<uint32_t> pixels;
  Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kBack) {}
  raster::Canvas View() {
    return {reinterpret_cast<unsigned char*>(pixels.data()), width * 4, width, height};
  }
  void Clear() { std::fill(pixels.begin(), pixels.end(), kBack); }
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Segment {
  float x0, y0, x1, y1;
};

// Ends on whole pixels, half pixels, the 1/64 grid and anywhere, every 16th
// exactly along an axis or a diagonal; slopes of small whole ratios, which
// land the minor coordinate on pixel boundaries; and ends far off the canvas.
std::vector<Segment> Segments(int count, int width, int height) {
  std::mt19937 rng(20270103);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Segment> out;
  auto place = [](float v, int kind) {
    return kind == 0   ? std::round(v)
           : kind == 1 ? std::round(v) + 0.5f
           : kind == 2 ? std::round(v * 64) / 64
                       : v;
  };
  const float lengths[] = {0, 0.6f, 1, 1.5f, 2, 3, 6, 11, 30, 90};
  for (int n = 0; n < count; ++n) {
    const float x = -12 + unit(rng) * static_cast<float>(width + 24);
    const float y = -12 + unit(rng) * static_cast<float>(height + 24);
    const float length = lengths[n % 10] * (0.5f + unit(rng));
    const float angle =
        n % 16 == 0 ? static_cast<float>(n / 16 % 8) * 0.785398163f : unit(rng) * 6.2831853f;
    const int kind = (n / 10) % 4;
    out.push_back({place(x, kind), place(y, kind), place(x + length * std::cos(angle), kind),
                   place(y + length * std::sin(angle), kind)});
  }
  for (int a = 1; a <= 6; ++a)
    for (int b = -6; b <= 6; ++b) {
      out.push_back({3, 20, 3.0f + 3 * a, 20.0f + 3 * b});
      out.push_back({30, 20, 30.0f + 3 * b, 20.0f - 3 * a});
    }
  for (const float f : {-3e38f, -1e9f, -70000.0f, 70000.0f, 1e9f, 3e38f}) {
    out.push_back({f, 10, 30, 20});
    out.push_back({10, f, 20, 30});
    out.push_back({f, f, -f, -f});
    out.push_back({-f, 7.25f, f, 13.5f});
  }
  return out;
}

template <typename Draw>
void Check(Buffer& buf, const std::vector<Segment>& segments, bool invert, Draw&& draw,
           const std::function<oracle::LineCover(const Segment&)>& expect) {
  const uint32_t drawnValue = invert ? kBack ^ 0x00FFFFFFu : kInk;
  int inked = 0, failing = 0;
  for (const Segment& g : segments) {
    buf.Clear();
    draw(g);
    const oracle::LineCover o = expect(g);
    bool wrongValue = false;
    std::vector<oracle::Pixel> drawn;
    for (int y = 0; y < buf.height; ++y)
      for (int x = 0; x < buf.width; ++x) {
        const uint32_t v = buf.At(x, y);
        if (v == kBack) continue;
        wrongValue = wrongValue || v != drawnValue;
        drawn.push_back({x, y});
      }
    const oracle::Strays s = oracle::Compare(o, drawn);
    inked += !drawn.empty();
    if ((!s.None() || wrongValue) && ++failing <= 5)
      ADD_FAILURE() << "segment " << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1
                    << ": extra " << s.extra << " missing " << s.missing << " doubled " << s.doubled
                    << (wrongValue ? " wrong colour" : "");
  }
  EXPECT_EQ(failing, 0);
  EXPECT_GT(inked, static_cast<int>(segments.size()) / 3);
}

TEST(RasterThinLine, EachSampledColumnHoldsThePixelNearestTheSegment) {
  Buffer buf(48, 40);
  const std::vector<Segment> segments = Segments(3000, buf.width, buf.height);
  for (const Dash dash : {Dash::Solid, Dash::Dotted, Dash::Dashed, Dash::DashDot})
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "dash " << static_cast<int>(dash) << " invert " << invert);
      const Pen pen{kInk, 1, dash, invert};
      auto expect = [&](const Segment& g) {
        return oracle::ThinLine(buf.width, buf.height, g.x0, g.y0, g.x1, g.y1,
                                static_cast<int>(dash));
      };
      Check(
          buf, segments, invert,
          [&](const Segment& g) { ThinLine(buf.View(), pen, g.x0, g.y0, g.x1, g.y1); }, expect);
      // The drawer for ends far away gives the same pixels near the canvas.
      Check(
          buf, segments, invert,
          [&](const Segment& g) { ThinLineFar(buf.View(), pen, g.x0, g.y0, g.x1, g.y1); }, expect);
    }
}

TEST(RasterWideLine, CoversEveryPixelCentreWithinHalfThePen) {
  Buffer buf(40, 32);
  const std::vector<Segment> segments = Segments(1500, buf.width, buf.height);
  for (int width = 2; width <= 7; ++width)
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " invert " << invert);
      const Pen pen{kInk, width, Dash::Solid, invert};
      Check(
          buf, segments, invert,
          [&](const Segment& g) { WideLine(buf.View(), pen, g.x0, g.y0, g.x1, g.y1); },
          [&](const Segment& g) {
            return oracle::WideLine(buf.width, buf.height, width, g.x0, g.y0, g.x1, g.y1);
          });
    }
}

}  // namespace
}  // namespace vexo::raster
