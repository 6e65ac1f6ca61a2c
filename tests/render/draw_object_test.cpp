// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "common/recording_surface.h"
#include "common/store_builder.h"
#include "render/measure.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

using testing::AddLine;
using testing::AddArc;
using testing::AddCircle;
using testing::Pt;
using Op = RecordingSurface::Op;

class DrawTest : public ::testing::Test {
 protected:
  Store store{255, 31};
  Settings s;
  RecordingSurface surface;

  void Draw(int o, DrawPass pass = DrawPass::Final) { DrawObject(store, s, surface, o, pass); }
  // Widens the store's extents over object o, as a save measures it.
  void Measure(int o) { ExtendBounds(store, ObjectExtents(store, s, o)); }
  std::vector<RecordingSurface::Call> Lines() const { return surface.Only(Op::Line); }
};

// Step count per interval: floor(d / InterpolLimit) held to 1..5, and 5 when
// the limit is unusable. The last triple draws both its intervals.
TEST_F(DrawTest, CurveStepRule) {
  struct Case {
    float spacing, limit;
    int linesFor3Nodes, linesFor5Nodes;
  } cases[] = {
      {3, 5, 2, 4},                    // m = 1
      {100, 5, 10, 20},                // m = 5
      {12, 5, 4, 8},                   // m = 2
      {12, 0, 10, 20},                 // unusable limit: m = 5
      {12, -3, 10, 20}, {0, 5, 2, 4},  // coincident nodes still give one piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "spacing " << c.spacing << " limit " << c.limit);
    s.InterpolLimit = c.limit;
    store.ObjCount = 0;
    const float d = c.spacing;
    const int three = AddLine(store, kCurve, {{10, 10}, {10 + d, 10}, {10 + 2 * d, 10}});
    const int five =
        AddLine(store, kCurve,
                {{10, 50}, {10 + d, 50}, {10 + 2 * d, 50}, {10 + 3 * d, 50}, {10 + 4 * d, 50}});
    surface.calls.clear();
    Draw(three);
    EXPECT_EQ(Lines().size(), static_cast<size_t>(c.linesFor3Nodes));
    surface.calls.clear();
    Draw(five);
    EXPECT_EQ(Lines().size(), static_cast<size_t>(c.linesFor5Nodes));
  }
}

TEST_F(DrawTest, CurvePiecesFollowTheParabolasThroughTheNodes) {
  const int o = AddLine(store, kCurve, {{0, 0}, {3, 0}, {6, 3}});  // m = 1: two straight pieces
  Draw(o);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::vector<float>({lines[0].a, lines[0].b, lines[0].c, lines[0].d}),
            std::vector<float>({0, 0, 3, 0}));
  EXPECT_EQ(std::vector<float>({lines[1].a, lines[1].b, lines[1].c, lines[1].d}),
            std::vector<float>({3, 0, 6, 3}));

  // With m = 5 the pieces are chained and end on the last node.
  surface.calls.clear();
  const int big = AddLine(store, kCurve, {{0, 0}, {100, 0}, {200, 100}});
  Draw(big);
  const auto pieces = Lines();
  ASSERT_EQ(pieces.size(), 10u);
  for (size_t i = 1; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].a, pieces[i - 1].c);
    EXPECT_EQ(pieces[i].b, pieces[i - 1].d);
  }
  EXPECT_EQ(pieces[4].c, 100);
  EXPECT_EQ(pieces[4].d, 0);
  EXPECT_EQ(pieces[9].c, 200);
  EXPECT_EQ(pieces[9].d, 100);
}

// Solid lines get a wide pen; patterned thick lines stay 1 pixel and get
// parallel copies across their main direction.
TEST_F(DrawTest, LineWidthsAndPatternedCopies) {
  struct Case {
    int width, style;
    int lines, penWidth;
    PenStyle pen;
  } cases[] = {
      {0, 0, 1, 1, PenStyle::Solid},  {2, 0, 1, 3, PenStyle::Solid},
      {1, 0, 1, 2, PenStyle::Solid},  {0, 2, 1, 1, PenStyle::Dashed},
      {1, 2, 2, 1, PenStyle::Dashed}, {2, 2, 3, 1, PenStyle::Dashed},
      {2, 1, 3, 1, PenStyle::Dotted}, {2, 3, 3, 1, PenStyle::DashDot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << " style " << c.style);
    store.ObjCount = 0;
    const int flat = AddLine(store, kZigzag, {{10, 10}, {50, 20}}, c.width, c.style);
    const int steep = AddLine(store, kZigzag, {{10, 10}, {20, 50}}, c.width, c.style);
    for (int o : {flat, steep}) {
      surface.calls.clear();
      Draw(o);
      const auto lines = Lines();
      ASSERT_EQ(lines.size(), static_cast<size_t>(c.lines));
      for (const auto& l : lines) {
        EXPECT_EQ(l.penWidth, c.penWidth);
        EXPECT_EQ(l.pen, c.pen);
      }
      const float ox = o == flat ? 0.0f : 1.0f, oy = o == flat ? 1.0f : 0.0f;
      const float x0 = store.NodeX(o, 0), y0 = store.NodeY(o, 0);
      EXPECT_EQ(lines[0].a, x0);
      EXPECT_EQ(lines[0].b, y0);
      if (c.lines >= 2) {
        EXPECT_EQ(lines[1].a, x0 - ox);
        EXPECT_EQ(lines[1].b, y0 - oy);
      }
      if (c.lines == 3) {
        EXPECT_EQ(lines[2].a, x0 + ox);
        EXPECT_EQ(lines[2].b, y0 + oy);
      }
      // The pen comes back thin and with the style it had.
      EXPECT_EQ(surface.PenWidth(), 1);
      EXPECT_EQ(surface.Pen(), PenStyle::Solid);
    }
  }
}

TEST_F(DrawTest, ThickDashedCurveTakesCopyDirectionPerInterval) {
  // First interval flat, second steep: the last triple's second half shifts sideways.
  const int o = AddLine(store, kCurve, {{0, 0}, {100, 0}, {110, 100}}, 2, 2);
  Draw(o);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 30u);
  for (int seg = 0; seg < 10; ++seg) {
    const auto& main = lines[3 * seg];
    const auto& minus = lines[3 * seg + 1];
    const auto& plus = lines[3 * seg + 2];
    const float ox = seg < 5 ? 0.0f : 1.0f, oy = seg < 5 ? 1.0f : 0.0f;
    EXPECT_EQ(minus.a, main.a - ox);
    EXPECT_EQ(minus.b, main.b - oy);
    EXPECT_EQ(plus.c, main.c + ox);
    EXPECT_EQ(plus.d, main.d + oy);
  }
}

TEST_F(DrawTest, PatternedThickBoxIsThreeOutlinesTowardsTheCorners) {
  const int o = AddLine(store, kBox, {{50, 40}, {10, 60}}, 2, 3);
  Draw(o);
  const auto boxes = surface.Only(Op::Box);
  ASSERT_EQ(boxes.size(), 3u);
  // sx = -1, sy = +1
  EXPECT_EQ(std::vector<float>({boxes[1].a, boxes[1].b, boxes[1].c, boxes[1].d}),
            std::vector<float>({49, 41, 9, 61}));
  EXPECT_EQ(std::vector<float>({boxes[2].a, boxes[2].b, boxes[2].c, boxes[2].d}),
            std::vector<float>({51, 39, 11, 59}));
  for (const auto& b : boxes) EXPECT_EQ(b.penWidth, 1);

  surface.calls.clear();
  Draw(AddLine(store, kBox, {{0, 0}, {10, 10}}, 2, 0));
  ASSERT_EQ(surface.Only(Op::Box).size(), 1u);
  EXPECT_EQ(surface.Only(Op::Box)[0].penWidth, 3);
}

TEST_F(DrawTest, DotFillPositions) {
  // 20 x 13 with fill 2: spacing 4, 5 x 3 dots from the first corner.
  const int o = AddLine(store, kFilledBox, {{100, 200}, {120, 213}}, 0, 0, 2);
  Draw(o);
  std::set<std::pair<float, float>> dots;
  for (const auto& p : surface.Only(Op::Pixel)) dots.insert({p.a, p.b});
  std::set<std::pair<float, float>> expected;
  for (float dx : {2, 6, 10, 14, 18})
    for (float dy : {2, 6, 10}) expected.insert({100 + dx, 200 + dy});
  EXPECT_EQ(dots, expected);

  // Corners given the other way round: dots still start at node 0 and run towards node 1.
  surface.calls.clear();
  Draw(AddLine(store, kFilledBox, {{120, 213}, {100, 200}}, 0, 0, 3));
  std::set<std::pair<float, float>> back;
  for (const auto& p : surface.Only(Op::Pixel)) back.insert({p.a, p.b});
  EXPECT_EQ(back.size(), 10u * 6u);
  EXPECT_TRUE(back.count({119, 212}));
  EXPECT_TRUE(back.count({101, 202}));

  // Narrower than one spacing, trace mode, or a fill out of range: no dots.
  for (auto [w, pass, fill] :
       {std::tuple{5.0f, DrawPass::Final, 1}, std::tuple{40.0f, DrawPass::Trace, 1},
        std::tuple{40.0f, DrawPass::Final, 4}, std::tuple{40.0f, DrawPass::Final, 9}}) {
    surface.calls.clear();
    Draw(AddLine(store, kFilledBox, {{0, 0}, {w, 40}}, 0, 0, fill), pass);
    EXPECT_TRUE(surface.Only(Op::Pixel).empty())
        << w << (pass == DrawPass::Final ? " final " : " trace ") << fill;
  }
}

TEST_F(DrawTest, HugeFilledBoxOnlyVisitsVisibleDots) {
  const int o = AddLine(store, kFilledBox, {{-1e7f, -1e7f}, {1e7f, 1e7f}}, 0, 0, 3);
  Draw(o);
  const auto dots = surface.Only(Op::Pixel);
  // Every visible dot is there (spacing 2 on 840 x 1188), and not many more.
  EXPECT_GE(dots.size(), 420u * 594u);
  EXPECT_LE(dots.size(), 430u * 604u);
}

TEST_F(DrawTest, ArcExtentsAtQuarterPoints) {
  struct Case {
    float a0, a1;
    std::vector<Pt> quarterPoints;  // besides the end nodes; centre (100, 100), radius 10
  } cases[] = {
      {5.5f, 1.0f, {{110, 100}}},                                    // passes angle 0 only
      {1.0f, 5.5f, {{100, 90}, {90, 100}, {100, 110}}},              // pi/2, pi, 3 pi/2
      {0.5f, 2.0f, {{100, 90}}},                                     // pi/2
      {4.0f, 3.5f, {{110, 100}, {100, 90}, {90, 100}, {100, 110}}},  // nearly all round
      {2.0f, 0.5f, {{110, 100}, {90, 100}, {100, 110}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a0 << " -> " << c.a1);
    store.ObjCount = 0;
    testing::ResetBounds(store);
    const int o = AddArc(store, {100, 100}, 10, c.a0, c.a1);
    Draw(o);
    Measure(o);
    std::vector<Pt> all = c.quarterPoints;
    all.push_back({store.NodeX(o, 0), store.NodeY(o, 0)});
    all.push_back({store.NodeX(o, 2), store.NodeY(o, 2)});
    float minX = 1e9f, maxX = 0, minY = 1e9f, maxY = 0;
    for (const Pt& p : all) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(store.BoxMinX, minX);
    EXPECT_EQ(store.BoxMaxX, maxX);
    EXPECT_EQ(store.BoxMinY, minY);
    EXPECT_EQ(store.BoxMaxY, maxY);
    const auto arcs = surface.Only(Op::Arc);
    ASSERT_FALSE(arcs.empty());
    EXPECT_EQ(arcs.back().d, c.a0);
    EXPECT_EQ(arcs.back().e, c.a1);
  }
}

TEST_F(DrawTest, ScrollShiftsTheDrawingButNotTheExtents) {
  store.ScrollX = 200;
  store.ScrollY = 400;
  testing::ResetBounds(store);
  const int c = AddCircle(store, {250, 450}, 10, 1);
  const int e = AddLine(store, kEllipse, {{300, 500}, {300, 480}, {20, 2}});
  Draw(c);
  Draw(e);
  Measure(c);
  Measure(e);
  const auto circles = surface.Only(Op::Circle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].a, 50);
  EXPECT_EQ(circles[0].b, 50);
  EXPECT_EQ(circles[0].penWidth, 2);
  const auto ellipses = surface.Only(Op::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].a, 100);
  EXPECT_EQ(ellipses[0].d, 2);
  EXPECT_EQ(store.BoxMinX, 240);
  EXPECT_EQ(store.BoxMaxX, 310);  // ellipse half width 20 / 2
  EXPECT_EQ(store.BoxMinY, 440);
  EXPECT_EQ(store.BoxMaxY, 520);
}

TEST_F(DrawTest, TraceKeepsTheCallersModeFinalPaints) {
  const int z = AddLine(store, kZigzag, {{0, 0}, {10, 10}});
  surface.SetMode(DrawMode::Invert);
  Draw(z, DrawPass::Trace);
  EXPECT_EQ(Lines().back().mode, DrawMode::Invert);
  Draw(z, DrawPass::Final);
  EXPECT_EQ(Lines().back().mode, DrawMode::Copy);
}

TEST_F(DrawTest, ArrowHeadIsAnOutlineWithTheOwnersWidth) {
  const int owner = AddLine(store, kZigzag, {{0, 0}, {100, 0}}, 1, 2);
  const int head = AddLine(store, kArrowHead, {{92, -3}, {100, 0}, {92, 3}}, 1, owner, 1);
  surface.SetPen(PenStyle::Dotted);  // an arrow head keeps the pen in force
  Draw(head);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].penWidth, 2);
  EXPECT_EQ(lines[0].pen, PenStyle::Dotted);
  EXPECT_EQ(surface.PenWidth(), 1);
  EXPECT_EQ(surface.Pen(), PenStyle::Dotted);
}

TEST_F(DrawTest, BadHeadersDrawNothingOrStaySafe) {
  const int o = AddLine(store, 0, {{0, 0}, {1, 1}});
  Draw(o);
  store.Head(o, KindCode) = 55;
  Draw(o);
  EXPECT_TRUE(surface.calls.empty());
  store.Head(o, KindCode) = kZigzag;
  store.Head(o, Style) = 9;  // not a pen style: drawn solid
  Draw(o);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].pen, PenStyle::Solid);
}

TEST_F(DrawTest, RedrawAllClearsPaintsAndDrawsGrid) {
  AddLine(store, kZigzag, {{0, 0}, {10, 10}});
  AddCircle(store, {50, 50}, 5);
  RecordingSurface small(40, 20);
  GridState grid;
  grid.GridOn = true;
  grid.GridPitch = 2;
  RedrawAll(store, s, small, grid);
  ASSERT_FALSE(small.calls.empty());
  EXPECT_EQ(small.calls[0].op, Op::Clear);
  EXPECT_EQ(small.Only(Op::Circle).size(), 1u);
  // Grid: x = 0, 8, .., 40 and y = 0, 8, 16, in invert mode with the grid pen.
  const auto lines = small.Only(Op::Line);
  ASSERT_EQ(lines.size(), 1u + 6u + 3u);
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].mode, DrawMode::Invert);
    EXPECT_EQ(lines[i].fore, grid.GridPen);
  }
  EXPECT_EQ(lines[6].a, 40);
  EXPECT_EQ(lines[6].d, 20);
  EXPECT_EQ(lines[9].b, 16);
  // State comes back.
  EXPECT_EQ(small.Mode(), DrawMode::Copy);
  EXPECT_EQ(small.ForeColor(), 0);
}

// A character beyond the basic plane (two code units in the store) is drawn
// and measured as one wide character; a lone half is still a character.
TEST_F(DrawTest, ACharacterBeyondTheBasicPlaneIsOneCharacter) {
  struct Case {
    std::u16string stored;
    std::vector<std::u16string> printed;
    std::u16string sameWidthAs;
  };
  for (const Case& c :
       {Case{u"a\U0001F600b", {u"a", u"\U0001F600", u"b"}, u"a\u3042b"},
        Case{u"\U0002000B", {u"\U0002000B"}, u"\u3042"},
        Case{u"\U0001F600\U0001F600", {u"\U0001F600", u"\U0001F600"}, u"\u3042\u3042"},
        Case{u"\xD83D"
             u"a",
             {u"\xD83D", u"a"},
             u"\u3042a"}}) {
    Store one{255, 31};
    const int o = testing::AddString(one, {0, 0}, c.stored);
    testing::AddString(one, {0, 0}, c.sameWidthAs);
    EXPECT_EQ(one.Head(o, LastNode), static_cast<int>(c.stored.size())) << "stored as it is";
    RecordingSurface text, outline, other;
    RenderString(one, s, text, 0, 0, 0, StringRender::Text);
    std::vector<std::u16string> printed;
    for (const auto& call : text.Only(RecordingSurface::Op::Print)) printed.push_back(call.text);
    EXPECT_EQ(printed, c.printed);
    RenderString(one, s, outline, 0, 0, 0, StringRender::Outline);
    RenderString(one, s, other, 1, 0, 0, StringRender::Outline);
    ASSERT_EQ(outline.Only(RecordingSurface::Op::Box).size(), 1u);
    EXPECT_EQ(outline.Only(RecordingSurface::Op::Box)[0].c,
              other.Only(RecordingSurface::Op::Box)[0].c);
  }
}

TEST_F(DrawTest, MarkersByLevel) {
  const int z = AddLine(store, kZigzag, {{0, 0}, {10, 0}, {20, 0}});
  const int c = AddCircle(store, {50, 50}, 5);
  store.Head(c, LastPickNode) = 1;
  store.Head(c, LastEditNode) = -1;
  const int b = AddLine(store, kBox, {{0, 0}, {5, 5}});
  store.Head(b, LastEditNode) = -1;
  store.Head(z, KindCode) = 300 + kZigzag;  // grouped: two circles per node

  EXPECT_EQ(MarkAllNodes(store, surface, 0), 3);
  // zigzag 3 nodes x 2 circles, circle 3 nodes, box 2 nodes; the box's
  // corner (0, 0) is the zigzag's first node and shares its mark
  EXPECT_EQ(surface.Only(Op::Circle).size(), 6u + 3u + 1u);
  surface.calls.clear();
  EXPECT_EQ(MarkAllNodes(store, surface, 1), 3);
  EXPECT_EQ(surface.Only(Op::Circle).size(), 6u + 2u + 1u);
  surface.calls.clear();
  EXPECT_EQ(MarkAllNodes(store, surface, 2), 1);
  EXPECT_EQ(surface.Only(Op::Circle).size(), 6u);
  const auto marks = surface.Only(Op::Circle);
  EXPECT_EQ(marks[0].c, 2);
  EXPECT_EQ(marks[1].c, 4);

  Store onlyShapes{255, 31};
  AddCircle(onlyShapes, {5, 5}, 3);
  onlyShapes.Head(0, LastEditNode) = -1;
  testing::AddString(onlyShapes, {0, 0}, u"ab");
  surface.calls.clear();
  EXPECT_EQ(MarkAllNodes(onlyShapes, surface, 2), 0);
  EXPECT_TRUE(surface.calls.empty());
}

TEST(Rulers, TickLengths) {
  RecordingSurface horizontal(100, 9), vertical(12, 50);
  horizontal.SetForeColor(RgbOf(1, 2, 3));
  DrawRulers(horizontal, vertical);
  const auto h = horizontal.Only(Op::Line);
  ASSERT_EQ(h.size(), 25u);  // x = 2, 6, .., 98
  EXPECT_EQ(h[0].a, 2);
  EXPECT_EQ(h[0].d, 9);  // i = 0: 3b with b = 3
  EXPECT_EQ(h[5].d, 6);
  EXPECT_EQ(h[3].d, 3);
  EXPECT_EQ(h[10].a, 42);
  EXPECT_EQ(h[10].d, 9);
  EXPECT_EQ(h[0].fore, RgbOf(0, 0, 255));
  EXPECT_EQ(horizontal.ForeColor(), RgbOf(1, 2, 3));
  const auto v = vertical.Only(Op::Line);
  ASSERT_EQ(v.size(), 12u);  // y = 2 .. 46
  EXPECT_EQ(v[1].b, 6);
  EXPECT_EQ(v[1].c, 4);  // b = 4
  EXPECT_EQ(v[5].c, 8);
}

}  // namespace
}  // namespace vexo

namespace vexo {
namespace {

TEST(Preview, OutlinesAtPageCoordinatesWithoutTouchingTheStore) {
  Store store{255, 31};
  Settings s;
  testing::AddLine(store, kFilledBox, {{100, 100}, {140, 130}}, 0, 0, 3);
  testing::AddString(store, {300, 700}, u"ab^2");
  store.ScrollX = 200;
  store.ScrollY = 400;
  store.BoxMinX = 5;
  store.BoxMaxX = 6;
  store.BoxMinY = 7;
  store.BoxMaxY = 8;
  RecordingSurface surface;
  surface.SetMode(DrawMode::Invert);
  DrawPreview(store, s, surface);
  using Op = RecordingSurface::Op;
  EXPECT_EQ(surface.calls.front().op, Op::Clear);
  EXPECT_TRUE(surface.Only(Op::Pixel).empty());
  EXPECT_TRUE(surface.Only(Op::Print).empty());
  const auto boxes = surface.Only(Op::Box);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].a, 100);
  EXPECT_EQ(boxes[1].a, 300);
  EXPECT_EQ(boxes[1].b, 700);
  for (const auto& b : boxes) EXPECT_EQ(b.mode, DrawMode::Copy);
  EXPECT_EQ(store.ScrollX, 200);
  EXPECT_EQ(store.ScrollY, 400);
  EXPECT_EQ(std::vector<float>({store.BoxMinX, store.BoxMaxX, store.BoxMinY, store.BoxMaxY}),
            std::vector<float>({5, 6, 7, 8}));
}

}  // namespace
}  // namespace vexo
