// SPDX-License-Identifier: MIT
// The part of the image a surface reports as drawn on holds every pixel that
// changed, for every kind of shape, pen, mode and scale; so a widget that
// repaints only that part shows what a full repaint would.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <random>

#include "platform/image_surface.h"
#include "platform/view_surface.h"

namespace vexo {
namespace {

// Pixels that differ between the two images and lie outside the rectangle.
int ChangedOutside(const QImage& before, const QImage& after, const QRect& drawn) {
  int outside = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      outside += before.pixel(x, y) != after.pixel(x, y) && !drawn.contains(x, y);
  return outside;
}

// Shapes in surface units over the image and a little beyond it.
void OneShape(ImageSurface& s, std::mt19937& rng, int n, double scale) {
  const float k = static_cast<float>(1 / scale);
  std::uniform_real_distribution<float> at(-30 * k, 150 * k), len(-60 * k, 60 * k);
  const float x = at(rng), y = at(rng), dx = len(rng), dy = len(rng);
  s.SetPenWidth(n % 5 == 0 ? 1 + n % 9 : 1);
  s.SetPen(static_cast<PenStyle>(n % 4));
  s.SetMode(n % 3 == 0 ? DrawMode::Invert : DrawMode::Copy);
  switch (n % 8) {
    case 0:
    case 1:
      s.Line(x, y, x + dx, y + dy);
      break;
    case 2:
      s.Box(x, y, x + dx, y + dy);
      break;
    case 3:
      s.Circle(x, y, std::fabs(dx) / 2);
      break;
    case 4:
      s.Ellipse(x, y, std::fabs(dx) / 2, 0.3f + static_cast<float>(n % 4) * 0.5f);
      break;
    case 5:
      s.Arc(x, y, std::fabs(dy) / 2, dx / 20, dy / 20);
      break;
    case 6:
      s.Pixel(x, y);
      s.PixelColor(x + 1, y, RgbOf(200, 10, 10));
      break;
    default:
      s.SetFont(n % 2 ? "MS Mincho" : "MS Sans Serif", 8.0f + static_cast<float>(n % 9), n % 3 == 1,
                n % 4 == 1);
      s.SetPrintPosition(x, y);
      s.Print(u"Wj\u00e9\u65e5^");
      break;
  }
}

TEST(DrawnPart, HoldsEveryPixelAShapeChanged) {
  for (const double scale : {1.0, 0.37, 2.5}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    ImageSurface s(120, 100);
    s.SetUserScale(scale, scale);
    std::mt19937 rng(7);
    int outside = 0, drawnSomething = 0;
    s.TakeDrawn();
    for (int n = 0; n < 600; ++n) {
      const QImage before = s.Image().copy();
      OneShape(s, rng, n, scale);
      const QRect drawn = s.TakeDrawn();
      const QImage after = s.Image();
      drawnSomething += after != before;
      const int o = ChangedOutside(before, after, drawn);
      if (o > 0 && outside == 0) ADD_FAILURE() << "shape " << n << ": " << o << " pixels outside";
      outside += o;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(drawnSomething, 200);
  }
}

TEST(DrawnPart, IsTheWholeImageAfterAClearAndEmptyOnceTaken) {
  ImageSurface s(80, 60);
  EXPECT_EQ(s.TakeDrawn(), QRect(0, 0, 80, 60));  // a new image is all new
  EXPECT_TRUE(s.TakeDrawn().isEmpty());
  s.Line(10, 10, 20, 12);
  const QRect line = s.TakeDrawn();
  EXPECT_TRUE(line.contains(10, 10) && line.contains(19, 12));
  EXPECT_LT(line.width() * line.height(), 80 * 60 / 4);
  s.Line(500, 500, 600, 600);  // beyond the image: nothing to show
  EXPECT_TRUE(s.TakeDrawn().isEmpty());
  s.Clear();
  EXPECT_EQ(s.TakeDrawn(), QRect(0, 0, 80, 60));
  s.SetBackColor(RgbOf(1, 2, 3));  // the widget shows it beyond the image too
  EXPECT_EQ(s.TakeDrawn(), QRect(0, 0, 80, 60));
  s.Resize(40, 30);
  EXPECT_EQ(s.TakeDrawn(), QRect(0, 0, 40, 30));
}

// A zoomed view reports device pixels.
TEST(DrawnPart, AZoomedViewReportsItsDevicePixels) {
  ViewSurface v(200, 160);
  v.SetPixelsPerUnit(4);
  v.TakeDrawn();
  const QImage before = v.Image().copy();
  v.SetPenWidth(2);
  v.Line(10, 10, 30, 20);
  const QRect drawn = v.TakeDrawn();
  EXPECT_EQ(ChangedOutside(before, v.Image(), drawn), 0);
  EXPECT_TRUE(drawn.contains(41, 41));
  EXPECT_LT(drawn.width(), 120);
}

}  // namespace
}  // namespace vexo
