// SPDX-License-Identifier: MIT
#include "platform/view_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/gallery_page.h"
#include "platform/fonts.h"
#include "render/render.h"

namespace vexo {
namespace {

constexpr Rgb kBack = RgbOf(255, 255, 255);

// A background with every pixel different, so an inversion that misses or
// doubles a pixel cannot hide.
void Noise(ImageSurface& s) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      s.PixelColor(static_cast<float>(x), static_cast<float>(y),
                   RgbOf((x * 7 + y * 3) & 0xFF, (x * 13) & 0xFF, (y * 11 + x) & 0xFF));
}

// Device pixels that are not the background.
std::set<std::pair<int, int>> Ink(const QImage& img) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (FromQRgb(img.pixel(x, y)) != kBack) out.insert({x, y});
  return out;
}

TEST(ViewSurfaceTest, AtOnePixelPerUnitTheGalleryIsThePlainSurfacesPixelForPixel) {
  Store store(255, 31);
  Settings s;
  s.JapaneseFontsOK = ProbeJapaneseFont();
  testing::BuildGalleryPage(store, s);
  ImageSurface plain(testing::kGalleryWidth, testing::kGalleryHeight);
  ViewSurface view(testing::kGalleryWidth, testing::kGalleryHeight);
  testing::PaintGalleryPage(store, s, plain);
  testing::PaintGalleryPage(store, s, view);
  EXPECT_TRUE(plain.Image() == view.Image());
  EXPECT_EQ(view.Width(), testing::kGalleryWidth);
}

// At k pixels per unit a one-unit line covers the k rows (or columns) of its
// units' blocks, and a wider one k times its width.
TEST(ViewSurfaceTest, ABlockZoomDrawsLinesOfWholeBlocks) {
  for (int k : {2, 3, 4, 8}) {
    for (int width : {1, 2, 3}) {
      ViewSurface v(60 * k, 40 * k);
      v.SetPixelsPerUnit(k);
      v.SetBackColor(kBack);
      v.Clear();
      v.SetPenWidth(width);
      v.Line(10, 20, 40, 20);
      std::set<int> rows;
      for (const auto& p : Ink(v.Image())) {
        if (p.first == 25 * k) rows.insert(p.second);
      }
      // The blocks of the rows the line covers at 100 %.
      std::set<int> blocks;
      for (int u = 20 - (width - 1) / 2; u <= 20 + width / 2; ++u)
        for (int i = 0; i < k; ++i) blocks.insert(u * k + i);
      EXPECT_EQ(rows, blocks) << k << " " << width;
    }
  }
}

TEST(ViewSurfaceTest, ABlockZoomDrawsCurvesAtItsOwnResolutionAndDotsAsBlocks) {
  ViewSurface v(200, 200);
  v.SetPixelsPerUnit(2);
  v.SetBackColor(kBack);
  v.Clear();
  v.Circle(50, 50, 30);
  // Not the plain raster doubled: some aligned 2 x 2 block on the circle is mixed.
  const QImage& img = v.Image();
  bool mixed = false;
  for (int y = 0; y + 1 < img.height() && !mixed; y += 2)
    for (int x = 0; x + 1 < img.width() && !mixed; x += 2) {
      const QRgb a = img.pixel(x, y);
      mixed = img.pixel(x + 1, y) != a || img.pixel(x, y + 1) != a || img.pixel(x + 1, y + 1) != a;
    }
  EXPECT_TRUE(mixed);

  ViewSurface dot(40, 40);
  dot.SetPixelsPerUnit(4);
  dot.SetBackColor(kBack);
  dot.Clear();
  dot.Pixel(3, 5);
  std::set<std::pair<int, int>> block;
  for (int y = 20; y < 24; ++y)
    for (int x = 12; x < 16; ++x) block.insert({x, y});
  EXPECT_EQ(Ink(dot.Image()), block);
}

// The dash patterns keep their steps per unit: dotted one unit on, two off.
TEST(ViewSurfaceTest, ABlockZoomKeepsTheDashPatternInUnits) {
  struct Case {
    PenStyle pen;
    std::string onUnits;  // '#' drawn, '.' not, from unit 0
  };
  const Case cases[] = {{PenStyle::Dotted, "#..#..#..#.."},
                        {PenStyle::Dashed, "####..####.."},
                        {PenStyle::DashDot, "####..#..####"}};
  for (const Case& c : cases) {
    ViewSurface v(64 * 4, 8 * 4);
    v.SetPixelsPerUnit(4);
    v.SetBackColor(kBack);
    v.Clear();
    v.SetPen(c.pen);
    v.Line(0, 4, 60, 4);
    std::string seen;
    for (size_t u = 0; u < c.onUnits.size(); ++u) {
      // The middle of the unit's block.
      const Rgb at = FromQRgb(v.Image().pixel(static_cast<int>(u) * 4 + 2, 4 * 4 + 2));
      seen += at == kBack ? '.' : '#';
    }
    EXPECT_EQ(seen, c.onUnits) << static_cast<int>(c.pen);
  }
}

// Rubber bands and markers depend on it: every shape drawn twice in invert
// mode leaves the picture as it was, at every zoom, hostile numbers included.
TEST(ViewSurfaceTest, EveryShapeDrawnTwiceInInvertModeRestoresThePicture) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<std::string, std::function<void(Surface&)>>> shapes = {
      {"line", [](Surface& s) { s.Line(3, 4, 70, 45); }},
      {"line wide",
       [](Surface& s) {
         s.SetPenWidth(3);
         s.Line(3, 40, 70, 5);
         s.SetPenWidth(1);
       }},
      {"polyline",
       [](Surface& s) {
         s.Line(5, 5, 40, 12);
         s.Line(40, 12, 20, 50);
       }},
      {"dotted",
       [](Surface& s) {
         s.SetPen(PenStyle::Dotted);
         s.Line(2, 50, 75, 3);
         s.SetPen(PenStyle::Solid);
       }},
      {"dash-dot box",
       [](Surface& s) {
         s.SetPen(PenStyle::DashDot);
         s.Box(10, 10, 60, 40);
         s.SetPen(PenStyle::Solid);
       }},
      {"box", [](Surface& s) { s.Box(10, 10, 60, 40); }},
      {"box flat", [](Surface& s) { s.Box(10, 30, 60, 30); }},
      {"circle", [](Surface& s) { s.Circle(40, 30, 20); }},
      {"ellipse", [](Surface& s) { s.Ellipse(40, 30, 25, 0.5f); }},
      {"arc dashed",
       [](Surface& s) {
         s.SetPen(PenStyle::Dashed);
         s.Arc(40, 30, 20, 0.5f, 4.0f);
         s.SetPen(PenStyle::Solid);
       }},
      {"dots",
       [](Surface& s) {
         s.Pixel(7, 7);
         s.Pixel(79, 59);
       }},
      {"text",
       [](Surface& s) {
         s.SetPrintPosition(5, 5);
         s.Print(u"Zoom 1 mm");
       }},
      {"far",
       [](Surface& s) {
         s.SetPen(PenStyle::Dotted);
         s.Line(-1e9f, -1e9f, 1e9f, 1e9f);
         s.SetPen(PenStyle::Solid);
         s.Circle(80, 1e7f + 50, 1e7f);
       }},
      {"nan",
       [nan](Surface& s) {
         s.SetPen(PenStyle::Dashed);
         s.Line(nan, 5, 30, 1);
         s.SetPen(PenStyle::Solid);
         s.Pixel(nan, 2);
       }},
  };
  for (double ppu : {0.5, 2.0, 3.0, 4.0}) {
    for (const auto& [name, draw] : shapes) {
      const int w = static_cast<int>(80 * ppu), h = static_cast<int>(60 * ppu);
      ViewSurface v(w, h);
      v.SetPixelsPerUnit(ppu);
      Noise(v.Device());
      const QImage before = v.Image().copy();
      v.SetMode(DrawMode::Invert);
      draw(v);
      if (name != "nan" && name != "far") {
        EXPECT_FALSE(v.Image() == before) << name << " at " << ppu << " drew nothing";
      }
      draw(v);
      EXPECT_TRUE(v.Image() == before) << name << " at " << ppu;
    }
  }
}

TEST(ViewSurfaceTest, UnitsAcrossFollowThePixelsPerUnit) {
  ViewSurface v(375, 310);
  v.SetPixelsPerUnit(4);
  EXPECT_EQ(v.Width(), 94);  // the last unit partly shown
  EXPECT_EQ(v.Height(), 78);
  v.SetPenWidth(2);
  EXPECT_EQ(v.PenWidth(), 2);
  EXPECT_EQ(v.Device().PenWidth(), 8);
  v.SetPixelsPerUnit(0.5);
  EXPECT_EQ(v.Width(), 750);
  EXPECT_EQ(v.Device().PenWidth(), 1);
}

}  // namespace
}  // namespace vexo
