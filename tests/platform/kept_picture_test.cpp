// SPDX-License-Identifier: MIT
// A redraw that gives back the kept picture leaves exactly what a full redraw
// of the same drawing leaves: the same pixels, pen, font and print position,
// whatever changed in between; and it paints nothing when nothing changed.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/large_drawing.h"
#include "common/store_builder.h"
#include "platform/image_surface.h"
#include "platform/view_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

using testing::AddCircle;
using testing::AddString;
using testing::Pt;

// Counts what reaches the pixels, to tell a given-back picture from a repaint.
class CountingSurface : public ImageSurface {
 public:
  using ImageSurface::ImageSurface;
  int shapes = 0;
  void Line(float x0, float y0, float x1, float y1) override {
    ++shapes;
    ImageSurface::Line(x0, y0, x1, y1);
  }
  void Box(float x0, float y0, float x1, float y1) override {
    ++shapes;
    ImageSurface::Box(x0, y0, x1, y1);
  }
  void Circle(float cx, float cy, float r) override {
    ++shapes;
    ImageSurface::Circle(cx, cy, r);
  }
  void Print(const std::u16string& text) override {
    ++shapes;
    ImageSurface::Print(text);
  }
};

// Everything a full redraw leaves that a later drawing step reads.
struct Left {
  QImage image;
  Rgb fore, back;
  DrawMode mode;
  int width;
  PenStyle style;
  float printX, printY;
  FontChoice font;
};
Left LeftOn(const Surface& s, const QImage& image) {
  return {image,   s.ForeColor(), s.BackColor(), s.Mode(),     s.PenWidth(),
          s.Pen(), s.PrintX(),    s.PrintY(),    s.AskedFont()};
}
void ExpectSame(const Left& kept, const Left& full) {
  EXPECT_TRUE(kept.image == full.image);
  EXPECT_EQ(kept.fore, full.fore);
  EXPECT_EQ(kept.back, full.back);
  EXPECT_EQ(kept.mode, full.mode);
  EXPECT_EQ(kept.width, full.width);
  EXPECT_EQ(kept.style, full.style);
  EXPECT_EQ(kept.printX, full.printX);
  EXPECT_EQ(kept.printY, full.printY);
  EXPECT_EQ(kept.font, full.font);
}

// A fresh surface in the same pen and font as s, as a full redraw would find it.
void CopyPen(const Surface& s, Surface& to) {
  to.SetBackColor(s.BackColor());
  to.SetForeColor(s.ForeColor());
  to.SetMode(s.Mode());
  to.SetPenWidth(s.PenWidth());
  to.SetPen(s.Pen());
  const FontChoice& f = s.AskedFont();
  to.SetFont(f.name, f.points, f.bold, f.italic);
}

struct Scene {
  Settings settings;
  Store store{255, 31};
  GridState grid;
  ViewOrigin at;
};

// Every kind, strings last so that the font and print position they leave
// are what the redraw leaves; a thick dashed zigzag first, which draws in
// whatever width the surface was left with.
Scene MakeScene() {
  Scene sc;
  sc.settings.JapaneseFontsOK = false;
  large::Fill(sc.store, sc.settings, 150);
  sc.store.Head(0, Width) = 2;
  sc.store.Head(0, Style) = 2;
  AddString(sc.store, Pt{300, 400}, u"H_2@O x^2", 12, 1);
  return sc;
}

struct Case {
  const char* name;
  // What happens between the first redraw and the second.
  std::function<void(Scene&, Surface&)> change;
  int shapes;  // what the second redraw paints; -1: all or some of it
};

TEST(KeptPicture, AGivenBackPictureIsWhatAFullRedrawLeaves) {
  // clang-format off
  const std::vector<Case> cases = {
    {"unchanged", [](Scene&, Surface&) {}, 0},
    {"rubber band and marks over it", [](Scene& sc, Surface& s) {
       s.SetMode(DrawMode::Invert);
       s.Line(0, 0, 400, 300);
       MarkAllNodes(sc.store, s, 1);
       s.SetMode(DrawMode::Copy);
     }, 0},
    {"grid on", [](Scene& sc, Surface&) { sc.grid.GridOn = true; }, -1},
    {"one object added", [](Scene& sc, Surface&) {
       AddCircle(sc.store, Pt{200, 200}, 40, 1);
     }, 1},
    {"a string added, its font and print position left",
     [](Scene& sc, Surface&) { AddString(sc.store, Pt{100, 500}, u"a_1@b", 10, 2); }, -1},
    {"first object moved", [](Scene& sc, Surface&) { sc.store.NodeX(0, 1) += 3; }, -1},
    {"a style changed", [](Scene& sc, Surface&) { sc.store.Head(5, Style) = 3; }, -1},
    {"last object removed", [](Scene& sc, Surface&) { --sc.store.ObjCount; }, -1},
    {"middle object removed", [](Scene& sc, Surface&) { sc.store.RemoveObject(40); }, -1},
    {"a node becomes NaN", [](Scene& sc, Surface&) {
       sc.store.NodeY(3, 1) = std::numeric_limits<float>::quiet_NaN();
     }, -1},
    {"view scrolled", [](Scene& sc, Surface&) { sc.at.x += 7; }, -1},
    {"negative zero offset", [](Scene& sc, Surface&) { sc.at.y = -0.0f; }, -1},
    {"curves interpolated otherwise",
     [](Scene& sc, Surface&) { sc.settings.InterpolLimit = 2; }, -1},
    {"the other font family", [](Scene& sc, Surface&) { sc.settings.PitchFamily = 1; }, -1},
    {"a wide pen left on the surface", [](Scene&, Surface& s) { s.SetPenWidth(4); }, -1},
    {"another fore colour", [](Scene&, Surface& s) { s.SetForeColor(RgbOf(200, 0, 0)); }, -1},
    {"another background", [](Scene&, Surface& s) { s.SetBackColor(RgbOf(0, 0, 90)); }, -1},
    {"left in invert mode", [](Scene&, Surface& s) { s.SetMode(DrawMode::Invert); }, 0},
    {"another font asked", [](Scene&, Surface& s) {
       s.SetFont("MS Sans Serif", 20, true, false);
     }, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene sc = MakeScene();
    CountingSurface kept(600, 700);
    kept.KeepPictures(true);
    RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
    c.change(sc, kept);
    ImageSurface full(600, 700);
    CopyPen(kept, full);
    kept.shapes = 0;
    RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
    RedrawAll(sc.store, sc.settings, full, sc.grid, sc.at);
    ExpectSame(LeftOn(kept, kept.Image()), LeftOn(full, full.Image()));
    if (c.shapes >= 0) {
      EXPECT_EQ(kept.shapes, c.shapes);
    } else {
      EXPECT_GT(kept.shapes, 0);
    }
  }
}

// Without objects the redraw leaves the mode it found, without strings the
// font: so does a given-back picture.
TEST(KeptPicture, WhatNoObjectOrStringSetIsLeftAsFound) {
  for (int objects : {0, 1}) {
    SCOPED_TRACE(objects);
    Scene sc;
    if (objects) AddCircle(sc.store, Pt{50, 50}, 20);
    CountingSurface kept(200, 200);
    kept.KeepPictures(true);
    RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
    kept.SetMode(DrawMode::Invert);
    kept.SetFont("MS Sans Serif", 14, false, true);
    ImageSurface full(200, 200);
    CopyPen(kept, full);
    kept.shapes = 0;
    RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
    RedrawAll(sc.store, sc.settings, full, sc.grid, sc.at);
    EXPECT_EQ(kept.shapes, 0);
    ExpectSame(LeftOn(kept, kept.Image()), LeftOn(full, full.Image()));
  }
}

// The surface's own changes throw the picture away: it would be the wrong size or scale.
TEST(KeptPicture, ASurfaceOfAnotherSizeOrScaleIsPaintedAnew) {
  Scene sc = MakeScene();
  const std::vector<std::function<void(ImageSurface&)>> changes = {
      [](ImageSurface& s) { s.Resize(500, 700); },
      [](ImageSurface& s) { s.SetUserScale(0.5, 0.5); },
      [](ImageSurface& s) { s.SetPatternWidth(3); },
  };
  for (const auto& change : changes) {
    CountingSurface kept(600, 700);
    kept.KeepPictures(true);
    RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
    change(kept);
    ImageSurface full(600, 700);
    change(full);
    CopyPen(kept, full);
    kept.shapes = 0;
    RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
    RedrawAll(sc.store, sc.settings, full, sc.grid, sc.at);
    EXPECT_GT(kept.shapes, 0);
    ExpectSame(LeftOn(kept, kept.Image()), LeftOn(full, full.Image()));
  }
}

// The drawing area's view keeps its picture at every zoom, and a zoom step paints anew.
TEST(KeptPicture, TheViewKeepsItsPictureAcrossZoomSteps) {
  Scene sc = MakeScene();
  ViewSurface view(700, 800);
  for (double ppu : {1.0, 2.0, 3.0, 0.5, 1.0}) {
    SCOPED_TRACE(ppu);
    view.SetPixelsPerUnit(ppu);
    RedrawAll(sc.store, sc.settings, view, sc.grid, sc.at);
    AddCircle(sc.store, Pt{static_cast<float>(50 * ppu), 90}, 25);
    RedrawAll(sc.store, sc.settings, view, sc.grid, sc.at);
    ViewSurface full(700, 800);
    full.Device().KeepPictures(false);
    full.SetPixelsPerUnit(ppu);
    RedrawAll(sc.store, sc.settings, full, sc.grid, sc.at);
    ExpectSame(LeftOn(view, view.Image()), LeftOn(full, full.Image()));
  }
}

// Clearing the view puts its print position at the top-left corner, as every
// surface's clear does: the demo's second page starts at the top again.
TEST(KeptPicture, ClearingTheViewPutsThePrintPositionAtTheCorner) {
  ViewSurface view(200, 200);
  view.SetPixelsPerUnit(2);
  view.SetPrintPosition(40, 70);
  view.Print(u"abc");
  view.Clear();
  EXPECT_EQ(view.PrintX(), 0);
  EXPECT_EQ(view.PrintY(), 0);
}

}  // namespace
}  // namespace vexo
