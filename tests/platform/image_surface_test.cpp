// SPDX-License-Identifier: MIT
#include "platform/image_surface.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/large_drawing.h"
#include "common/store_builder.h"
#include "platform/fonts.h"
#include "render/measure.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

using testing::AddLine;
using testing::Pt;

// A background with every pixel different, so an inversion that misses or
// doubles a pixel cannot hide.
void Noise(ImageSurface& s) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      s.PixelColor(static_cast<float>(x), static_cast<float>(y),
                   RgbOf((x * 7 + y * 3) & 0xFF, (x * 13) & 0xFF, (y * 11 + x) & 0xFF));
}

std::set<std::pair<int, int>> Ink(const ImageSurface& s, int x0, int y0, int x1, int y1) {
  std::set<std::pair<int, int>> out;
  const QImage& img = s.Image();
  for (int y = std::max(0, y0); y <= std::min(s.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(s.Width() - 1, x1); ++x)
      if (FromQRgb(img.pixel(x, y)) != s.BackColor()) out.insert({x, y});
  return out;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Every primitive, including ones far off the surface and degenerate ones.
const std::vector<std::pair<std::string, std::function<void(Surface&)>>>& Shapes() {
  static const std::vector<std::pair<std::string, std::function<void(Surface&)>>> shapes = {
      {"line", [](Surface& s) { s.Line(3, 4, 150, 90); }},
      {"line steep", [](Surface& s) { s.Line(20, 110, 25, 2); }},
      {"line point", [](Surface& s) { s.Line(40, 40, 40, 40); }},
      {"line far", [](Surface& s) { s.Line(-1e9f, -1e9f, 1e9f, 1e9f); }},
      {"line far off", [](Surface& s) { s.Line(-1e30f, 5, -1e29f, 90); }},
      {"line nan", [](Surface& s) { s.Line(kNaN, 5, 30, kInf); }},
      // Consecutive segments as a zigzag draws them: a shared end pixel inverted
      // twice would vanish. Shallow, steep, backwards and fractional ends.
      {"polyline",
       [](Surface& s) {
         const float p[][2] = {{5, 5},       {70, 22},  {76.5f, 90.25f},
                               {20.75f, 70}, {25, 112}, {150, 100}};
         for (int i = 1; i < 6; ++i) s.Line(p[i - 1][0], p[i - 1][1], p[i][0], p[i][1]);
       }},
      {"box", [](Surface& s) { s.Box(10, 10, 90, 60); }},
      {"box reversed", [](Surface& s) { s.Box(90, 60, 10, 10); }},
      {"box flat", [](Surface& s) { s.Box(10, 70, 90, 70); }},
      {"box thin", [](Surface& s) { s.Box(120, 100, 120, 20); }},
      {"box huge", [](Surface& s) { s.Box(-1e8f, 30, 1e8f, 1e8f); }},
      {"circle", [](Surface& s) { s.Circle(60, 60, 30); }},
      {"circle zero", [](Surface& s) { s.Circle(60, 60, 0); }},
      {"circle huge", [](Surface& s) { s.Circle(80, 1e7f + 50, 1e7f); }},
      {"circle far", [](Surface& s) { s.Circle(1e20f, 1e20f, 10); }},
      {"circle enormous", [](Surface& s) { s.Circle(80, 1e9f + 50, 1e9f); }},
      {"ellipse enormous thin", [](Surface& s) { s.Ellipse(1e9f, 50, 1e9f, 1e-8f); }},
      {"arc", [](Surface& s) { s.Arc(60, 60, 40, 1.0f, 5.5f); }},
      {"arc through 0", [](Surface& s) { s.Arc(60, 60, 40, 5.5f, 1.0f); }},
      {"arc huge", [](Surface& s) { s.Arc(60, 2e6f, 2e6f, 1.0f, 2.0f); }},
      {"arc enormous", [](Surface& s) { s.Arc(60, 1e9f + 60, 1e9f, 1.5f, 1.7f); }},
      {"ellipse flat", [](Surface& s) { s.Ellipse(70, 50, 50, 0.4f); }},
      {"ellipse tall", [](Surface& s) { s.Ellipse(70, 50, 45, 2.5f); }},
      {"ellipse zero aspect", [](Surface& s) { s.Ellipse(70, 50, 45, 0); }},
      {"pixel", [](Surface& s) { s.Pixel(33, 44); }},
      {"pixel off", [](Surface& s) { s.Pixel(-3, 1e9f); }},
      {"markers", [](Surface& s) { MarkNode(s, 50, 50, true); }},
      {"text",
       [](Surface& s) {
         s.SetFont("ＭＳ 明朝", 11, true, false);
         s.SetPrintPosition(5, 70);
         s.Print(u"Ag\u65e5\u672c");
         s.NewLine();
         s.Print(u"x");
       }},
  };
  return shapes;
}

class ImageSurfaceTest : public ::testing::Test {
 protected:
  Store store{255, 31};
  Settings s;
};

TEST_F(ImageSurfaceTest, EveryShapeTwiceInInvertRestoresTheImage) {
  ImageSurface surface(160, 120);
  Noise(surface);
  const QImage before = surface.Image().copy();
  surface.SetMode(DrawMode::Invert);
  for (const auto& [name, draw] : Shapes()) {
    for (int width : {1, 2, 3, 6}) {
      for (PenStyle pen :
           {PenStyle::Solid, PenStyle::Dotted, PenStyle::Dashed, PenStyle::DashDot}) {
        SCOPED_TRACE(::testing::Message()
                     << name << " width " << width << " pen " << static_cast<int>(pen));
        surface.SetPenWidth(width);
        surface.SetPen(pen);
        draw(surface);
        draw(surface);
        ASSERT_TRUE(surface.Image() == before);
      }
    }
  }
}

// One inverted drawing marks exactly the pixels a copy-mode pen paints: none
// missed and none inverted twice (a doubled corner or side would vanish), and
// it shows whatever the pen colour.
TEST_F(ImageSurfaceTest, InvertedShapesShowExactlyThePenPixels) {
  for (const auto& [name, draw] : Shapes()) {
    if (name.find("far") != std::string::npos || name.find("nan") != std::string::npos ||
        name.find("off") != std::string::npos || name.find("zero") != std::string::npos ||
        name.find("point") != std::string::npos)
      continue;
    for (int width : {1, 3}) {
      // Wide rings overlap, and so do the round ends of wide segments.
      if ((name == "markers" || name == "polyline") && width > 1) continue;
      SCOPED_TRACE(::testing::Message() << name << " width " << width);
      ImageSurface painted(160, 120), inverted(160, 120);
      painted.SetPenWidth(width);
      inverted.SetPenWidth(width);
      inverted.SetForeColor(inverted.BackColor());  // a copy would be invisible
      inverted.SetMode(DrawMode::Invert);
      draw(painted);
      draw(inverted);
      const auto ink = Ink(inverted, 0, 0, 159, 119);
      EXPECT_FALSE(ink.empty());
      EXPECT_EQ(ink, Ink(painted, 0, 0, 159, 119));
    }
  }
}

// Every kind through DrawObject in trace mode, with every width and style.
TEST_F(ImageSurfaceTest, EveryObjectTracedTwiceRestoresTheImage) {
  ImageSurface surface(300, 240);
  Noise(surface);
  const QImage before = surface.Image().copy();
  for (int width : {0, 1, 2}) {
    for (int style : {0, 1, 2, 3}) {
      store.ObjCount = 0;
      AddLine(store, kZigzag, {{10, 10}, {120, 40}, {60, 100}, {-500, 9000}}, width, style);
      AddLine(store, kPolygon, {{150, 10}, {280, 30}, {200, 90}, {150, 10}}, width, style);
      AddLine(store, kCurve, {{10, 120}, {60, 200}, {110, 130}, {160, 230}, {210, 125}}, width,
              style);
      AddLine(store, kClosedCurve, {{220, 120}, {290, 160}, {230, 230}, {200, 170}, {220, 120}},
              width, style);
      testing::AddCircle(store, {150, 150}, 40, width);
      testing::AddArc(store, {150, 150}, 60, 5.5f, 1.0f, width);
      AddLine(store, kEllipse, {{100, 100}, {100, 60}, {40, 1.8f}}, width);
      AddLine(store, kBox, {{20, 20}, {140, 110}}, width, style);
      AddLine(store, kFilledBox, {{30, 150}, {90, 210}}, width, 0, 1 + width);
      testing::AddString(store, {160, 100}, u"x^2_i@ \\^ \u3042", 12, style);
      AddLine(store, kArrowHead, {{112, 32}, {120, 40}, {110, 38}}, width, 0, 1);
      surface.SetMode(DrawMode::Invert);
      for (int o = 0; o < store.ObjCount; ++o) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << store.KindOf(o) << " width " << width << " style " << style);
        DrawObject(store, s, surface, o, DrawPass::Trace);
        DrawObject(store, s, surface, o, DrawPass::Trace);
        ASSERT_TRUE(surface.Image() == before);
      }
      // Markers and the grid as the editing commands use them.
      for (int level : {0, 1, 2}) {
        MarkAllNodes(store, surface, level);
        MarkAllNodes(store, surface, level);
      }
      GridState grid;
      for (int pitch : {2, 5, 10}) {
        grid.GridPitch = pitch;
        ToggleGrid(surface, grid);
        ToggleGrid(surface, grid);
      }
      ASSERT_TRUE(surface.Image() == before);
    }
  }
}

// A node of several objects (a rotated copy's pivot, a polygon's closing
// node) shows one mark, a grouped one when any of them is grouped; a second
// marking takes every mark away.
TEST_F(ImageSurfaceTest, ASharedNodeShowsOneMarkThatGoesExactly) {
  struct Case {
    const char* what;
    int groupA, groupB;  // B's -1: no second object
    bool closed;         // A is a polygon: its last node is its first
  };
  for (const Case& c : {Case{"two lines", 0, 0, false}, Case{"one of them grouped", 3, 0, false},
                        Case{"both grouped", 3, 3, false}, Case{"in two groups", 2, 5, false},
                        Case{"a polygon's closing node", 0, -1, true},
                        Case{"a grouped polygon and a line", 4, 0, true}}) {
    SCOPED_TRACE(c.what);
    store.ObjCount = 0;
    if (c.closed) {
      AddLine(store, kPolygon + 100 * c.groupA, {{50, 50}, {10, 10}, {10, 80}, {50, 50}});
    } else {
      AddLine(store, kZigzag + 100 * c.groupA, {{10, 10}, {50, 50}});
    }
    if (c.groupB >= 0) AddLine(store, kZigzag + 100 * c.groupB, {{50, 50}, {90, 20}});
    for (int level : {0, 1, 2}) {
      ImageSurface marked(100, 100), expected(100, 100);
      marked.SetMode(DrawMode::Invert);
      expected.SetMode(DrawMode::Invert);
      MarkAllNodes(store, marked, level);
      MarkNode(expected, 10, 10, c.groupA > 0);
      MarkNode(expected, 50, 50, c.groupA > 0 || c.groupB > 0);
      if (c.closed) MarkNode(expected, 10, 80, c.groupA > 0);
      if (c.groupB >= 0) MarkNode(expected, 90, 20, c.groupB > 0);
      EXPECT_EQ(Ink(marked, 0, 0, 99, 99), Ink(expected, 0, 0, 99, 99)) << "level " << level;
      MarkAllNodes(store, marked, level);
      EXPECT_TRUE(Ink(marked, 0, 0, 99, 99).empty()) << "level " << level;
    }
  }
}

// A view scrolled by whole pixels shows the same pixels moved: shapes with
// fractional nodes must not round differently at another offset.
TEST_F(ImageSurfaceTest, ScrolledByWholePixelsShowsTheSamePixelsMoved) {
  Store many(299, 31);
  large::Fill(many, s, 300);
  const int dx = 37, dy = 23;
  ImageSurface here(600, 600), moved(600, 600);
  RedrawAll(many, s, here, GridState{});
  many.ScrollX = -static_cast<float>(dx);
  many.ScrollY = -static_cast<float>(dy);
  RedrawAll(many, s, moved, GridState{});
  const QImage& a = here.Image();
  const QImage& b = moved.Image();
  int differ = 0, ink = 0;
  for (int y = 0; y + dy < 600; ++y) {
    for (int x = 0; x + dx < 600; ++x) {
      ink += a.pixel(x, y) != a.pixel(0, 0);
      differ += a.pixel(x, y) != b.pixel(x + dx, y + dy);
    }
  }
  EXPECT_GT(ink, 10000);
  EXPECT_EQ(differ, 0);
}

// A one-pixel patterned pen shows its pattern on lines and on box sides:
// the share of inked pixels along a long run is the pattern's.
TEST_F(ImageSurfaceTest, PatternedPensLeaveTheirGaps) {
  struct Case {
    PenStyle pen;
    int on, period;
  } cases[] = {{PenStyle::Solid, 1, 1},
               {PenStyle::Dotted, 1, 3},
               {PenStyle::Dashed, 4, 6},
               {PenStyle::DashDot, 5, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pen));
    ImageSurface surface(400, 200);
    surface.SetPen(c.pen);
    surface.Line(10, 20, 370, 20);
    surface.Box(10, 50, 370, 150);
    const double expected = 360.0 * c.on / c.period;
    EXPECT_NEAR(static_cast<double>(Ink(surface, 0, 20, 399, 20).size()), expected, 5);
    EXPECT_NEAR(static_cast<double>(Ink(surface, 0, 50, 399, 50).size()), expected, 5);
    EXPECT_NEAR(static_cast<double>(Ink(surface, 370, 51, 370, 149).size()), 99.0 * c.on / c.period,
                5);
  }
}

TEST_F(ImageSurfaceTest, DotFillPixels) {
  ImageSurface surface(300, 300);
  const int o = AddLine(store, kFilledBox, {{100, 200}, {120, 213}}, 0, 0, 2);
  DrawObject(store, s, surface, o, DrawPass::Final);
  std::set<std::pair<int, int>> expected;
  for (int dx : {2, 6, 10, 14, 18})
    for (int dy : {2, 6, 10}) expected.insert({100 + dx, 200 + dy});
  EXPECT_EQ(Ink(surface, 101, 201, 119, 212), expected);
  // The outline is on both corners.
  EXPECT_EQ(surface.PixelAt(100, 200), RgbOf(0, 0, 0));
  EXPECT_EQ(surface.PixelAt(120, 213), RgbOf(0, 0, 0));
  EXPECT_EQ(surface.PixelAt(121, 213), surface.BackColor());
}

TEST_F(ImageSurfaceTest, ThickDashedLineIsThreeParallelDashedCopies) {
  ImageSurface surface(240, 100);
  const int flat = AddLine(store, kZigzag, {{10, 50}, {200, 52}}, 2, 2);
  DrawObject(store, s, surface, flat, DrawPass::Final);
  // Nothing above or below the three copies.
  EXPECT_TRUE(Ink(surface, 0, 0, 239, 47).empty());
  EXPECT_TRUE(Ink(surface, 0, 54, 239, 99).empty());
  // Each column holds a vertical run of three pixels or nothing: the copies
  // are the same dashed line shifted by one row.
  int onColumns = 0, offColumns = 0;
  for (int x = 12; x < 198; ++x) {
    int n = 0;
    for (int y = 47; y <= 54; ++y) n += surface.PixelAt(x, y) != surface.BackColor();
    if (n == 3) ++onColumns;
    if (n == 0) ++offColumns;
    EXPECT_TRUE(n == 0 || n == 3) << x;
  }
  EXPECT_GT(onColumns, 80);  // dashes 4 on, 2 off
  EXPECT_GT(offColumns, 40);

  // Width class 1: two copies, the main line and the one above it.
  ImageSurface one(240, 100);
  store.ObjCount = 0;
  DrawObject(store, s, one, AddLine(store, kZigzag, {{10, 50}, {200, 50}}, 1, 2), DrawPass::Final);
  EXPECT_EQ(Ink(one, 0, 0, 239, 99).size(), 2 * Ink(one, 0, 50, 239, 50).size());
  EXPECT_TRUE(Ink(one, 0, 51, 239, 51).empty());

  // A solid thick line is one wide pen: a 3-pixel band with no gaps. A
  // patterned pen wider than 1 pixel draws solid.
  ImageSurface solid(240, 100);
  store.ObjCount = 0;
  DrawObject(store, s, solid, AddLine(store, kZigzag, {{10, 50}, {200, 50}}, 2, 0),
             DrawPass::Final);
  solid.SetPenWidth(3);
  solid.SetPen(PenStyle::Dashed);
  solid.Line(10, 80, 200, 80);
  for (int x = 12; x < 198; ++x) {
    for (int y = 49; y <= 51; ++y) ASSERT_NE(solid.PixelAt(x, y), solid.BackColor());
    for (int y = 79; y <= 81; ++y) ASSERT_NE(solid.PixelAt(x, y), solid.BackColor());
  }
}

TEST_F(ImageSurfaceTest, ArcReachesItsQuarterPointExtents) {
  ImageSurface surface(200, 200);
  testing::ResetBounds(store);
  const int o = testing::AddArc(store, {100, 100}, 40, 1.0f, 5.5f);
  DrawObject(store, s, surface, o, DrawPass::Final);
  ExtendBounds(store, ObjectExtents(store, s, o));
  // The painted pixels span the extents, give or take the rasteriser's rounding.
  const auto ink = Ink(surface, 0, 0, 199, 199);
  int minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (auto [x, y] : ink) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  EXPECT_NEAR(minX, store.BoxMinX, 1.5);  // the point at pi
  EXPECT_NEAR(minY, store.BoxMinY, 1.5);  // pi / 2
  EXPECT_NEAR(maxY, store.BoxMaxY, 1.5);  // 3 pi / 2
  EXPECT_NEAR(maxX, store.BoxMaxX, 1.5);  // the end node at 1.0 rad
  for (auto [qx, qy] : {std::pair{100, 60}, std::pair{60, 100}, std::pair{100, 140}}) {
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) near |= ink.count({qx + dx, qy + dy}) > 0;
    EXPECT_TRUE(near) << qx << "," << qy;
  }
  // Nothing near angle 0, which the arc does not pass.
  EXPECT_TRUE(Ink(surface, 135, 90, 145, 110).empty());
}

TEST_F(ImageSurfaceTest, StringInkInsideItsBoxAndOutlineOnIt) {
  ImageSurface surface(200, 100);
  testing::ResetBounds(store);
  const int o = testing::AddString(store, {20, 30}, u"Vexo MMM", 12, 0);
  DrawObject(store, s, surface, o, DrawPass::Final);
  ExtendBounds(store, ObjectExtents(store, s, o));
  const auto ink = Ink(surface, 0, 0, 199, 99);
  ASSERT_FALSE(ink.empty());
  for (auto [x, y] : ink) {
    EXPECT_GE(x, store.BoxMinX);
    EXPECT_LE(x, store.BoxMaxX);
    EXPECT_GE(y, store.BoxMinY);
  }
  const int w = static_cast<int>(store.BoxMaxX - store.BoxMinX);
  const int h = static_cast<int>(store.BoxMaxY - store.BoxMinY);
  EXPECT_EQ(h, 11);  // Int(0.68333 * 12 * 0.3515 / 0.25)

  ImageSurface outline(200, 100);
  outline.SetMode(DrawMode::Invert);
  DrawObject(store, s, outline, o, DrawPass::Trace);
  const auto box = Ink(outline, 0, 0, 199, 99);
  std::set<std::pair<int, int>> expected;
  for (int x = 20; x <= 20 + w; ++x) expected.insert({x, 30}), expected.insert({x, 30 + h});
  for (int y = 30; y <= 30 + h; ++y) expected.insert({20, y}), expected.insert({20 + w, y});
  EXPECT_EQ(box, expected);
}

TEST_F(ImageSurfaceTest, JapaneseTextIsDrawn) {
  ImageSurface surface(200, 60);
  s.JapaneseFontsOK = ProbeJapaneseFont();
  const int o = testing::AddString(store, {10, 10}, u"\u65e5\u672c\u8a9e", 12, 0);
  DrawObject(store, s, surface, o, DrawPass::Final);
  EXPECT_GT(Ink(surface, 0, 0, 199, 59).size(), 60u);
  if (!s.JapaneseFontsOK) GTEST_SKIP() << "no Japanese font installed (fonts-ipafont-mincho)";
  EXPECT_EQ(surface.Font().family(), FontFamilyFor("ＭＳ 明朝"));
}

// Printed text keeps the pixels the painter itself draws, in both modes, at
// fractions of a pixel, cut at the edges, and when the same string comes
// again elsewhere (the surface keeps what it drew once).
TEST(ImageSurfaceText, PrintedTextIsWhatThePainterDraws) {
  struct Case {
    const char* font;
    float points;
    bool bold, italic;
    std::u16string text;
    DrawMode mode;
  };
  const Case cases[] = {
      {"MS Sans Serif", 8, false, false, u"Ag", DrawMode::Copy},
      {"MS Sans Serif", 10, true, true, u"W", DrawMode::Invert},
      {"MS Sans Serif", 40, false, true, u"fj", DrawMode::Copy},
      {"ＭＳ 明朝", 11, false, false, u"\u65e5", DrawMode::Invert},
      {"ＭＳ ゴシック", 9, true, false, u"\u8a9e", DrawMode::Copy},
  };
  const float spots[][2] = {{10, 12},    {30.5f, 12.25f}, {50, 40},   {70.5f, 40.25f},
                            {-3.5f, 20}, {115, 70.75f},   {60, -8.5f}};
  for (const Case& c : cases) {
    ImageSurface surface(120, 80);
    Noise(surface);
    surface.SetForeColor(RgbOf(200, 30, 90));
    surface.SetMode(c.mode);
    surface.SetFont(c.font, c.points, c.bold, c.italic);
    QImage expected = surface.Image().copy();
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setRenderHint(QPainter::TextAntialiasing, false);
      p.setCompositionMode(c.mode == DrawMode::Invert ? QPainter::RasterOp_NotDestination
                                                      : QPainter::CompositionMode_Source);
      p.setPen(ToQColor(RgbOf(200, 30, 90)));
      p.setFont(surface.Font());
      const QFontMetricsF metrics(surface.Font(), &expected);
      const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
      for (const auto& xy : spots) {
        p.drawText(QPointF(xy[0], xy[1] + metrics.ascent()), text);
        surface.SetPrintPosition(xy[0], xy[1]);
        surface.Print(c.text);
        EXPECT_FLOAT_EQ(surface.PrintX(),
                        xy[0] + static_cast<float>(metrics.horizontalAdvance(text)));
      }
    }
    EXPECT_TRUE(surface.Image() == expected) << c.font << " " << c.points;
  }
}

TEST_F(ImageSurfaceTest, StateAndTextPosition) {
  ImageSurface surface(100, 50);
  surface.SetPenWidth(0);
  EXPECT_EQ(surface.PenWidth(), 1);
  surface.SetBackColor(RgbOf(0, 0, 40));
  surface.Clear();
  EXPECT_EQ(surface.PixelAt(99, 49), RgbOf(0, 0, 40));
  EXPECT_EQ(surface.PixelAt(-1, 500), RgbOf(0, 0, 40));
  surface.SetPrintPosition(5, 6);
  surface.Print(u"ab");
  EXPECT_GT(surface.PrintX(), 5);
  EXPECT_EQ(surface.PrintY(), 6);
  surface.NewLine();
  EXPECT_EQ(surface.PrintX(), 0);
  EXPECT_GT(surface.PrintY(), 6);
  surface.Clear();
  EXPECT_EQ(surface.PrintY(), 0);
  surface.SetForeColor(RgbOf(10, 200, 30));
  surface.Pixel(3, 4);
  EXPECT_EQ(surface.PixelAt(3, 4), RgbOf(10, 200, 30));
  surface.PixelColor(5, 4, RgbOf(1, 2, 3));
  EXPECT_EQ(surface.PixelAt(5, 4), RgbOf(1, 2, 3));
}

TEST(Fonts, LogicalNamesMapToInstalledFonts) {
  EXPECT_EQ(FontFamilyFor("MS Sans Serif"), "DejaVu Sans");
  EXPECT_EQ(FontFamilyFor("Arial"), "DejaVu Sans");
  EXPECT_TRUE(FontFamilyFor("Comic Sans").isEmpty());
  bool ok = true;
  const QFont f = MakeScreenFont("Nope", 10, true, true, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(f.family(), "DejaVu Sans");
  EXPECT_TRUE(f.bold());
  EXPECT_TRUE(f.italic());
  EXPECT_EQ(MakeScreenFont("MS Sans Serif", 9, false, false).pixelSize(), 12);  // 96 dpi

  const QString mincho = FontFamilyFor("ＭＳ 明朝");
  EXPECT_EQ(ProbeJapaneseFont(), !mincho.isEmpty());
  if (mincho.isEmpty()) GTEST_SKIP() << "no Japanese font installed (fonts-ipafont-mincho)";
  EXPECT_TRUE(mincho == "IPAMincho" || mincho == "Noto Serif CJK JP") << mincho.toStdString();
  const QString gothic = FontFamilyFor("ＭＳ ゴシック");
  EXPECT_TRUE(gothic == "IPAGothic" || gothic == "Noto Sans CJK JP") << gothic.toStdString();
  const QString pgothic = FontFamilyFor("ＭＳ Ｐゴシック");
  EXPECT_TRUE(pgothic == "IPAPGothic" || pgothic == "Noto Sans CJK JP") << pgothic.toStdString();
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

// Hostile numbers reach the real painter without crashing it.
TEST(ImageSurfaceGarbage, RandomFiguresPaintSafely) {
  std::mt19937 rng(777);
  const float specials[] = {0,
                            -1,
                            1e30f,
                            -1e30f,
                            1e7f,
                            -1e9f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            65535,
                            0.5f};
  Store store(15, 31);
  Settings s;
  ImageSurface surface(300, 300);
  for (int round = 0; round < 40; ++round) {
    for (int o = 0; o <= store.MaxObject; ++o) {
      for (int slot = 0; slot < 7; ++slot) store.Head(o, slot) = static_cast<int16_t>(rng() % 12);
      store.Head(o, LastNode) = static_cast<int16_t>(rng() % 32);
      for (int i = 0; i <= store.MaxNode; ++i) {
        store.NodeX(o, i) = rng() % 3 ? static_cast<float>(rng() % 500) - 100.0f
                                      : specials[rng() % std::size(specials)];
        store.NodeY(o, i) = rng() % 3 ? static_cast<float>(rng() % 500) - 100.0f
                                      : specials[rng() % std::size(specials)];
      }
    }
    store.ObjCount = static_cast<int16_t>(store.MaxObject + 1);
    RedrawAll(store, s, surface, GridState{true, 2});
    surface.SetMode(DrawMode::Invert);
    const QImage before = surface.Image().copy();
    for (int o = 0; o <= store.MaxObject; ++o) {
      DrawObject(store, s, surface, o, DrawPass::Trace);
      DrawObject(store, s, surface, o, DrawPass::Trace);
    }
    EXPECT_TRUE(surface.Image() == before);
  }
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

TEST(ImageSurfaceScale, ReducedPageKeepsPixelPens) {
  ImageSurface surface(200, 200);
  surface.SetUserScale(0.5, 0.25);
  surface.Line(0, 40, 200, 40);  // row 10, columns 0..99
  std::set<std::pair<int, int>> row;
  for (int x = 0; x < 100; ++x) row.insert({x, 10});
  EXPECT_EQ(Ink(surface, 0, 0, 199, 199), row);
  surface.Clear();
  surface.SetPenWidth(3);
  surface.Line(0, 400, 300, 400);  // a 3-pixel band at row 100, whatever the scale
  EXPECT_EQ(Ink(surface, 20, 95, 20, 105).size(), 3u);
  surface.SetPenWidth(1);
  surface.Clear();
  surface.Pixel(100, 100);
  EXPECT_EQ(Ink(surface, 0, 0, 199, 199), (std::set<std::pair<int, int>>{{50, 25}}));

  // Tracing twice still restores, and the preview draws page coordinates.
  Store store(255, 31);
  Settings s;
  testing::AddLine(store, kZigzag, {{10, 10}, {390, 790}}, 2, 2);
  testing::AddCircle(store, {200, 400}, 120, 1);
  testing::AddString(store, {40, 600}, u"text^2");
  store.ScrollX = 200;
  surface.Clear();
  DrawPreview(store, s, surface);
  EXPECT_FALSE(Ink(surface, 4, 1, 7, 4).empty());  // page (10, 10), no scroll
  const QImage before = surface.Image().copy();
  surface.SetMode(DrawMode::Invert);
  for (int o = 0; o < store.ObjCount; ++o) {
    DrawObject(store, s, surface, o, DrawPass::Trace);
    DrawObject(store, s, surface, o, DrawPass::Trace);
  }
  EXPECT_TRUE(surface.Image() == before);
}

}  // namespace
}  // namespace vexo
