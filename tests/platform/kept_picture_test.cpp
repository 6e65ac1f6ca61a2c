// SPDX-License-Identifier: MIT
// A redraw that gives back the kept picture, and one shared out among
// threads, leave exactly what a redraw in turn of the same drawing leaves:
// the same pixels, pen, font and print position; and a given-back picture
// paints nothing when nothing changed.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/large_drawing.h"
#include "common/recording_surface.h"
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

// Redraws the scene on the kept surface and on a fresh one in the same pen,
// and compares what the two leave.
void RedrawBoth(Scene& sc, CountingSurface& kept, ImageSurface& full) {
  CopyPen(kept, full);
  kept.shapes = 0;
  RedrawAll(sc.store, sc.settings, kept, sc.grid, sc.at);
  RedrawAll(sc.store, sc.settings, full, sc.grid, sc.at);
  ExpectSame(LeftOn(kept, kept.Image()), LeftOn(full, full.Image()));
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
    RedrawBoth(sc, kept, full);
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
    RedrawBoth(sc, kept, full);
    EXPECT_EQ(kept.shapes, 0);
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
    RedrawBoth(sc, kept, full);
    EXPECT_GT(kept.shapes, 0);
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

// Draws every redraw in turn, as a surface that cannot share does.
template <typename Base>
class InTurn : public Base {
 public:
  using Base::Base;
  std::vector<Surface*> Shares(int) override { return {}; }
};

// Large drawings, of every kind and of garbage, on the image and on the view
// at several zoom steps, from pens and colours left by earlier drawing.
TEST(SharedRedraw, TheInkOfTheSharesIsThePictureDrawnInTurn) {
  Settings settings;
  settings.JapaneseFontsOK = false;
  Store mix(8191, 31);
  large::Fill(mix, settings, 3000);
  // Thick patterned lines and boxes from the start: they take the pen width
  // they find, across the runs' borders too.
  for (int o = 0; o < mix.ObjCount; o += 7) {
    if (mix.KindOf(o) == kString || mix.KindOf(o) == kArrowHead) continue;
    mix.Head(o, Width) = 2;
    mix.Head(o, Style) = 1 + o % 3;
  }
  Store garbage(8191, 31);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> head(-3, 14);
  std::uniform_real_distribution<float> node(-100, 600);
  for (int o = 0; o < 2500; ++o) {
    for (int slot = 0; slot < 7; ++slot) garbage.Head(o, slot) = static_cast<int16_t>(head(rng));
    // Few string sizes: every font is looked up anew in every thread.
    garbage.Head(o, Width) = static_cast<int16_t>(head(rng) % 3);
    garbage.Head(o, LastNode) = static_cast<int16_t>(1 + o % 30);
    for (int i = 0; i <= 31; ++i) garbage.NodeX(o, i) = node(rng), garbage.NodeY(o, i) = node(rng);
  }
  garbage.ObjCount = 2500;
  const struct {
    const Store* store;
    double ppu;
  } views[] = {{&mix, 1}, {&mix, 3}, {&garbage, 2}};
  for (const auto& [store, ppu] : views) {
    SCOPED_TRACE(ppu);
    ViewSurface shared(500, 650);
    InTurn<ViewSurface> inTurn(500, 650);
    for (ViewSurface* s : {&shared, static_cast<ViewSurface*>(&inTurn)}) {
      s->SetPixelsPerUnit(ppu);
      s->SetForeColor(RgbOf(0, 90, 200));
      s->SetBackColor(RgbOf(250, 250, 210));
      s->SetPenWidth(3);
      s->SetPen(PenStyle::Dashed);
      RedrawAll(*store, settings, *s, GridState{}, ViewOrigin{-15, 40});
    }
    ExpectSame(LeftOn(shared, shared.Image()), LeftOn(inTurn, inTurn.Image()));
  }
  // The plain image, with the grid drawn over the gathered ink; then again
  // with every string moved, laid out anew by other threads on the same shares.
  ImageSurface shared(840, 1188);
  shared.KeepPictures(true);
  InTurn<ImageSurface> inTurn(840, 1188);
  for (float shift : {0.0f, 0.3f, 0.6f}) {
    for (int o = 0; o < mix.ObjCount; ++o)
      if (mix.KindOf(o) == kString) mix.NodeX(o, 0) += shift;
    for (ImageSurface* s : {&shared, static_cast<ImageSurface*>(&inTurn)}) {
      s->SetPenWidth(2);
      RedrawAll(mix, settings, *s, GridState{true, 5}, ViewOrigin{});
    }
    ExpectSame(LeftOn(shared, shared.Image()), LeftOn(inTurn, inTurn.Image()));
  }
}

// Counts the redraws shared out, to tell them from a part repainted.
class CountingView : public ViewSurface {
 public:
  using ViewSurface::ViewSurface;
  int shared = 0;
  std::vector<Surface*> Shares(int n) override {
    ++shared;
    return ViewSurface::Shares(n);
  }
};

// A few objects changed or removed in a large drawing are repainted in their
// part of the kept picture alone, and leave what a full redraw in turn leaves.
TEST(KeptPicture, AFewChangedObjectsAreRepaintedInTheirPartAlone) {
  // clang-format off
  // The changes in one place are repainted there; those spread over the
  // page are drawn in full, by threads.
  struct Change {
    const char* name;
    std::function<void(Store&)> change;
    bool inOnePlace;
  };
  const std::vector<Change> cases = {
    {"a line moved", [](Store& st) { st.NodeX(100, 1) += 40; }, true},
    {"three objects restyled", [](Store& st) {
       for (int o : {5, 700, 2900}) st.Head(o, Style) = static_cast<int16_t>((st.Head(o, Style) + 1) % 4);
     }, true},
    {"a thin line made thick and dashed, so the next ones find another pen", [](Store& st) {
       st.Head(0, Width) = 2;
       st.Head(0, Style) = 2;
     }, true},
    {"a middle zigzag removed, arrow heads after it renumbered",
     [](Store& st) { st.RemoveObject(1496); }, true},
    {"a middle circle removed", [](Store& st) { st.RemoveObject(1500); }, false},
    {"the last object removed", [](Store& st) { --st.ObjCount; }, true},
    {"the last strings removed", [](Store& st) {
       while (st.KindOf(st.ObjCount - 1) != kString) --st.ObjCount;
       --st.ObjCount;
     }, true},
    {"a string moved far", [](Store& st) {
       for (int o = st.ObjCount - 1; o >= 0; --o)
         if (st.KindOf(o) == kString) {
           st.NodeX(o, 0) += 200;
           break;
         }
     }, true},
    {"a node made NaN", [](Store& st) { st.NodeY(40, 2) = std::numeric_limits<float>::quiet_NaN(); }, true},
  };
  // clang-format on
  Settings settings;
  settings.JapaneseFontsOK = false;
  for (double ppu : {1.0, 2.0}) {
    for (const auto& [name, change, inOnePlace] : cases) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(ppu));
      Store store(4095, 31);
      large::Fill(store, settings, 3000);
      CountingView kept(900, 1250);
      kept.SetPixelsPerUnit(ppu);
      RedrawAll(store, settings, kept, GridState{}, ViewOrigin{-25, -25});
      change(store);
      kept.SetMode(DrawMode::Invert);  // as markers leave it
      kept.shared = 0;
      RedrawAll(store, settings, kept, GridState{}, ViewOrigin{-25, -25});
      if (inOnePlace) {
        EXPECT_EQ(kept.shared, 0);
      }
      InTurn<ViewSurface> full(900, 1250);
      full.Device().KeepPictures(false);
      full.SetPixelsPerUnit(ppu);
      CopyPen(kept, full);
      RedrawAll(store, settings, full, GridState{}, ViewOrigin{-25, -25});
      ExpectSame(LeftOn(kept, kept.Image()), LeftOn(full, full.Image()));
      // And once more after it: the boxes and rows noted by the repaint hold.
      store.NodeX(2000, 0) -= 30;
      kept.shared = 0;
      RedrawAll(store, settings, kept, GridState{}, ViewOrigin{-25, -25});
      EXPECT_EQ(kept.shared, 0);
      RedrawAll(store, settings, full, GridState{}, ViewOrigin{-25, -25});
      ExpectSame(LeftOn(kept, kept.Image()), LeftOn(full, full.Image()));
    }
  }
}

// A part repainted after a removal leaves arrow heads whose owner was
// renumbered as they were: the owner's number must not change their ink.
TEST(KeptPicture, AnArrowHeadIsDrawnTheSameWhateverItsOwnersNumber) {
  Settings settings;
  Store store(40, 31);
  large::Fill(store, settings, 40);
  int head = 0;
  while (head < store.ObjCount && store.KindOf(head) != kArrowHead) ++head;
  ASSERT_LT(head, store.ObjCount);
  QImage first;
  for (int16_t owner : {1, 7, 300, -5}) {
    store.Head(head, Style) = owner;
    ImageSurface s(900, 1200);
    DrawObject(store, settings, s, head, DrawPass::Final, ViewOrigin{});
    if (first.isNull()) first = s.Image().copy();
    EXPECT_TRUE(s.Image() == first) << owner;
  }
}

// A part repainted compares only the nodes an object's drawing reads (a
// removal moves no more): the others must not change its ink.
TEST(KeptPicture, NodesPastThoseDrawnDoNotChangeTheInk) {
  Settings settings;
  Store store(20, 31);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> node(-50, 400);
  for (int kind = -1; kind <= 13; ++kind) {
    for (int last : {0, 1, 3, 9}) {
      QImage first;
      for (int round = 0; round < 3; ++round) {
        store.ObjCount = 0;
        const int o = AddCircle(store, Pt{120, 130}, 40, 1);
        store.Head(o, KindCode) = static_cast<int16_t>(kind);
        store.Head(o, LastNode) = static_cast<int16_t>(last);
        store.Head(o, Style) = 1;
        for (int i = 0; i <= 31; ++i) {
          store.NodeX(o, i) = 60 + 7.0f * static_cast<float>(i % 11);
          store.NodeY(o, i) = 50 + 11.0f * static_cast<float>(i % 7);
        }
        store.NodeX(o, 2) = 35, store.NodeY(o, 2) = 0.5f, store.NodeY(o, 3) = 0.4f;
        for (int i = NodesDrawn(store, o); i <= 31; ++i)
          store.NodeX(o, i) = node(rng), store.NodeY(o, i) = node(rng);
        ImageSurface s(300, 300);
        DrawObject(store, settings, s, o, DrawPass::Final, ViewOrigin{});
        if (round == 0) first = s.Image().copy();
        EXPECT_TRUE(s.Image() == first) << "kind " << kind << " last " << last;
      }
    }
  }
}

// The width each run of a shared redraw starts with is worked out without
// drawing: it must be what drawing leaves, for every kind, width and style.
TEST(SharedRedraw, ThePenWidthLeftIsWorkedOutAsDrawingLeavesIt) {
  Store store(40, 31);
  Settings settings;
  for (int kind = -1; kind <= 13; ++kind) {
    for (int width : {0, 1, 2, -4}) {
      for (int style : {0, 1, 3, 7}) {
        store.ObjCount = 0;
        const int o = AddCircle(store, Pt{50, 60}, 20);
        store.Head(o, KindCode) = static_cast<int16_t>(kind);
        store.Head(o, Width) = static_cast<int16_t>(width);
        store.Head(o, Style) = static_cast<int16_t>(style);
        for (int before : {1, 5}) {
          RecordingSurface rec;
          rec.SetPenWidth(before);
          DrawObject(store, settings, rec, o, DrawPass::Final, ViewOrigin{});
          EXPECT_EQ(PenWidthAfter(store, o, before), rec.PenWidth())
              << "kind " << kind << " width " << width << " style " << style;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vexo
