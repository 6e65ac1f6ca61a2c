// SPDX-License-Identifier: MIT
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/store_builder.h"

namespace vexo {
namespace {

using testing::AddArrowHead;
using testing::AddLine;
using testing::AddObject;
using testing::Point;

constexpr float kTol = 1e-3f;

TEST(Parabola, ThroughThreeNodes) {
  const Parabola p = FitParabola(0, 0, 1, 1, 2, 0);
  EXPECT_EQ(p.xa, 0);
  EXPECT_EQ(p.xb, 1);
  EXPECT_EQ(p.xc, 0);
  EXPECT_EQ(p.ya, -1);
  EXPECT_EQ(p.yb, 2);
  EXPECT_EQ(p.yc, 0);
  EXPECT_EQ(p.X(0.5f), 0.5f);
  EXPECT_EQ(p.Y(0.5f), 0.75f);

  const Parabola q = FitParabola(10, 0, 20, 0, 60, 20);
  for (float t : {0.0f, 1.0f, 2.0f}) {
    const float x[] = {10, 20, 60};
    const float y[] = {0, 0, 20};
    EXPECT_EQ(q.X(t), x[int(t)]);
    EXPECT_EQ(q.Y(t), y[int(t)]);
  }
}

TEST(DistanceTest, IsTheFloatEuclideanLength) {
  EXPECT_EQ(Distance(1, 2, 4, 6), 5);
  EXPECT_EQ(Distance(4, 6, 1, 2), 5);
  EXPECT_EQ(Distance(3, 3, 3, 3), 0);
}

struct OddCase {
  const char* name;
  int kind;
  std::vector<Point> nodes;
  std::vector<Point> expected;
  // The case's name, not its bytes, in test listings.
  friend void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }
};

class OddNodeCount : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddNodeCount, InsertsTheMiddleOfTheLongestInterval) {
  const OddCase& c = GetParam();
  Store store(4, 8);
  const int o = 0;
  for (std::size_t i = 0; i < c.nodes.size(); ++i) {
    store.NodeX(o, int(i)) = c.nodes[i].first;
    store.NodeY(o, int(i)) = c.nodes[i].second;
  }
  const int n = int(c.nodes.size()) - 1;
  const int pick = c.kind == kClosedCurve ? n - 1 : n;
  store.Head(o, KindCode) = static_cast<int16_t>(c.kind);
  store.Head(o, LastNode) = static_cast<int16_t>(n);
  store.Head(o, LastPickNode) = static_cast<int16_t>(pick);
  store.Head(o, LastEditNode) = static_cast<int16_t>(pick);
  store.ObjCount = 1;

  int lastNode = n;
  ASSERT_TRUE(MakeOddNodeCount(store, o, lastNode));
  EXPECT_EQ(lastNode, n + 1);
  EXPECT_EQ(store.Head(o, LastNode), n + 1);
  EXPECT_EQ(store.Head(o, LastPickNode), pick + 1);
  EXPECT_EQ(store.Head(o, LastEditNode), pick + 1);
  ASSERT_EQ(c.expected.size(), std::size_t(n + 2));
  for (int i = 0; i <= n + 1; ++i) {
    EXPECT_FLOAT_EQ(store.NodeX(o, i), c.expected[i].first) << i;
    EXPECT_FLOAT_EQ(store.NodeY(o, i), c.expected[i].second) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddNodeCount,
    ::testing::Values(
        OddCase{"TwoNodesGetTheirMidpoint", kCurve, {{0, 0}, {8, 0}}, {{0, 0}, {4, 0}, {8, 0}}},
        // Last interval longest: t = 1.5 on the parabola through the last three.
        OddCase{"LastIntervalLongest",
                kCurve,
                {{0, 0}, {10, 0}, {20, 0}, {60, 20}},
                {{0, 0}, {10, 0}, {20, 0}, {36.25f, 7.5f}, {60, 20}}},
        OddCase{"MiddleIntervalLongest",
                kCurve,
                {{0, 0}, {10, 0}, {50, 0}, {60, 0}},
                {{0, 0}, {10, 0}, {33.75f, 0}, {50, 0}, {60, 0}}},
        // Equal intervals: the first one wins.
        OddCase{"TieGoesToTheFirst",
                kCurve,
                {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
                {{0, 0}, {5, 0}, {10, 0}, {20, 0}, {30, 0}}},
        OddCase{"AllOnOnePoint",
                kCurve,
                {{5, 5}, {5, 5}, {5, 5}, {5, 5}},
                {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}},
        // The closing interval is the longest: the closing node stays last.
        OddCase{"ClosedCurveKeepsItsClosingNodeLast",
                kClosedCurve,
                {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
                {{0, 0}, {10, 0}, {10, 10}, {6.25f, 7.5f}, {0, 0}}}),
    [](const ::testing::TestParamInfo<OddCase>& info) { return info.param.name; });

TEST(OddNodeCountLimits, RefusedWhenTheRowIsFull) {
  Store store(4, 3);
  AddLine(store, kCurve, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  int lastNode = 3;
  EXPECT_FALSE(MakeOddNodeCount(store, 0, lastNode));
  EXPECT_EQ(lastNode, 3);
  EXPECT_EQ(store.Head(0, LastNode), 3);
  EXPECT_EQ(store.NodeX(0, 3), 3);
}

TEST(AngleAboutTest, QuadrantsAndAxes) {
  struct Case {
    float px, py;
    float lo, hi;
  };
  // Centre (10, 10); Y grows downward, angles count counter-clockwise on screen.
  const Case cases[] = {
      {10, 10, 0, 0},                    // the centre itself
      {20, 10, 0, 0},                    // right
      {10, 0, pi / 2, pi / 2},           // straight above
      {0, 10, pi, pi},                   // left
      {10, 20, 3 * pi / 2, 3 * pi / 2},  // straight below
      {13, 6, 0.9f, 0.93f},              // upper right: atan(4/3)
      {7, 6, pi / 2, pi},                // upper left
      {7, 14, pi, 3 * pi / 2},           // lower left
      {13, 14, 3 * pi / 2, 2 * pi},      // lower right
  };
  for (const Case& c : cases) {
    const float a = AngleAbout(10, 10, c.px, c.py);
    if (c.lo == c.hi) {
      EXPECT_FLOAT_EQ(a, c.lo) << c.px << "," << c.py;
    } else {
      EXPECT_GT(a, c.lo) << c.px << "," << c.py;
      EXPECT_LT(a, c.hi) << c.px << "," << c.py;
    }
  }
  EXPECT_EQ(AngleAbout(0, 0, 0, -1), 1.570795f);
}

class Picking : public ::testing::Test {
 protected:
  Store store{16, 8};
};

TEST_F(Picking, FirstObjectInIndexOrderWinsNotTheNearest) {
  AddLine(store, kZigzag, {{100, 100}, {10, 10}});
  AddLine(store, kZigzag, {{12, 10}, {200, 200}});
  const NodePick pick = PickByNode(store, 13, 10, 0);
  EXPECT_EQ(pick.object, 0);
  EXPECT_EQ(pick.node, 1);
}

TEST_F(Picking, RadiusIsStrictlyBelowFourUnits) {
  AddLine(store, kZigzag, {{14, 10}, {50, 50}});
  EXPECT_EQ(PickByNode(store, 10, 10, 0).object, -1);
  EXPECT_EQ(PickByNode(store, 10.01f, 10, 0).object, 0);
}

TEST_F(Picking, ScreenPointIsShiftedByTheScroll) {
  AddLine(store, kZigzag, {{210, 410}, {50, 50}});
  store.ScrollX = 200;
  store.ScrollY = 400;
  const NodePick pick = PickByNode(store, 10, 10, 0);
  EXPECT_EQ(pick.object, 0);
  EXPECT_EQ(pick.node, 0);
  EXPECT_EQ(PickByNode(store, 210, 410, 0).object, -1);
}

TEST_F(Picking, LevelChoosesTheHeaderSlot) {
  // Circle: centre, circumference point, then the radius in NodeX of node 2.
  AddObject(store, kCircle, {{100, 100}, {130, 100}, {30, 0}}, 1, -1);
  AddLine(store, kZigzag, {{100, 100}, {300, 300}});
  struct Case {
    float x, y;
    int level;
    int object, node;
  };
  const Case cases[] = {
      {30, 0, 0, 0, 2},                            // level 0 reaches every node
      {30, 0, 1, -1, -1},                          // the radius is no pick node
      {130, 100, 1, 0, 1},   {100, 100, 2, 1, 0},  // the circle has no edit nodes
      {100, 100, 3, -1, -1},
  };
  for (const Case& c : cases) {
    const NodePick pick = PickByNode(store, c.x, c.y, c.level);
    EXPECT_EQ(pick.object, c.object) << c.x << "," << c.y << " level " << c.level;
    EXPECT_EQ(pick.node, c.node) << c.x << "," << c.y << " level " << c.level;
  }
}

TEST_F(Picking, ArrowEndsAreEndNodesOfZigzagsCurvesAndArcs) {
  testing::AddClosed(store, kPolygon, {{10, 10}, {60, 10}, {60, 60}});
  AddLine(store, kZigzag, {{10, 10}, {30, 30}, {60, 60}});
  AddObject(store, kArc, {{200, 100}, {150, 100}, {150, 50}, {50, 0}, {0, 0}}, 2, -1);
  AddLine(store, kCurve, {{400, 400}, {410, 420}, {420, 400}});
  struct Case {
    float x, y;
    int object, node;
  };
  const Case cases[] = {
      {10, 10, 1, 0},                        // the polygon before it is passed over
      {60, 61, 1, 2},     {30, 30, -1, -1},  // middle node
      {150, 100, -1, -1},                    // arc centre
      {150, 52, 2, 2},    {420, 400, 3, 2},
  };
  for (const Case& c : cases) {
    const NodePick pick = PickArrowEnd(store, c.x, c.y);
    EXPECT_EQ(pick.object, c.object) << c.x << "," << c.y;
    EXPECT_EQ(pick.node, c.node) << c.x << "," << c.y;
  }
}

class Arc : public ::testing::Test {
 protected:
  // Edges E0 and E2 as nodes 0 and 2 of the object under construction.
  void Edges(float x0, float y0, float x2, float y2) {
    store.NodeX(0, 0) = x0;
    store.NodeY(0, 0) = y0;
    store.NodeX(0, 2) = x2;
    store.NodeY(0, 2) = y2;
  }
  Store store{8, 8};
  static constexpr long kScreen = 19200;
};

TEST_F(Arc, ThirdPointNearTheChordIsStraight) {
  struct Case {
    float px, py;
    bool straight;
  };
  const Case cases[] = {
      {200, 200, true}, {200, 203, true}, {150, 199, true}, {200, 210, false}, {200, 100, false}};
  for (const Case& c : cases) {
    Edges(100, 200, 300, 200);
    const ArcFit fit = ArcThroughPoints(store, 0, c.px, c.py, kScreen);
    EXPECT_EQ(fit.straight, c.straight) << c.px << "," << c.py;
  }
}

TEST_F(Arc, CoincidingEdgesAreStraightNotANumberFault) {
  Edges(100, 100, 100, 100);
  const ArcFit fit = ArcThroughPoints(store, 0, 150, 150, kScreen);
  EXPECT_TRUE(fit.straight);
}

TEST_F(Arc, RunsCounterClockwiseThroughThePoint) {
  // Point below the chord: from E0 (angle pi) counter-clockwise to E2 (angle 0).
  Edges(100, 200, 300, 200);
  ArcFit fit = ArcThroughPoints(store, 0, 200, 300, kScreen);
  EXPECT_FALSE(fit.straight);
  EXPECT_FLOAT_EQ(fit.cx, 200);
  EXPECT_FLOAT_EQ(fit.cy, 200);
  EXPECT_FLOAT_EQ(fit.r, 100);
  EXPECT_FLOAT_EQ(fit.a0, pi);
  EXPECT_FLOAT_EQ(fit.a1, 0);
  EXPECT_EQ(store.NodeX(0, 0), 100);

  // Point above: the edges change places so that node 0 stays the start.
  Edges(100, 200, 300, 200);
  fit = ArcThroughPoints(store, 0, 200, 100, kScreen);
  EXPECT_FLOAT_EQ(fit.cy, 200);
  EXPECT_FLOAT_EQ(fit.a0, 0);
  EXPECT_FLOAT_EQ(fit.a1, pi);
  EXPECT_EQ(store.NodeX(0, 0), 300);
  EXPECT_EQ(store.NodeX(0, 2), 100);
}

TEST_F(Arc, WorksInScreenCoordinates) {
  store.ScrollX = 200;
  store.ScrollY = 400;
  Edges(300, 600, 500, 600);
  const ArcFit fit = ArcThroughPoints(store, 0, 200, 100, kScreen);
  EXPECT_FLOAT_EQ(fit.cx, 200);
  EXPECT_FLOAT_EQ(fit.cy, 200);
  EXPECT_FLOAT_EQ(fit.r, 100);
  // The exchanged edges keep their page coordinates.
  EXPECT_EQ(store.NodeX(0, 0), 500);
  EXPECT_EQ(store.NodeY(0, 0), 600);
  EXPECT_EQ(store.NodeX(0, 2), 300);
}

TEST_F(Arc, CollinearOutsideTheEdgesPutsTheCentreFarAwayBothWays) {
  Edges(100, 200, 300, 200);
  const ArcFit h = ArcThroughPoints(store, 0, 400, 200, kScreen);
  Edges(200, 100, 200, 300);
  const ArcFit v = ArcThroughPoints(store, 0, 200, 400, kScreen);

  EXPECT_FALSE(h.straight);
  EXPECT_FALSE(v.straight);
  EXPECT_EQ(h.cx, 250);
  EXPECT_EQ(std::fabs(h.cy), 3.0f * kScreen);
  // The vertical case is the horizontal one with X and Y exchanged.
  EXPECT_EQ(v.cx, h.cy);
  EXPECT_EQ(v.cy, h.cx);
  EXPECT_EQ(v.r, h.r);
  for (float f : {v.cx, v.cy, v.r, v.a0, v.a1}) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(Arc, TinyDeterminantTakesThePositiveFloorWhateverItsSign) {
  // E0 just off the line through E2 and P makes det = -8 * e0y: 0 for the
  // exact line, and +-0.0001f (the float nearest 0.0001, a little below it)
  // for the two others. All three lie below the floor and use +0.0001, so
  // the centre is pushed to the same side.
  const float nudge = 0.0001f / 8;
  for (float e0y : {0.0f, nudge, -nudge}) {
    Edges(-10, e0y, 0, 0);
    const ArcFit fit = ArcThroughPoints(store, 0, 8, 0, kScreen);
    EXPECT_FALSE(fit.straight);
    EXPECT_EQ(fit.cy, 3.0f * kScreen) << e0y;
  }
}

TEST(EllipseInBoxTest, RadiusIsTheLongerHalfAxis) {
  struct Case {
    float kx, ky, lx, ly;
    float cx, cy, radius, aspect;
  };
  const Case cases[] = {
      {100, 100, 140, 120, 120, 110, 20, 0.5f},
      {140, 120, 100, 100, 120, 110, 20, 0.5f},
      {100, 100, 120, 140, 110, 120, 20, 2},
      {0, 0, 10, 10, 5, 5, 5, 1},
      {0, 0, 30, 0, 15, 0, 0, 1},
      {7, 3, 7, 9, 7, 6, 0, 1},
  };
  for (const Case& c : cases) {
    const EllipseFit fit = EllipseInBox(c.kx, c.ky, c.lx, c.ly);
    EXPECT_EQ(fit.cx, c.cx);
    EXPECT_EQ(fit.cy, c.cy);
    EXPECT_EQ(fit.radius, c.radius) << c.kx << "," << c.ky << " " << c.lx << "," << c.ly;
    EXPECT_EQ(fit.aspect, c.aspect) << c.kx << "," << c.ky << " " << c.lx << "," << c.ly;
  }
}

class ArrowHeads : public ::testing::Test {
 protected:
  void ExpectNode(int h, int i, float x, float y) {
    EXPECT_NEAR(store.NodeX(h, i), x, kTol) << "node " << i;
    EXPECT_NEAR(store.NodeY(h, i), y, kTol) << "node " << i;
  }
  // The barbs lie at length L from the tip, and their midpoint is on the
  // line from the tip back towards (nx, ny).
  void ExpectPointsAwayFrom(int h, float nx, float ny, float len) {
    const float tx = store.NodeX(h, 1);
    const float ty = store.NodeY(h, 1);
    for (int i : {0, 2}) {
      EXPECT_NEAR(Distance(tx, ty, store.NodeX(h, i), store.NodeY(h, i)), len, kTol);
    }
    const float mx = (store.NodeX(h, 0) + store.NodeX(h, 2)) / 2 - tx;
    const float my = (store.NodeY(h, 0) + store.NodeY(h, 2)) / 2 - ty;
    const float d = Distance(tx, ty, nx, ny);
    const float back = len * std::cos(s.ArrowAngle);
    EXPECT_NEAR(mx, (nx - tx) / d * back, kTol);
    EXPECT_NEAR(my, (ny - ty) / d * back, kTol);
  }
  Store store{16, 8};
  ArrowShape s;  // the defaults
};

TEST_F(ArrowHeads, ZigzagEnds) {
  struct Case {
    std::vector<Point> nodes;
    int k, width;
    Point n0, n2;
  };
  const Case cases[] = {
      // Running to the right, head at the last node.
      {{{50, 100}, {100, 100}}, 1, 0, {92.482f, 97.264f}, {92.482f, 102.736f}},
      {{{50, 100}, {100, 100}}, 0, 0, {57.518f, 102.736f}, {57.518f, 97.264f}},
      {{{50, 100}, {100, 100}}, 1, 2, {89.663f, 96.238f}, {89.663f, 103.762f}},
      // Running down the screen.
      {{{100, 50}, {100, 100}}, 1, 0, {102.736f, 92.482f}, {97.264f, 92.482f}},
      // The neighbour of the last node is LastNode - 1.
      {{{0, 0}, {50, 100}, {100, 100}}, 2, 0, {92.482f, 97.264f}, {92.482f, 102.736f}},
  };
  for (const Case& c : cases) {
    store.ObjCount = 0;
    const int o = AddObject(store, kZigzag, {}, 0, 0, c.width);
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
      store.NodeX(o, int(i)) = c.nodes[i].first;
      store.NodeY(o, int(i)) = c.nodes[i].second;
    }
    store.Head(o, LastNode) = store.Head(o, LastPickNode) =
        static_cast<int16_t>(c.nodes.size() - 1);
    const int h = AddArrowHead(store, o, c.k);
    PlaceArrowHead(store, s, o, c.k, h);
    ExpectNode(h, 0, c.n0.first, c.n0.second);
    ExpectNode(h, 1, c.nodes[c.k].first, c.nodes[c.k].second);
    ExpectNode(h, 2, c.n2.first, c.n2.second);
  }
}

TEST_F(ArrowHeads, CurveEndsFollowTheParabolaNearTheEnd) {
  const int o = AddLine(store, kCurve, {{0, 100}, {50, 50}, {100, 100}}, 1);
  const int last = AddArrowHead(store, o, 2);
  const int first = AddArrowHead(store, o, 0);
  PlaceArrowHead(store, s, o, 2, last);
  PlaceArrowHead(store, s, o, 0, first);
  // t = 1.8 and t = 0.2 on the parabola through the three nodes.
  ExpectPointsAwayFrom(last, 90, 82, 9.5f);
  ExpectPointsAwayFrom(first, 10, 82, 9.5f);
}

TEST_F(ArrowHeads, ArcEndsLeanTowardsTheInside) {
  // Quarter arc about (100, 100) of radius 50 from angle 0 to pi / 2.
  const int o =
      AddObject(store, kArc, {{150, 100}, {100, 100}, {100, 50}, {50, 0}, {0, pi / 2}}, 2, -1);
  const int start = AddArrowHead(store, o, 0);
  const int end = AddArrowHead(store, o, 2);
  PlaceArrowHead(store, s, o, 0, start);
  PlaceArrowHead(store, s, o, 2, end);
  const float back = 8 * std::cos(pi / 9);
  const float lean = std::sin(pi / 30);
  const float along = std::cos(pi / 30);
  ExpectPointsAwayFrom(start, 150 - lean, 100 - along, 8);
  ExpectNode(start, 1, 150, 100);
  EXPECT_NEAR((store.NodeX(start, 0) + store.NodeX(start, 2)) / 2, 150 - back * lean, kTol);
  ExpectPointsAwayFrom(end, 100 + along, 50 + lean, 8);
}

TEST_F(ArrowHeads, ToggleMakesThenRemoves) {
  const int o = AddLine(store, 201, {{50, 100}, {100, 100}}, 1);
  AddLine(store, kZigzag, {{0, 0}, {1, 1}});
  int drawn = -1;
  int calls = 0;
  auto draw = [&](int h) {
    drawn = h;
    ++calls;
  };

  ASSERT_EQ(ToggleArrowHead(store, s, o, 1, draw), ArrowToggle::Made);
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(store.ObjCount, 2);  // the caller commits
  const int expected[] = {kArrowHead, 2, -1, -2, 1, o, 1};
  for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(store.Head(2, slot), expected[slot]) << slot;
  ExpectNode(2, 1, 100, 100);
  store.CommitObjects(1);
  EXPECT_EQ(FindArrowHead(store, o, 1), 2);
  EXPECT_EQ(FindArrowHead(store, o, 0), -1);

  EXPECT_EQ(ToggleArrowHead(store, s, o, 1, draw), ArrowToggle::Removed);
  EXPECT_EQ(store.ObjCount, 2);
  EXPECT_EQ(FindArrowHead(store, o, 1), -1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ArrowHeads, ToggleOnAFullStoreIsRefusedButRemovalStillWorks) {
  Store full(4, 4);
  const int o = AddLine(full, kZigzag, {{50, 100}, {100, 100}});
  const int h = AddArrowHead(full, o, 0);
  for (int i = 0; i < 3; ++i) AddLine(full, kZigzag, {{0, 0}, {1, 1}});
  ASSERT_TRUE(full.IsFull());
  bool drew = false;
  EXPECT_EQ(ToggleArrowHead(full, s, o, 1, [&](int) { drew = true; }), ArrowToggle::Refused);
  EXPECT_FALSE(drew);
  EXPECT_EQ(full.ObjCount, 5);
  EXPECT_EQ(full.KindOf(4), kZigzag);
  EXPECT_EQ(ToggleArrowHead(full, s, o, 0, nullptr), ArrowToggle::Removed);
  EXPECT_EQ(full.ObjCount, 4);
  EXPECT_EQ(FindArrowHead(full, o, 0), -1);
  (void)h;
}

}  // namespace
}  // namespace vexo
