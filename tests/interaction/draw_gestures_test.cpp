// SPDX-License-Identifier: MIT
// The draw commands driven with synthetic mouse and key calls, without a
// window: the store is checked, and that every trace drawn was removed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/recording_surface.h"
#include "common/store_builder.h"

#include "interaction/draw_gestures.h"
#include "interaction/cues.h"
#include "render/render.h"
#include "program/program.h"
#include "interaction/main_commands.h"
#include "interaction/fake_host.h"
#include "interaction/main_host.h"

namespace vexo::test {
namespace {

class DrawHost : public FakeHost, public StoreObserver {
 public:
  DrawHost() : FakeHost(400, 300) {}

  Program* program = nullptr;
  GridState* grid = nullptr;
  std::string readX, readY;
  int panelReady = 0;

  void ShowReadout(const std::string& x, const std::string& y) override {
    readX = x;
    readY = y;
  }
  void StringPanelReady() override { ++panelReady; }
  // A removal repaints the whole figure, as the window does.
  void RedrawNeeded() override { RedrawAll(program->store, program->settings, surface, *grid); }
};

constexpr int L = kLeftButton;
constexpr int R = kRightButton;

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program.store.Allocate(program.settings.MaxObject, program.settings.MaxNode);
    program.store.Reset();
    host.program = &program;
    host.grid = &state.grid;
    program.store.observer = &host;
  }

  AreaGestures& G() { return commands.Gestures(); }
  Store& S() { return program.store; }

  void Move(float x, float y, int shift = 0) { G().AreaMouseMove(0, shift, x, y); }
  // A click as the window delivers it: a move to the place, then the press.
  void Click(int button, float x, float y, int shift = 0) {
    Move(x, y, shift);
    G().AreaMouseDown(button, shift, x, y);
    G().AreaMouseUp(button, shift, x, y);
  }

  int Warnings() const {
    int n = 0;
    for (Cue c : cues.played) n += c == Cue::Warning ? 1 : 0;
    return n;
  }

  // Since the last clear, every shape drawn in invert mode was drawn an even
  // number of times, so the picture is what painting the store alone gives.
  void ExpectCleanPicture() {
    using Op = RecordingSurface::Op;
    const auto& calls = host.surface.calls;
    std::size_t start = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].op == Op::Clear) start = i + 1;
    }
    std::map<std::tuple<int, float, float, float, float, float, int>, int> times;
    for (std::size_t i = start; i < calls.size(); ++i) {
      const auto& c = calls[i];
      if (c.mode != DrawMode::Invert) continue;
      ++times[{static_cast<int>(c.op), c.a, c.b, c.c, c.d, c.e, c.penWidth}];
    }
    for (const auto& [k, n] : times) {
      EXPECT_EQ(n % 2, 0) << "a trace was left: op " << std::get<0>(k) << " at " << std::get<1>(k)
                          << "," << std::get<2>(k) << " .. " << std::get<3>(k) << ","
                          << std::get<4>(k);
    }
  }

  int InvertedCalls() const {
    int n = 0;
    for (const auto& c : host.surface.calls) n += c.mode == DrawMode::Invert ? 1 : 0;
    return n;
  }

  void FillStore() {
    Store& s = S();
    while (!s.IsFull()) vexo::testing::AddLine(s, kZigzag, {{10, 10}, {30, 20}});
  }

  Program program;
  MainState state;
  AreaState area;
  struct CueLog : Cues {
    std::vector<Cue> played;
    void Play(Cue cue) override { played.push_back(cue); }
  } cues;
  DrawHost host;
  MainCommands commands{program, state, area, cues, host};
};

struct ClickStep {
  int button;
  float x, y;
};

struct PolylineCase {
  const char* name;
  Command command;
  std::vector<ClickStep> clicks;
  int objects;    // ObjCount afterwards
  int lastNode;   // of object 0
  int lastPick;   // of object 0
  bool tracking;  // still entering afterwards
  friend void PrintTo(const PolylineCase& c, std::ostream* os) { *os << c.name; }
};

class PolylineTest : public DrawTest, public ::testing::WithParamInterface<PolylineCase> {};

TEST_P(PolylineTest, ClicksGiveTheStoredFigure) {
  const PolylineCase& c = GetParam();
  commands.DrawButton(CodeOf(c.command) - 1);
  for (const ClickStep& k : c.clicks) Click(k.button, k.x, k.y);
  EXPECT_EQ(S().ObjCount, c.objects);
  EXPECT_EQ(area.Tracking, c.tracking);
  EXPECT_EQ(state.CurCommand, c.command);  // the command stays for the next figure
  if (c.objects == 0) return;
  EXPECT_EQ(S().KindOf(0), CodeOf(c.command));
  EXPECT_EQ(S().Head(0, LastNode), c.lastNode);
  EXPECT_EQ(S().Head(0, LastPickNode), c.lastPick);
  EXPECT_EQ(S().Head(0, LastEditNode), c.lastPick);
  EXPECT_EQ(S().NodeX(0, 0), c.clicks[0].x);
  EXPECT_EQ(S().NodeY(0, 0), c.clicks[0].y);
  if (c.command == Command::Polygon || c.command == Command::ClosedCurve) {
    EXPECT_EQ(S().NodeX(0, c.lastNode), S().NodeX(0, 0));
    EXPECT_EQ(S().NodeY(0, c.lastNode), S().NodeY(0, 0));
  }
  EXPECT_TRUE(S().Dirty);
  ExpectCleanPicture();
}

INSTANTIATE_TEST_SUITE_P(
    Figures, PolylineTest,
    ::testing::Values(
        PolylineCase{
            "ZigzagLeftRight", Command::Zigzag, {{L, 20, 20}, {R, 80, 50}}, 1, 1, 1, false},
        PolylineCase{"PolygonLeftLeftRight",
                     Command::Polygon,
                     {{L, 20, 20}, {L, 80, 20}, {R, 50, 70}},
                     1,
                     3,
                     2,
                     false},
        PolylineCase{
            "PolygonLeftRightIgnored", Command::Polygon, {{L, 20, 20}, {R, 80, 20}}, 0, 0, 0, true},
        PolylineCase{"CurveOfFourClicksGetsFiveNodes",
                     Command::Curve,
                     {{L, 20, 20}, {L, 60, 40}, {L, 100, 20}, {R, 140, 60}},
                     1,
                     4,
                     4,
                     false},
        PolylineCase{"ClosedCurveOfThreeGetsAnOddCount",
                     Command::ClosedCurve,
                     {{L, 20, 20}, {L, 80, 20}, {R, 50, 70}},
                     1,
                     4,
                     3,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
  Command command;
  int clicks;    // left clicks until the figure finishes by itself
  int lastNode;  // stored
  friend void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << "command " << CodeOf(c.command) << " after " << c.clicks << " clicks";
  }
};

class NodeLimitTest : public DrawTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(NodeLimitTest, FigureFinishesByItselfWithinMaxNode) {
  const LimitCase& c = GetParam();
  ASSERT_EQ(S().MaxNode, 31);
  commands.DrawButton(CodeOf(c.command) - 1);
  for (int i = 0; i < c.clicks - 1; ++i) {
    Click(L, 10.0f + 10.0f * static_cast<float>(i), i % 2 == 0 ? 20.0f : 60.0f);
    ASSERT_EQ(S().ObjCount, 0) << "finished early at click " << i + 1;
  }
  Click(L, 10.0f + 10.0f * static_cast<float>(c.clicks - 1), 100);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_FALSE(area.Tracking);
  EXPECT_EQ(S().Head(0, LastNode), c.lastNode);
  EXPECT_LE(S().Head(0, LastNode), S().MaxNode);
  ExpectCleanPicture();
}

INSTANTIATE_TEST_SUITE_P(MaxNode31, NodeLimitTest,
                         ::testing::Values(LimitCase{Command::Zigzag, 32, 31},
                                           LimitCase{Command::Polygon, 31, 31},
                                           LimitCase{Command::Curve, 31, 30},
                                           LimitCase{Command::ClosedCurve, 30, 30}));

struct ConstraintCase {
  const char* name;
  float dx, dy;  // move from the anchor (100, 100)
  int shift;
  float nodeX, nodeY;  // the second node
  friend void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }
};

class ConstraintTest : public DrawTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, TheLastMoveDecidesTheClick) {
  const ConstraintCase& c = GetParam();
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Click(L, 100, 100);
  Move(100 + c.dx, 100 + c.dy, c.shift);
  // The keys are released before the click; the flags of the move still count.
  G().AreaMouseDown(R, 0, 100 + c.dx, 100 + c.dy);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_FLOAT_EQ(S().NodeX(0, 1), c.nodeX);
  EXPECT_FLOAT_EQ(S().NodeY(0, 1), c.nodeY);
  ExpectCleanPicture();
}

INSTANTIATE_TEST_SUITE_P(
    ShiftAndCtrl, ConstraintTest,
    ::testing::Values(ConstraintCase{"ShiftFlatIsHorizontal", 30, 10, kShiftBit, 130, 100},
                      ConstraintCase{"ShiftSteepIsVertical", 10, 30, kShiftBit, 100, 130},
                      ConstraintCase{"ShiftDiagonalIsHorizontal", 20, 20, kShiftBit, 120, 100},
                      ConstraintCase{"CtrlSnapsDown", 7.9f, 8, kCtrlBit, 104, 108},
                      ConstraintCase{"ShiftCtrlConstrainsThenSnaps", 31, 11.5f,
                                     kShiftBit | kCtrlBit, 128, 100},
                      ConstraintCase{"NoKeysNoChange", 7.9f, 3.5f, 0, 107.9f, 103.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, CtrlSnapsTheFirstNodeToo) {
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Move(7.9f, 8, kCtrlBit);
  G().AreaMouseDown(L, 0, 7.9f, 8);
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 4);
  EXPECT_FLOAT_EQ(S().NodeY(0, 0), 8);
}

TEST_F(DrawTest, ReadOutShowsMillimetresWithTheScroll) {
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Move(2, 49);
  EXPECT_EQ(host.readX, ".50");
  EXPECT_EQ(host.readY, "12.25");
  S().ScrollX = 200;
  Move(2, 0);
  EXPECT_EQ(host.readX, "50.50");
  EXPECT_EQ(host.readY, ".00");
}

TEST_F(DrawTest, ScrolledFigureStoresPagePositions) {
  S().ScrollX = 200;
  S().ScrollY = 400;
  commands.DrawButton(CodeOf(Command::Box) - 1);
  Click(L, 10, 20);
  Click(R, 50, 60);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 210);
  EXPECT_FLOAT_EQ(S().NodeY(0, 0), 420);
  EXPECT_FLOAT_EQ(S().NodeX(0, 1), 250);
  EXPECT_FLOAT_EQ(S().NodeY(0, 1), 460);
  ExpectCleanPicture();
}

TEST_F(DrawTest, ArcEndEdgeNeedsOneMillimetreAndAStraightPointIsRefused) {
  commands.DrawButton(CodeOf(Command::Arc) - 1);
  Click(L, 100, 100);
  Click(R, 140, 80);  // no end edge yet: ignored
  EXPECT_EQ(S().ObjCount, 0);
  Click(L, 103, 100);  // 3 units: not taken
  EXPECT_EQ(S().CurNode, 0);
  Click(L, 105, 100);  // 5 units: the end edge
  EXPECT_EQ(S().CurNode, 1);
  Click(L, 150, 100);  // later left clicks do nothing
  EXPECT_FLOAT_EQ(S().NodeX(0, 2), 105);
  // On the chord, or on its line beyond either edge (a circle metres wide):
  // refused, the arc goes on.
  for (const auto& [px, py] : {std::pair{102.5f, 100.0f},
                               {120.0f, 100.0f},
                               {90.0f, 100.0f},
                               {400.0f, 100.02f},
                               {-200.0f, 100.0f}}) {
    Click(R, px, py);
    EXPECT_EQ(S().ObjCount, 0) << px;
    EXPECT_TRUE(area.Tracking) << px;
  }
  Click(R, 102.5f, 97.5f);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().KindOf(0), kArc);
  EXPECT_EQ(S().Head(0, LastNode), 4);
  EXPECT_EQ(S().Head(0, LastPickNode), 2);
  EXPECT_EQ(S().Head(0, LastEditNode), -1);
  // A circle through (100,100), (105,100) and (102.5,97.5): centre (102.5,100), radius 2.5.
  EXPECT_NEAR(S().NodeX(0, 1), 102.5f, 1e-3);
  EXPECT_NEAR(S().NodeY(0, 1), 100.0f, 1e-3);
  EXPECT_NEAR(S().NodeX(0, 3), 2.5f, 1e-3);
  // Node 0 lies at the start angle, node 2 at the end angle.
  const float a0 = S().NodeY(0, 3), a1 = S().NodeY(0, 4);
  EXPECT_NEAR(S().NodeX(0, 0), 102.5f + 2.5f * std::cos(a0), 1e-3);
  EXPECT_NEAR(S().NodeY(0, 2), 100.0f - 2.5f * std::sin(a1), 1e-3);
  ExpectCleanPicture();
}

TEST_F(DrawTest, CircleAndEllipseStoreTheirMeasures) {
  commands.DrawButton(CodeOf(Command::Circle) - 1);
  Click(L, 100, 100);
  Click(L, 300, 300);  // ignored
  Click(R, 130, 140);
  commands.DrawButton(CodeOf(Command::Ellipse) - 1);
  Click(L, 10, 10);
  Click(R, 50, 30);  // 40 x 20
  Click(L, 200, 10);
  Click(R, 220, 50);  // 20 x 40
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().KindOf(0), kCircle);
  EXPECT_FLOAT_EQ(S().NodeX(0, 2), 50);
  EXPECT_FLOAT_EQ(S().NodeX(0, 1), 130);
  EXPECT_EQ(S().Head(0, LastEditNode), -1);
  EXPECT_EQ(S().KindOf(1), kEllipse);
  EXPECT_FLOAT_EQ(S().NodeX(1, 2), 20);
  EXPECT_FLOAT_EQ(S().NodeY(1, 2), 0.5f);
  EXPECT_FLOAT_EQ(S().NodeX(1, 1), 50);
  EXPECT_FLOAT_EQ(S().NodeY(1, 1), 20);
  EXPECT_FLOAT_EQ(S().NodeY(2, 2), 2);
  EXPECT_FLOAT_EQ(S().NodeX(2, 1), 210);
  EXPECT_FLOAT_EQ(S().NodeY(2, 1), 10);
  ExpectCleanPicture();
}

TEST_F(DrawTest, BoxFillCyclesWithLeftClicksAndShowsInThePen) {
  state.CurStyle = 2;
  commands.DrawButton(CodeOf(Command::Box) - 1);
  const int saved = area.SavedDrawWidth;
  Click(L, 20, 20);
  Move(60, 50);
  EXPECT_EQ(G().Draw().Shown().penWidth, 1);
  for (int i = 0; i < 3; ++i) Click(L, 60, 50);
  EXPECT_EQ(state.CurFill, 3);
  EXPECT_EQ(G().Draw().Shown().penWidth, 7);
  Click(R, 60, 50);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().KindOf(0), kFilledBox);
  EXPECT_EQ(S().Head(0, Fill), 3);
  EXPECT_EQ(S().Head(0, Style), 0);
  EXPECT_EQ(host.surface.PenWidth(), saved);
  ExpectCleanPicture();
  // The fill stays for the next box; one more click wraps it to none.
  Click(L, 100, 100);
  Click(L, 150, 120);
  Click(R, 150, 120);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().KindOf(1), kBox);
  EXPECT_EQ(S().Head(1, Fill), 0);
  EXPECT_EQ(S().Head(1, Style), 2);
  ExpectCleanPicture();
}

TEST_F(DrawTest, DoubleClickDropsTheFigureAndEndsTheCommand) {
  commands.DrawButton(CodeOf(Command::Polygon) - 1);
  Click(L, 20, 20);
  Click(L, 80, 20);
  Move(60, 90);
  // The first click of the double click has already added a node.
  Click(L, 60, 90);
  G().AreaDoubleClick();
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_EQ(state.CurCommand, Command::None);
  EXPECT_FALSE(area.Tracking);
  EXPECT_EQ(S().CurNode, 0);
  EXPECT_EQ(host.status, "");
  ExpectCleanPicture();
}

// The box command draws its band with a pen as wide as the fill to come; a
// double click that drops the half-drawn box gives back the pen it started with.
TEST_F(DrawTest, BoxDroppedByADoubleClickGivesBackThePen) {
  commands.DrawButton(CodeOf(Command::Box) - 1);
  const int saved = area.SavedDrawWidth;
  Click(L, 20, 20);
  Move(60, 50);
  for (int i = 0; i < 2; ++i) Click(L, 60, 50);
  ASSERT_NE(host.surface.PenWidth(), saved);
  G().AreaDoubleClick();
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_EQ(state.CurCommand, Command::None);
  EXPECT_EQ(host.surface.PenWidth(), saved);
  ExpectCleanPicture();
}

TEST_F(DrawTest, EveryKindLeavesNoRubberBandBehind) {
  // Moves with changing keys between the clicks, then each figure finished.
  const auto wander = [&](float x, float y) {
    Move(x - 7, y + 3);
    Move(x + 5, y - 9, kShiftBit);
    Move(x + 1, y + 2, kCtrlBit);
    Move(x, y);
  };
  for (int c = CodeOf(Command::Zigzag); c <= CodeOf(Command::Box); ++c) {
    commands.DrawButton(c - 1);
    const float oy = 30.0f * static_cast<float>(c);
    Click(L, 20, oy);
    wander(60, oy + 10);
    Click(L, 60, oy + 10);
    wander(90, oy - 8);
    Click(L, 90, oy - 8);
    wander(120, oy + 12);
    Click(R, 120, oy + 12);
    EXPECT_EQ(S().ObjCount, c) << "command " << c;
    ExpectCleanPicture();
  }
  EXPECT_GT(InvertedCalls(), 40);  // the rubber bands were drawn at all
}

TEST_F(DrawTest, KeyboardPointCursorDrawsLikeTheMouse) {
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Move(50, 50);
  commands.KeyCommand(32, 0);  // Space: left click at the point cursor
  for (int i = 0; i < 5; ++i) commands.KeyCommand(39, kCtrlBit);  // Ctrl+Right: 4 units each
  commands.KeyCommand(40, 0);                                     // Down
  commands.KeyCommand(13, 0);                                     // Enter: right click
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 50);
  EXPECT_FLOAT_EQ(S().NodeX(0, 1), 68);  // the Ctrl steps snapped the cursor to whole mm
  EXPECT_FLOAT_EQ(S().NodeY(0, 1), 49);  // 50 snapped to 48, then one down
  commands.KeyCommand(46, 0);            // Delete: the stop gesture
  EXPECT_EQ(state.CurCommand, Command::None);
}

TEST_F(DrawTest, FullStoreRefusesFiguresAndArrowHeads) {
  FillStore();
  for (Command c : {Command::Zigzag, Command::Circle, Command::Box}) {
    commands.DrawButton(CodeOf(c) - 1);
    const int before = Warnings();
    host.status.clear();
    Click(L, 100, 100);
    EXPECT_FALSE(area.Tracking);
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_EQ(host.status, "Memory Full!");
  }
  EXPECT_EQ(S().ObjCount, S().MaxObject + 1);
  commands.DrawButton(CodeOf(Command::Arrow) - 1);
  ASSERT_EQ(state.CurCommand, Command::Arrow);
  host.status.clear();
  Click(L, 30, 20);
  EXPECT_EQ(host.status, "Memory Full!");
  EXPECT_EQ(S().ObjCount, S().MaxObject + 1);
}

TEST_F(DrawTest, ArrowClicksToggleOneOrBothEnds) {
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Click(L, 20, 20);
  Click(R, 120, 20);
  commands.DrawButton(CodeOf(Command::Arrow) - 1);
  ASSERT_EQ(state.MarkLevel, -1);
  Click(L, 50, 50);  // away from every end: only the marks
  EXPECT_EQ(S().ObjCount, 1);
  Click(L, 121, 21);  // the last node
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().KindOf(1), kArrowHead);
  EXPECT_EQ(S().Head(1, Fill), 1);
  EXPECT_FLOAT_EQ(S().NodeX(1, 1), 120);
  // Right on the end with an arrow: that one goes, the other end gets one.
  Click(R, 119, 20);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().KindOf(1), kArrowHead);
  EXPECT_EQ(S().Head(1, Fill), 0);
  G().AreaDoubleClick();  // marks removed
  EXPECT_EQ(state.CurCommand, Command::None);
  ExpectCleanPicture();
}

TEST_F(DrawTest, StringFollowsTheMouseAndEachRightClickPlacesOne) {
  commands.DrawButton(CodeOf(Command::String) - 1);
  ASSERT_TRUE(state.CommandBusy);
  const int o = S().ObjCount;
  S().Head(o, KindCode) = kString;
  S().Head(o, LastNode) = 2;
  S().Head(o, LastPickNode) = 0;
  S().Head(o, LastEditNode) = -1;
  S().Head(o, Width) = 10;
  S().NodeX(o, 1) = 'A';
  S().NodeX(o, 2) = 'b';
  Click(R, 30, 30);  // nothing built yet
  EXPECT_EQ(S().ObjCount, 0);
  G().Draw().StringBuilt();
  Click(L, 40, 40);  // left clicks do nothing
  EXPECT_EQ(S().ObjCount, 0);
  Move(60, 70);
  EXPECT_TRUE(area.StringPreviewShown);
  Move(80, 90);
  G().AreaMouseDown(R, 0, 80, 90);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 80);
  EXPECT_FLOAT_EQ(S().NodeY(0, 0), 90);
  EXPECT_FALSE(area.StringReady);
  EXPECT_EQ(host.panelReady, 1);
  EXPECT_EQ(state.CurCommand, Command::String);
  ExpectCleanPicture();
  // The same text handed over again places a second copy.
  S().CopyObject(0, 1);
  G().Draw().StringBuilt();
  Click(R, 150, 150);
  Move(150, 150);
  G().AreaMouseDown(R, 0, 150, 150);
  EXPECT_EQ(S().ObjCount, 2);
  ExpectCleanPicture();
}

TEST_F(DrawTest, EditReEntryReplacesThePickedObjectInPlace) {
  commands.DrawButton(CodeOf(Command::Circle) - 1);
  Click(L, 100, 100);
  Click(R, 120, 100);
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Click(L, 10, 10);
  Click(R, 40, 10);
  ASSERT_EQ(S().ObjCount, 2);
  S().Head(0, KindCode) = 300 + kCircle;  // in group 3
  S().Dirty = false;
  commands.EditButton(CodeOf(Command::Edit) - 21);
  ASSERT_TRUE(area.EditReplace);
  area.PickObj = 0;
  G().Draw().ReenterFigure(Command::Circle, 100, 100, 120, 100);
  Click(R, 100, 130);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().Head(0, KindCode), 300 + kCircle);
  EXPECT_FLOAT_EQ(S().NodeX(0, 2), 30);
  EXPECT_TRUE(S().Dirty);
  EXPECT_EQ(state.CurCommand, Command::Edit);
  EXPECT_FALSE(area.Tracking);
}


TEST_F(DrawTest, ScrollingDuringAFigureKeepsItsSegmentsAndLeavesNothing) {
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Click(L, 20, 20);
  Click(L, 60, 40);
  Move(90, 30);
  commands.ScrollSide(1);  // a full redraw in the middle of the figure
  EXPECT_TRUE(area.Tracking);
  Move(100, 50);
  Click(R, 100, 50);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 20);   // entered before the scroll
  EXPECT_FLOAT_EQ(S().NodeX(0, 2), 300);  // after it, on the page's right half
  ExpectCleanPicture();
}

// A figure whose first point was entered before a scroll keeps that point on
// the page: it comes out as if drawn without the scroll.
TEST_F(DrawTest, ScrollingBeforeTheLastClickKeepsTheFirstPointOnThePage) {
  for (Command command : {Command::Zigzag, Command::Circle, Command::Ellipse, Command::Box}) {
    SCOPED_TRACE(CodeOf(command));
    auto draw = [&](bool scrollBetween) {
      S().Reset();
      commands.ScrollSide(0);
      commands.DrawButton(CodeOf(command) - 1);
      Click(L, 300, 100);
      if (scrollBetween) {
        commands.ScrollSide(1);
        Click(R, 130, 140);  // page (330, 140)
      } else {
        Click(R, 330, 140);
      }
      std::vector<float> nodes;
      for (int i = 0; i <= S().Head(0, LastNode); ++i) {
        nodes.push_back(S().NodeX(0, i));
        nodes.push_back(S().NodeY(0, i));
      }
      return nodes;
    };
    const std::vector<float> expected = draw(false);
    EXPECT_EQ(draw(true), expected);
    ExpectCleanPicture();
  }
}

// Exit asked in the middle of a figure and answered no: the figure is gone
// with its trace, and the next command does not take over its node count (a
// rotation once committed an empty slot from it).
TEST_F(DrawTest, ExitDeclinedDuringAFigureLeavesNoHalfFigure) {
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  Click(L, 20, 20);
  Click(R, 60, 40);  // an unsaved drawing, so Exit asks
  Click(L, 100, 100);
  Click(L, 150, 120);
  Move(200, 90);
  commands.ExitButton();
  commands.AlertAnswered(99, false);
  EXPECT_EQ(S().CurNode, 0);
  ExpectCleanPicture();
  commands.EditButton(2);  // Rotate
  Click(R, 300, 300);
  EXPECT_EQ(S().ObjCount, 1);
}

}  // namespace
}  // namespace vexo::test
