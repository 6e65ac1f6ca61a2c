// SPDX-License-Identifier: MIT
#include "model/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/geometry.h"
#include "common/store_builder.h"

namespace vexo {
namespace {

using testing::AddArrowHead;
using testing::AddClosed;
using testing::AddLine;
using testing::AddObject;
using testing::Point;

class Transforms : public ::testing::Test {
 protected:
  std::vector<Point> Nodes(int o) const {
    std::vector<Point> out;
    for (int i = 0; i <= store.Head(o, LastNode); ++i)
      out.emplace_back(store.NodeX(o, i), store.NodeY(o, i));
    return out;
  }
  void ExpectNodes(int o, const std::vector<Point>& want, float tol) {
    ASSERT_EQ(store.Head(o, LastNode), int(want.size()) - 1);
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(store.NodeX(o, int(i)), want[i].first, tol) << "node " << i;
      EXPECT_NEAR(store.NodeY(o, int(i)), want[i].second, tol) << "node " << i;
    }
  }
  Store store{32, 16};
  ArrowShape s;  // the defaults
};

TEST_F(Transforms, ToggleKindSwapsLinesAndCurvesKeepingTheGroup) {
  struct Case {
    int code;
    int nodes;  // including a closing node for kinds 2 and 4
    int code2;
    int nodes2;
  };
  const Case cases[] = {
      {1, 4, 3, 5},                        // zigzag of 4 nodes becomes a curve of 5
      {3, 5, 1, 5},     {203, 3, 201, 3},  // group part kept
      {2, 5, 4, 5},     {2, 4, 4, 5},      // odd LastNode: one node inserted
      {404, 5, 402, 5},
  };
  for (const Case& c : cases) {
    store.ObjCount = 0;
    const int o = AddObject(store, c.code, {}, 0, 0);
    for (int i = 0; i < c.nodes; ++i) {
      store.NodeX(o, i) = float(10 * i);
      store.NodeY(o, i) = float(i * i);
    }
    const bool closed = c.code % 100 == kPolygon || c.code % 100 == kClosedCurve;
    if (closed) {
      store.NodeX(o, c.nodes - 1) = store.NodeX(o, 0);
      store.NodeY(o, c.nodes - 1) = store.NodeY(o, 0);
    }
    store.Head(o, LastNode) = static_cast<int16_t>(c.nodes - 1);
    store.Head(o, LastPickNode) = store.Head(o, LastEditNode) =
        static_cast<int16_t>(closed ? c.nodes - 2 : c.nodes - 1);
    store.Dirty = false;

    ASSERT_TRUE(ToggleKind(store, s, o)) << c.code;
    EXPECT_EQ(store.Head(o, KindCode), c.code2) << c.code;
    EXPECT_EQ(store.Head(o, LastNode), c.nodes2 - 1) << c.code;
    EXPECT_TRUE(store.Dirty);
    if (closed) {
      const int n = store.Head(o, LastNode);
      EXPECT_EQ(store.NodeX(o, n), store.NodeX(o, 0)) << c.code;
      EXPECT_EQ(store.NodeY(o, n), store.NodeY(o, 0)) << c.code;
      EXPECT_EQ(store.Head(o, LastPickNode), n - 1) << c.code;
    }
    ASSERT_TRUE(ToggleKind(store, s, o));
    EXPECT_EQ(store.Head(o, KindCode), c.code) << c.code;
  }
}

TEST_F(Transforms, ToggleKindMovesTheArrowHeadOnTheLastNode) {
  const int o = AddLine(store, kZigzag, {{0, 0}, {10, 0}, {20, 0}, {60, 0}}, 0);
  const int atStart = AddArrowHead(store, o, 0);
  const int atEnd = AddArrowHead(store, o, 3);
  store.Head(o, Width) = 2;  // the Edit command's current width

  ASSERT_TRUE(ToggleKind(store, s, o));
  ASSERT_EQ(store.Head(o, LastNode), 4);
  EXPECT_EQ(store.Head(atStart, Fill), 0);
  EXPECT_EQ(store.Head(atEnd, Fill), 4);
  for (int h : {atStart, atEnd}) EXPECT_EQ(store.Head(h, Width), 2);
  EXPECT_EQ(store.NodeX(atEnd, 1), 60);
  EXPECT_EQ(store.NodeX(atStart, 1), 0);
  // Re-placed with the new length 8 + 1.5 * 2.
  EXPECT_NEAR(Distance(60, 0, store.NodeX(atEnd, 0), store.NodeY(atEnd, 0)), 11, 1e-3);
}

TEST_F(Transforms, ToggleKindRefusesWhatItCannotHold) {
  Store small(4, 3);
  AddLine(small, kZigzag, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  AddObject(small, kBox, {{0, 0}, {5, 5}}, 1, -1);
  EXPECT_FALSE(ToggleKind(small, s, 0));
  EXPECT_EQ(small.Head(0, KindCode), kZigzag);
  EXPECT_EQ(small.Head(0, LastNode), 3);
  EXPECT_EQ(small.NodeX(0, 3), 30);
  EXPECT_FALSE(ToggleKind(small, s, 1));
  EXPECT_EQ(small.Head(1, KindCode), kBox);
  EXPECT_FALSE(small.Dirty);
}

TEST_F(Transforms, RegularPolygonKeepsThePickedVertex) {
  const int o = AddClosed(store, kPolygon, {{100, 100}, {200, 110}, {210, 200}, {90, 190}});
  ASSERT_TRUE(ReshapeNodes(store, s, o, 1));
  // Centroid (150, 150); the vertex (200, 110) turned by quarter turns counter-clockwise.
  ExpectNodes(o, {{200, 110}, {110, 100}, {100, 190}, {190, 200}, {200, 110}}, 2e-3f);
  EXPECT_EQ(store.NodeX(o, 0), 200);
  EXPECT_EQ(store.NodeX(o, 4), 200);
  EXPECT_TRUE(store.Dirty);
}

TEST_F(Transforms, InclinedEllipseStartsOnTheShortAxis) {
  const int o = AddClosed(store, kClosedCurve, {{240, 300}, {200, 320}, {160, 300}, {200, 280}});
  ASSERT_TRUE(ReshapeNodes(store, s, o, 2));
  ExpectNodes(o, {{200, 280}, {160, 300}, {200, 320}, {240, 300}, {200, 280}}, 1e-3f);
  EXPECT_EQ(store.NodeX(o, 4), store.NodeX(o, 0));
  EXPECT_EQ(store.NodeY(o, 4), store.NodeY(o, 0));
}

TEST_F(Transforms, HalfEllipseBulgesToTheSideOfTheNodes) {
  struct Case {
    std::vector<Point> nodes;
    std::vector<Point> want;
  };
  const Case cases[] = {
      {{{300, 200}, {200, 100}, {100, 200}}, {{300, 200}, {200, 100}, {100, 200}}},
      {{{300, 200}, {200, 250}, {100, 200}}, {{300, 200}, {200, 250}, {100, 200}}},
      // Long semi-axis 120 towards the top node, short one stretched to reach node 0.
      {{{300, 200}, {280, 130}, {200, 80}, {120, 130}, {100, 200}},
       {{300, 200}, {270.711f, 115.147f}, {200, 80}, {129.289f, 115.147f}, {100, 200}}},
  };
  for (const Case& c : cases) {
    store.ObjCount = 0;
    const int o = AddObject(store, kCurve, {}, 0, 0);
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
      store.NodeX(o, int(i)) = c.nodes[i].first;
      store.NodeY(o, int(i)) = c.nodes[i].second;
    }
    const int n = int(c.nodes.size()) - 1;
    store.Head(o, LastNode) = store.Head(o, LastPickNode) = store.Head(o, LastEditNode) =
        static_cast<int16_t>(n);
    ASSERT_TRUE(ReshapeNodes(store, s, o, 1));
    ExpectNodes(o, c.want, 5e-3f);
  }
}

TEST_F(Transforms, HalfEllipseRunsFromNodeZeroToTheOppositeEnd) {
  const int o =
      AddLine(store, kCurve, {{300, 200}, {270, 140}, {210, 100}, {130, 120}, {100, 200}});
  ASSERT_TRUE(ReshapeNodes(store, s, o, 2));
  EXPECT_NEAR(store.NodeX(o, 0), 300, 1e-2);
  EXPECT_NEAR(store.NodeY(o, 0), 200, 1e-2);
  EXPECT_NEAR(store.NodeX(o, 4), 100, 1e-2);
  EXPECT_NEAR(store.NodeY(o, 4), 200, 1e-2);
  for (int i = 1; i < 4; ++i) EXPECT_LT(store.NodeY(o, i), 200) << i;
}

TEST_F(Transforms, ReshapeReplacesArrowHeads) {
  const int o = AddLine(store, kCurve, {{300, 200}, {280, 130}, {200, 80}, {120, 130}, {100, 200}});
  const int h = AddArrowHead(store, o, 4);
  store.Head(o, Width) = 1;
  ASSERT_TRUE(ReshapeNodes(store, s, o, 0));
  EXPECT_EQ(store.Head(h, Width), 1);
  EXPECT_EQ(store.NodeX(h, 1), store.NodeX(o, 4));
  EXPECT_EQ(store.NodeY(h, 1), store.NodeY(o, 4));
}

TEST_F(Transforms, DegenerateReshapesLeaveTheObjectAsItWas) {
  struct Case {
    const char* what;
    int kind;
    std::vector<Point> nodes;  // all nodes, closing copy included
    int lastPick;
  };
  const Case cases[] = {
      {"polygon on one point", kPolygon, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 2},
      {"closed curve on one point", kClosedCurve, {{7, 7}, {7, 7}, {7, 7}}, 1},
      {"curve on one point", kCurve, {{9, 9}, {9, 9}, {9, 9}}, 2},
      {"half ellipse with coinciding ends", kCurve, {{100, 100}, {150, 50}, {100, 100}}, 2},
      {"polygon of one vertex", kPolygon, {{5, 5}, {5, 5}}, 0},
      {"curve below three nodes", kCurve, {{5, 5}, {8, 9}}, 1},
      {"zigzag", kZigzag, {{0, 0}, {10, 0}, {10, 10}}, 2},
  };
  for (const Case& c : cases) {
    store.ObjCount = 0;
    store.Dirty = false;
    const int o = AddObject(store, c.kind, {}, 0, 0);
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
      store.NodeX(o, int(i)) = c.nodes[i].first;
      store.NodeY(o, int(i)) = c.nodes[i].second;
    }
    store.Head(o, LastNode) = static_cast<int16_t>(c.nodes.size() - 1);
    store.Head(o, LastPickNode) = store.Head(o, LastEditNode) = static_cast<int16_t>(c.lastPick);
    EXPECT_FALSE(ReshapeNodes(store, s, o, 0)) << c.what;
    EXPECT_EQ(Nodes(o), c.nodes) << c.what;
    EXPECT_FALSE(store.Dirty) << c.what;
  }
}

TEST_F(Transforms, RotateTurnsCounterClockwiseAboutTheNode) {
  const int o = AddLine(store, kZigzag, {{100, 100}, {110, 100}, {100, 80}});
  RotateNodes(store, o, 0, 2);
  ExpectNodes(o, {{100, 100}, {100, 90}, {80, 100}}, 1e-3f);
  EXPECT_EQ(store.NodeX(o, 0), 100);
  EXPECT_EQ(store.NodeY(o, 0), 100);

  const int p = AddLine(store, kZigzag, {{100, 100}, {110, 100}, {100, 80}});
  RotateNodes(store, p, 0, 4);
  RotateNodes(store, p, 0, 4);
  ExpectNodes(p, {{100, 100}, {100, 90}, {80, 100}}, 1e-3f);

  // A negative divisor turns clockwise; 0 has no angle and changes nothing.
  const int q = AddLine(store, kZigzag, {{110, 100}, {100, 100}});
  RotateNodes(store, q, 1, -2);
  ExpectNodes(q, {{100, 110}, {100, 100}}, 1e-3f);
  RotateNodes(store, q, 1, 0);
  ExpectNodes(q, {{100, 110}, {100, 100}}, 1e-3f);
}

TEST_F(Transforms, MirrorAboutTheLineThroughTheNode) {
  const int o = AddLine(store, kZigzag, {{50, 100}, {80, 130}, {20, 60}});
  MirrorNodes(store, o, 0, true);
  EXPECT_EQ(Nodes(o), (std::vector<Point>{{50, 100}, {80, 70}, {20, 140}}));
  MirrorNodes(store, o, 0, false);
  EXPECT_EQ(Nodes(o), (std::vector<Point>{{50, 100}, {20, 70}, {80, 140}}));
  EXPECT_EQ(store.Head(o, KindCode), kZigzag);
}

class Nearest : public Transforms {};

TEST_F(Nearest, EmptyAndSingleFigures) {
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(-1, -1));
  AddLine(store, kZigzag, {{100, 100}, {200, 200}});
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(0, -1));
}

TEST_F(Nearest, OrdersByDistanceWithTiesToTheEarlier) {
  AddLine(store, kZigzag, {{30, 0}, {500, 500}});
  AddLine(store, kZigzag, {{500, 500}, {10, 0}});
  AddLine(store, kZigzag, {{20, 0}, {500, 500}});
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(1, 2));
  AddLine(store, kZigzag, {{0, 10}, {500, 500}});
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(1, 3));
  AddLine(store, kZigzag, {{0, -10}, {500, 500}});
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(1, 3));
}

TEST_F(Nearest, ArrowHeadsAndNonPointNodesDoNotCount) {
  const int line = AddLine(store, kZigzag, {{300, 300}, {400, 300}});
  AddObject(store, kArrowHead, {{1, 1}, {2, 2}, {3, 3}}, -1, -2, 0, line, 1);
  // Circle: node 2 holds the radius; string: nodes 1.. hold character bytes.
  AddObject(store, kCircle, {{500, 500}, {520, 500}, {2, 2}}, 1, -1);
  AddObject(store, kString, {{600, 600}, {2, 2}}, 0, -1, 10);
  AddObject(store, kArc, {{800, 800}, {700, 800}, {700, 700}, {2, 0}, {0, 2}}, 2, -1);
  EXPECT_EQ(NearestTwoObjects(store, 2, 2), std::make_pair(line, 2));
}

TEST_F(Nearest, DistancesAreCappedAtOneThousand) {
  // Both are farther than 1000 units: equal then, so the earlier comes first.
  AddLine(store, kZigzag, {{5000, 0}, {5000, 10}});
  AddLine(store, kZigzag, {{3000, 0}, {3000, 10}});
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(0, 1));
}

TEST_F(Nearest, ScreenPointIsShiftedByTheScroll) {
  AddLine(store, kZigzag, {{0, 0}, {10, 0}});
  AddLine(store, kZigzag, {{200, 400}, {210, 400}});
  store.ScrollX = 200;
  store.ScrollY = 400;
  EXPECT_EQ(NearestTwoObjects(store, 0, 0), std::make_pair(1, 0));
}

}  // namespace
}  // namespace vexo
