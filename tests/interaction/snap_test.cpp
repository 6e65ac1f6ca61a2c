// SPDX-License-Identifier: MIT
// Snapping driven headless: a drawing, a pointer near a candidate or just
// beyond 1 mm, and the node that a click then stores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "edit_fixture.h"
#include "interaction/snap.h"
#include "interaction/typed_point.h"

namespace vexo::test {
namespace {

constexpr int L = kLeftButton;
constexpr int R = kRightButton;
constexpr double kPi = 3.14159265358979323846;
// 1e-4 mm in page units.
constexpr double kCrossingTolerance = 4e-4;

SnapModes Only(SnapKind k) {
  SnapModes m;
  m.nodes = k == SnapKind::Node;
  m.centres = k == SnapKind::Centre;
  m.intersections = k == SnapKind::Intersection;
  m.onObjects = k == SnapKind::OnObject;
  return m;
}

class SnapTest : public EditTest {
 public:
  using EditTest::Add;
  using EditTest::Box;
  using EditTest::Circle;
  using EditTest::G;
  using EditTest::Line;
  using EditTest::Move;
  using EditTest::S;
  using EditTest::commands;

  // A click as the window delivers it: a move to the place first.
  void MoveClick(int button, float x, float y, int shift = 0) {
    Move(x, y, shift);
    G().AreaMouseDown(button, shift, x, y);
    G().AreaMouseUp(button, shift, x, y);
  }
  int Arc(float cx, float cy, float r, float a0, float a1) {
    return Add(kArc,
               {{cx + r * std::cos(a0), cy - r * std::sin(a0)},
                {cx, cy},
                {cx + r * std::cos(a1), cy - r * std::sin(a1)},
                {r, a0},
                {0, a1}},
               2, -1);
  }
  int Ellipse(float cx, float cy, float r, float aspect) {
    return Add(kEllipse, {{cx, cy}, {cx + r, cy}, {r, aspect}}, 1, -1);
  }

 protected:
  // The first node of a new zigzag clicked at (x, y); returns its object.
  int ZigzagFrom(float x, float y) {
    commands.DrawButton(CodeOf(Command::Zigzag) - 1);
    MoveClick(L, x, y);
    MoveClick(R, 600, 900);
    return S().ObjCount - 1;
  }

  // Every shape drawn in invert mode since the last clear was drawn an even
  // number of times: no trace is left on the picture.
  void ExpectNoTrace() {
    // An editing command keeps its node marks on: ending it takes them off.
    if (EditGestures::IsEditCommand(state.CurCommand)) G().AreaDoubleClick();
    using Op = RecordingSurface::Op;
    const auto& calls = host.surface.calls;
    std::size_t start = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].op == Op::Clear) start = i + 1;
    }
    std::map<std::tuple<int, float, float, float, float, float>, int> times;
    for (std::size_t i = start; i < calls.size(); ++i) {
      const auto& c = calls[i];
      if (c.mode == DrawMode::Invert) ++times[{static_cast<int>(c.op), c.a, c.b, c.c, c.d, c.e}];
    }
    for (const auto& [k, n] : times) {
      EXPECT_EQ(n % 2, 0) << "a trace was left: op " << std::get<0>(k) << " at " << std::get<1>(k)
                          << "," << std::get<2>(k);
    }
  }
};

void Draw(SnapTest& t, Command c) { t.commands.DrawButton(CodeOf(c) - 1); }
void Edit(SnapTest& t, Command c) { t.commands.EditButton(CodeOf(c) - CodeOf(Command::Copy)); }

// ------------------------------------------------------------------ each mode

struct ModeCase {
  const char* name;
  SnapKind mode;
  std::function<void(SnapTest&)> draw;
  double tx, ty;  // the candidate
  float nx, ny;   // a pointer 0.8 mm or less from it
  float fx, fy;   // a pointer just beyond 1 mm from every candidate
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class SnapModeTest : public SnapTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SnapModeTest, AClickNearTheCandidateStoresItAndOneBeyondStoresThePointer) {
  const ModeCase& c = GetParam();
  c.draw(*this);
  program.settings.Snap = Only(c.mode);
  const bool exact = c.mode == SnapKind::Node || c.mode == SnapKind::Centre;

  const int near = ZigzagFrom(c.nx, c.ny);
  if (exact) {
    EXPECT_EQ(S().NodeX(near, 0), static_cast<float>(c.tx));
    EXPECT_EQ(S().NodeY(near, 0), static_cast<float>(c.ty));
  } else {
    EXPECT_NEAR(S().NodeX(near, 0), c.tx, kCrossingTolerance);
    EXPECT_NEAR(S().NodeY(near, 0), c.ty, kCrossingTolerance);
  }
  // The zigzag would be a candidate for the next one.
  S().RemoveObject(near);
  const int far = ZigzagFrom(c.fx, c.fy);
  EXPECT_EQ(S().NodeX(far, 0), c.fx);
  EXPECT_EQ(S().NodeY(far, 0), c.fy);
  ExpectNoTrace();
}

void TwoZigzags(SnapTest& t) {
  t.Line(kZigzag, {{100, 100}, {200, 200}});
  t.Line(kZigzag, {{100, 200}, {200, 100}});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SnapModeTest,
    ::testing::Values(
        ModeCase{"ZigzagEnd", SnapKind::Node,
                 [](SnapTest& t) { t.Line(kZigzag, {{100.25f, 100}, {160, 140}}); }, 100.25, 100,
                 103.45f, 100, 104.3f, 100},
        ModeCase{"CurveMiddleNode", SnapKind::Node,
                 [](SnapTest& t) { t.Line(kCurve, {{100, 100}, {150, 60}, {200, 100}}); }, 150, 60,
                 148, 62, 150, 64.1f},
        ModeCase{"BoxCornerNotStored", SnapKind::Node,
                 [](SnapTest& t) { t.Box(kBox, 100, 100, 200, 180, 0); }, 100, 180, 102, 182, 100,
                 184.05f},
        ModeCase{"ArcEnd", SnapKind::Node,
                 [](SnapTest& t) { t.Arc(300, 300, 40, 0, static_cast<float>(kPi / 2)); }, 340,
                 300, 341, 302, 344.1f, 300},
        ModeCase{"StringAnchor", SnapKind::Node,
                 [](SnapTest& t) { t.Add(kString, {{250, 250}}, 0, 0); }, 250, 250, 247, 251,
                 245.9f, 250},
        ModeCase{"CircleCentre", SnapKind::Centre,
                 [](SnapTest& t) { t.Circle(kCircle, 300.5f, 300, 50); }, 300.5, 300, 303, 301,
                 304.6f, 300},
        ModeCase{"ArcCentre", SnapKind::Centre,
                 [](SnapTest& t) { t.Arc(300, 300, 40, 0, static_cast<float>(kPi / 2)); }, 300,
                 300, 298, 303, 300, 304.01f},
        ModeCase{"EllipseCentre", SnapKind::Centre,
                 [](SnapTest& t) { t.Ellipse(300, 300, 60, 0.5f); }, 300, 300, 302, 302, 296,
                 303},
        ModeCase{"BoxCentre", SnapKind::Centre,
                 [](SnapTest& t) { t.Box(kBox, 100, 100, 201, 181, 0); }, 150.5, 140.5, 151, 142,
                 150.5f, 144.6f},
        ModeCase{"BoxSideMiddle", SnapKind::Centre,
                 [](SnapTest& t) { t.Box(kFilledBox, 100, 100, 201, 181, 1); }, 150.5, 181, 149,
                 183, 150.5f, 185.1f},
        ModeCase{"SegmentMiddle", SnapKind::Centre,
                 [](SnapTest& t) {
                   t.Line(kPolygon, {{100, 100}, {131, 100}, {120, 150}, {100, 100}});
                 },
                 115.5, 100, 116, 97, 115.5f, 95.9f},
        ModeCase{"CrossingSegments", SnapKind::Intersection, TwoZigzags, 150, 150, 152, 151, 150,
                 154.1f},
        ModeCase{"SlantedSegments", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Line(kZigzag, {{0, 0}, {300, 100}});
                   t.Line(kZigzag, {{120, 90}, {180, 0}});
                 },
                 120 + 300.0 / 11, 49 + 1.0 / 11, 149, 50, 147.27f, 53.2f},
        ModeCase{"SegmentAndCircle", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Circle(kCircle, 200, 200, 50);
                   t.Line(kZigzag, {{100, 230}, {300, 230}});
                 },
                 240, 230, 242, 231, 240, 234.2f},
        ModeCase{"TwoCircles", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Circle(kCircle, 100, 100, 50);
                   t.Circle(kCircle, 160, 100, 50);
                 },
                 130, 60, 131, 62, 130, 56},
        ModeCase{"ArcAndSegmentInItsRange", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Arc(200, 200, 50, 0, static_cast<float>(kPi / 2));
                   t.Line(kZigzag, {{100, 170}, {300, 170}});
                 },
                 240, 170, 241, 172, 240, 174.1f},
        ModeCase{"EllipseAndSegment", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Ellipse(300, 300, 60, 0.5f);
                   t.Line(kZigzag, {{330, 200}, {330, 400}});
                 },
                 330, 300 - 30 * std::sqrt(0.75), 331, 273, 330, 269.9f},
        ModeCase{"EllipseAndCircle", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Ellipse(300, 300, 60, 0.5f);
                   t.Circle(kCircle, 300, 300, 45);
                 },
                 300 + std::sqrt(1500.0), 300 - std::sqrt(525.0), 340, 278, 338.7f, 272.9f},
        ModeCase{"CurveAndSegment", SnapKind::Intersection,
                 [](SnapTest& t) {
                   t.Line(kCurve, {{100, 400}, {150, 350}, {200, 400}});
                   t.Line(kZigzag, {{100, 370}, {200, 370}});
                 },
                 150 + 50 * std::sqrt(0.4), 370, 183, 371, 181.6f, 374.1f},
        ModeCase{"OnCircle", SnapKind::OnObject,
                 [](SnapTest& t) { t.Circle(kCircle, 300, 200, 40); }, 340, 200, 343, 200, 344.1f,
                 200},
        ModeCase{"OnSegment", SnapKind::OnObject,
                 [](SnapTest& t) { t.Line(kZigzag, {{100, 100}, {300, 100}}); }, 180, 100, 180,
                 103.5f, 180, 104.1f},
        ModeCase{"OnEllipse", SnapKind::OnObject,
                 [](SnapTest& t) { t.Ellipse(300, 300, 60, 0.5f); }, 300, 270, 300, 267, 300,
                 265.9f},
        // 3 and 4.1 units off the curve's point at t = 0.5 along its normal.
        ModeCase{"OnCurve", SnapKind::OnObject,
                 [](SnapTest& t) { t.Line(kCurve, {{100, 400}, {150, 350}, {200, 400}}); }, 125,
                 362.5, 127.1213f, 364.6213f, 127.8991f, 365.3991f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapTest, AnArcHasNoCrossingOutsideItsRange) {
  Arc(200, 200, 50, 0, static_cast<float>(kPi / 2));
  Line(kZigzag, {{100, 170}, {300, 170}});
  SnapModes m;
  m.intersections = true;
  // The whole circle would cross the line at (160, 170) too.
  EXPECT_EQ(FindSnap(S(), m, 161, 171).kind, SnapKind::None);
  EXPECT_EQ(FindSnap(S(), m, 241, 171).kind, SnapKind::Intersection);
}

TEST_F(SnapTest, OnlyTheFiguresObjectsCountAndTheNearerCandidateWins) {
  Line(kZigzag, {{100, 100}, {160, 100}});
  Line(kZigzag, {{102, 100}, {160, 300}});
  // A working copy beyond ObjCount is no candidate.
  S().NodeX(S().ObjCount, 0) = 101;
  S().NodeY(S().ObjCount, 0) = 100;
  SnapModes m;
  m.nodes = true;
  const SnapPoint p = FindSnap(S(), m, 101.5f, 100);
  EXPECT_EQ(p.kind, SnapKind::Node);
  EXPECT_EQ(p.x, 102);
  EXPECT_EQ(p.object, 1);
  EXPECT_EQ(p.node, 0);
}

// ------------------------------------------------------------------ priorities

TEST_F(SnapTest, NodesBeforeCentresBeforeIntersectionsBeforeOnObjects) {
  // Around the pointer (100, 100): a node 2.2 units away, a centre 1.4, a
  // crossing 1.1 and a point on a line 0.5; each kind wins over the nearer
  // ones after it.
  Line(kZigzag, {{102, 101}, {90, 101}});
  Circle(kCircle, 101, 99, 60);
  Line(kZigzag, {{100.5f, 50}, {100.5f, 250}});
  const auto modes = [](bool n, bool c, bool i, bool o) {
    SnapModes m;
    m.nodes = n;
    m.centres = c;
    m.intersections = i;
    m.onObjects = o;
    return m;
  };
  struct Case {
    SnapModes modes;
    SnapKind kind;
    float x, y;
  };
  const Case cases[] = {
      {modes(true, true, true, true), SnapKind::Node, 102, 101},
      {modes(false, true, true, true), SnapKind::Centre, 101, 99},
      {modes(false, false, true, true), SnapKind::Intersection, 100.5f, 101},
      {modes(false, false, false, true), SnapKind::OnObject, 100.5f, 100},
      {modes(false, false, false, false), SnapKind::None, 0, 0},
  };
  for (const Case& c : cases) {
    const SnapPoint p = FindSnap(S(), c.modes, 100, 100);
    EXPECT_EQ(p.kind, c.kind);
    if (c.kind == SnapKind::None) continue;
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
  }
  // Nothing near: no snap whatever is on.
  EXPECT_EQ(FindSnap(S(), modes(true, true, true, true), 400, 400).kind, SnapKind::None);
}

// ------------------------------------------------------------------ angles

TEST_F(SnapTest, AnglesGiveDirectionsInStepsOfFifteenDegreesAndShiftOrCtrlWin) {
  program.settings.Snap.angles = true;
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  const auto segmentAngle = [&](float x, float y, int shift) {
    const int o = S().ObjCount;
    MoveClick(L, 200, 400);
    MoveClick(R, x, y, shift);
    const double dx = S().NodeX(o, 1) - S().NodeX(o, 0);
    const double dy = -(S().NodeY(o, 1) - S().NodeY(o, 0));
    return std::atan2(dy, dx) * 180 / kPi;
  };
  // 31 degrees up and to the right, 100 units long.
  const float x31 = 200 + 100 * static_cast<float>(std::cos(31 * kPi / 180));
  const float y31 = 400 - 100 * static_cast<float>(std::sin(31 * kPi / 180));
  EXPECT_NEAR(segmentAngle(x31, y31, 0), 30, 1e-4);
  EXPECT_NEAR(segmentAngle(250, 448, 0), -45, 1e-4);
  EXPECT_NEAR(segmentAngle(203, 300, 0), 90, 1e-4);
  // Shift keeps the segment horizontal.
  EXPECT_EQ(segmentAngle(x31, y31, kShiftBit), 0);
  // Ctrl puts the end on whole millimetres instead.
  const int o = S().ObjCount;
  segmentAngle(x31, y31, kCtrlBit);
  EXPECT_EQ(S().NodeX(o, 1), SnapToMillimetre(x31));
  EXPECT_EQ(S().NodeY(o, 1), SnapToMillimetre(y31));
  ExpectNoTrace();
}

TEST_F(SnapTest, ASnapModeWinsOverCtrlButShiftWinsOverIt) {
  Line(kZigzag, {{101.5f, 101.5f}, {400, 300}});
  program.settings.Snap.nodes = true;
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  MoveClick(L, 103, 103, kCtrlBit);
  EXPECT_EQ(S().NodeX(1, 0), 101.5f);
  EXPECT_EQ(S().NodeY(1, 0), 101.5f);
  Move(300, 300);
  // Near (400, 300), but Shift keeps the segment vertical.
  MoveClick(R, 101, 301, kShiftBit);
  EXPECT_EQ(S().NodeX(1, 1), 101.5f);
  EXPECT_EQ(S().NodeY(1, 1), 301);
}

// ------------------------------------------------------------------ commands

// One gesture of a command over a small drawing, whose one click near the
// target is made twice: 0.8 mm off with the node snap on, and exactly on the
// target without it. The two figures must be the same.
struct CommandCase {
  const char* name;
  std::function<void(SnapTest&, float x, float y)> gesture;  // (x, y): the click to snap
  int result;                                                // the object compared
  // The command paints its last trace over instead of removing it.
  bool paintsOver = false;
  friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

constexpr float kTx = 160, kTy = 140;  // the target: the end of object 0

class SnapCommandTest : public SnapTest, public ::testing::WithParamInterface<CommandCase> {
 protected:
  std::vector<float> Run(bool snap) {
    commands.Gestures().CancelCommand();
    S().Clear();
    Line(kZigzag, {{100, 100}, {kTx, kTy}});
    Line(kZigzag, {{300, 300}, {340, 320}, {360, 280}});
    program.settings.Snap = SnapModes{};
    program.settings.Snap.nodes = snap;
    state.CurCommand = Command::None;
    GetParam().gesture(*this, snap ? kTx + 2 : kTx, snap ? kTy - 2.4f : kTy);
    std::vector<float> v;
    const int o = GetParam().result;
    for (int slot = 0; slot < 7; ++slot) v.push_back(S().Head(o, slot));
    for (int i = 0; i <= S().Head(o, LastNode); ++i) {
      v.push_back(S().NodeX(o, i));
      v.push_back(S().NodeY(o, i));
    }
    v.push_back(S().ObjCount);
    return v;
  }
};

TEST_P(SnapCommandTest, TheSnappedClickStoresWhatAClickOnTheTargetStores) {
  const std::vector<float> exact = Run(false);
  const std::vector<float> snapped = Run(true);
  EXPECT_EQ(snapped, exact);
  if (!GetParam().paintsOver) ExpectNoTrace();
}

INSTANTIATE_TEST_SUITE_P(Commands, SnapCommandTest,
                         ::testing::Values(CommandCase{"ZigzagFirst",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Zigzag);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(R, 500, 600);
                                                       },
                                                       2},
                                           CommandCase{"PolygonMiddle",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Polygon);
                                                         t.MoveClick(L, 500, 600);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(R, 520, 700);
                                                       },
                                                       2},
                                           CommandCase{"CurveLast",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Curve);
                                                         t.MoveClick(L, 500, 600);
                                                         t.MoveClick(L, 450, 500);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2},
                                           CommandCase{"ClosedCurveFirst",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::ClosedCurve);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(L, 450, 500);
                                                         t.MoveClick(R, 300, 500);
                                                       },
                                                       2},
                                           CommandCase{"CircleCentre",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Circle);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(R, 200, 200);
                                                       },
                                                       2},
                                           CommandCase{"CircleRadius",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Circle);
                                                         t.MoveClick(L, 200, 220);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2},
                                           CommandCase{"ArcEdge",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Arc);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(L, 260, 140);
                                                         t.MoveClick(R, 210, 100);
                                                       },
                                                       2},
                                           CommandCase{"ArcCircumference",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Arc);
                                                         t.MoveClick(L, 100, 200);
                                                         t.MoveClick(L, 260, 200);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2},
                                           CommandCase{"EllipseCorner",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Ellipse);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(R, 260, 200);
                                                       },
                                                       2},
                                           CommandCase{"BoxCorner",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::Box);
                                                         t.MoveClick(L, 260, 200);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2},
                                           CommandCase{"StringAnchor",
                                                       [](SnapTest& t, float x, float y) {
                                                         Draw(t, Command::String);
                                                         Store& s = t.S();
                                                         const int o = s.ObjCount;
                                                         s.Head(o, KindCode) = kString;
                                                         s.Head(o, LastNode) = 2;
                                                         s.NodeX(o, 1) = 'A';
                                                         s.NodeX(o, 2) = 'b';
                                                         t.G().Draw().StringBuilt();
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2},
                                           CommandCase{"NodeMove",
                                                       [](SnapTest& t, float x, float y) {
                                                         Edit(t, Command::Node);
                                                         t.MoveClick(L, 340, 320);
                                                         t.Move(200, 200);
                                                         t.MoveClick(L, x, y);
                                                       },
                                                       1},
                                           CommandCase{"CopyPickedNode",
                                                       [](SnapTest& t, float x, float y) {
                                                         Edit(t, Command::Copy);
                                                         t.MoveClick(
                                                             L, 341,
                                                             321);  // picked 0.35 mm off its node
                                                         t.Move(250, 200);
                                                         t.Move(x + 1, y + 1);
                                                         t.MoveClick(R, x + 1, y + 1);
                                                       },
                                                       2},
                                           CommandCase{"MovePickedNode",
                                                       [](SnapTest& t, float x, float y) {
                                                         Edit(t, Command::Move);
                                                         t.MoveClick(L, 360, 280);
                                                         t.Move(250, 250);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       1},
                                           CommandCase{"RotatePivot",
                                                       [](SnapTest& t, float x, float y) {
                                                         Edit(t, Command::Rotate);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(L, x, y);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2, true},
                                           CommandCase{"SymmetricPivot",
                                                       [](SnapTest& t, float x, float y) {
                                                         Edit(t, Command::Symmetric);
                                                         t.MoveClick(R, x, y);
                                                       },
                                                       2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapTest, SymmetricPicksTheSnappedNodeNotTheFirstNearOne) {
  Line(kZigzag, {{100, 100}, {160, 100}});
  Line(kZigzag, {{103, 100}, {103, 160}});
  program.settings.Snap.nodes = true;
  Edit(*this, Command::Symmetric);
  MoveClick(R, 103.5f, 100);  // mirrored in the vertical line through the pick
  ASSERT_EQ(S().ObjCount, 3);
  // A copy of the second zigzag, whose node is nearer; in its own line.
  EXPECT_EQ(NodesOf(2), (std::vector<std::pair<float, float>>{{103, 100}, {103, 160}}));
}

TEST_F(SnapTest, TheNodeMovedIsNoCandidateForItself) {
  Line(kZigzag, {{100, 100}, {200, 100}});
  program.settings.Snap.nodes = true;
  Edit(*this, Command::Node);
  MoveClick(L, 200, 100);
  Move(201, 101);
  MoveClick(L, 202, 101);
  EXPECT_EQ(S().NodeX(0, 1), 202);
  EXPECT_EQ(S().NodeY(0, 1), 101);
}

TEST_F(SnapTest, TheMarkFollowsThePointerAndLeavesNoTrace) {
  TwoZigzags(*this);
  program.settings.Snap.intersections = true;
  program.settings.Snap.nodes = true;
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Move(151, 151);
  EXPECT_EQ(G().SnapMark().kind, SnapKind::Intersection);
  Move(101, 102);
  EXPECT_EQ(G().SnapMark().kind, SnapKind::Node);
  Move(400, 400);
  EXPECT_EQ(G().SnapMark().kind, SnapKind::None);
  MoveClick(L, 151, 149);
  Move(199, 199);
  ASSERT_EQ(G().SnapMark().kind, SnapKind::Node);
  G().AreaMouseDown(R, 0, 199, 199);
  EXPECT_EQ(G().SnapMark().kind, SnapKind::None);
  EXPECT_EQ(S().NodeX(2, 1), 200);
  ExpectNoTrace();
  // A key toggles the mode off, taking the mark away.
  Move(101, 102);
  commands.KeyCommand(115, 0);  // F4
  EXPECT_FALSE(program.settings.Snap.nodes);
  EXPECT_EQ(G().SnapMark().kind, SnapKind::None);
  ExpectNoTrace();
  // Flush redraws the picture with the mark shown.
  Move(151, 151);
  ASSERT_EQ(G().SnapMark().kind, SnapKind::Intersection);
  commands.EditButton(CodeOf(Command::Flush) - CodeOf(Command::Copy));
  EXPECT_EQ(G().SnapMark().kind, SnapKind::None);
  Move(152, 150);
  Move(400, 400);
  ExpectNoTrace();
}

TEST_F(SnapTest, WithNoModeOnNothingIsSnappedAndNoMarkIsDrawn) {
  TwoZigzags(*this);
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  const std::size_t before = host.surface.calls.size();
  Move(151, 151);
  EXPECT_EQ(host.surface.calls.size(), before);
  MoveClick(L, 151, 151);
  MoveClick(R, 101, 101);
  EXPECT_EQ(NodesOf(2), (std::vector<std::pair<float, float>>{{151, 151}, {101, 101}}));
}

// ------------------------------------------------------------------ typed points

TEST(TypedPoint, EntriesGiveThePointOrSayWhatIsWrong) {
  const PagePoint last{100, 200};
  struct Case {
    const char* text;
    bool withLast;
    bool ok;
    float x, y;           // page units when ok
    const char* message;  // the start of the error otherwise
  };
  const Case cases[] = {
      {"12.5, 30", false, true, 50, 120, ""},
      {" 0,0 ", false, true, 0, 0, ""},
      {"210, 297", false, true, 840, 1188, ""},
      {"@12.5, 0", true, true, 150, 200, ""},
      {"@-5,2.25", true, true, 80, 209, ""},
      {"@10<90", true, true, 100, 160, ""},
      {"@10<0", true, true, 140, 200, ""},
      {"@ 2 < 180", true, true, 92, 200, ""},
      {"", true, false, 0, 0, "Type x, y"},
      {"12", false, false, 0, 0, "Type x, y"},
      {"1,2,3", false, false, 0, 0, "Type x, y"},
      {"12, x", false, false, 0, 0, "Not a number: x"},
      {"1e3, 4", false, false, 0, 0, "Not a number: 1e3"},
      {"., 4", false, false, 0, 0, "Not a number: ."},
      {"@1, 2", false, false, 0, 0, "No last node"},
      {"<30", true, false, 0, 0, "Polar input needs @"},
      {"@5<", true, false, 0, 0, "Type x, y"},
      {"211, 10", false, false, 0, 0, "Off the page"},
      {"@-30, 0", true, false, 0, 0, "Off the page"},
      {"99999999999999999999999999999999999999999, 1", false, false, 0, 0, "Off the page"},
  };
  for (const Case& c : cases) {
    const TypedPoint t =
        ParseTypedPoint(c.text, c.withLast ? std::optional<PagePoint>(last) : std::nullopt);
    EXPECT_EQ(t.ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(t.point.x, c.x, 1e-4) << c.text;
      EXPECT_NEAR(t.point.y, c.y, 1e-4) << c.text;
    } else {
      EXPECT_EQ(t.error.rfind(c.message, 0), 0u) << c.text << ": " << t.error;
    }
  }
  for (char ch : std::string("0123456789@<")) EXPECT_TRUE(OpensTypedEntry(ch)) << ch;
  for (char ch : std::string("a,. -")) EXPECT_FALSE(OpensTypedEntry(ch)) << ch;
}

TEST_F(SnapTest, ATypedPointIsPlacedAsAClickWithoutSnapping) {
  program.settings.Snap.nodes = true;
  Line(kZigzag, {{41, 80}, {100, 100}});
  EXPECT_FALSE(G().TakesTypedPoint());
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  ASSERT_TRUE(G().TakesTypedPoint());
  EXPECT_FALSE(G().TypedLastNode().has_value());
  const auto place = [&](int button, const char* text) {
    const TypedPoint t = ParseTypedPoint(text, G().TypedLastNode());
    ASSERT_TRUE(t.ok) << text;
    G().TypedClick(button, t.point);
  };
  place(L, "10, 20");
  ASSERT_TRUE(G().TypedLastNode().has_value());
  EXPECT_EQ(G().TypedLastNode()->x, 40);
  place(L, "@12.5, 0");
  place(R, "@5<90");
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(NodesOf(1), (std::vector<std::pair<float, float>>{{40, 80}, {90, 80}, {90, 60}}));
  // Node's move goes from the picked node.
  Edit(*this, Command::Node);
  MoveClick(L, 90, 60);
  ASSERT_TRUE(G().TakesTypedPoint());
  place(L, "@-1, 0");
  EXPECT_EQ(S().NodeX(1, 2), 86);
  EXPECT_EQ(S().NodeY(1, 2), 60);
  ExpectNoTrace();
}

}  // namespace
}  // namespace vexo::test
