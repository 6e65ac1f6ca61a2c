// SPDX-License-Identifier: MIT
// Rotate, symmetric copy, edit, node handling, number, group and kill, and
// the angle box's reading.
#include <cmath>
#include <set>
#include <tuple>

#include "edit_fixture.h"
#include "interaction/edit_gestures.h"

namespace vexo::test {
namespace {

constexpr int kRotateButton = 2;
constexpr int kSymmetricButton = 3;
constexpr int kEditButton = 4;
constexpr int kNodeButton = 5;
constexpr int kNumberButton = 6;
constexpr int kGroupButton = 7;

using NodeList = std::vector<std::pair<float, float>>;

void ExpectNear(const NodeList& got, const NodeList& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 0.01) << what << " node " << i;
    EXPECT_NEAR(got[i].second, want[i].second, 0.01) << what << " node " << i;
  }
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
  const std::pair<const char*, float> cases[] = {
      {"4", 4},   {"-4", -4},      {"2.5x", 2.5f}, {"abc", 0},   {"0", 0},     {"", 0},
      {" 3", 3},  {"+6", 6},       {".5", 0.5f},   {"-", 0},     {"1e2", 100}, {"1e", 1},
      {"8-2", 8}, {"1.2.3", 1.2f}, {"1e99", 0},    {"12 3", 12},
  };
  for (auto [text, value] : cases) EXPECT_FLOAT_EQ(LeadingNumber(text), value) << text;
}

TEST_F(EditTest, RotateStepsByTheDivisorTypedBeforeEachClick) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;  // the angle box before each left click
    std::pair<float, float> end;     // node 1 afterwards, pivot node 0 at (100, 100)
    float divisor;
  };
  const Case cases[] = {
      {"4 twice: a quarter turn counter-clockwise", {"4", "4"}, {100, 60}, 4},
      {"-4 twice: a quarter turn clockwise", {"-4", "-4"}, {100, 140}, -4},
      {"0 keeps the divisor", {"2", "0"}, {60, 100}, 2},
      {"letters keep the divisor", {"2", "abc"}, {60, 100}, 2},
      {"one too small to give an angle keeps the divisor", {"2", "1e-39"}, {60, 100}, 2},
      {"changed between steps",
       {"4", "2"},
       {100 - 40 * std::cos(pi / 4), 100 - 40 * std::sin(pi / 4)},
       2},
  };
  for (const Case& c : cases) {
    Allocate(255, 31);
    program.AngleDivisor = 4;
    const int z = Line(300 + kZigzag, {{100, 100}, {140, 100}});
    commands.EditButton(kRotateButton);
    ASSERT_EQ(host.status, "Rotating") << c.what;
    EXPECT_TRUE(host.angleBoxShown);
    for (const std::string& t : c.texts) {
      host.angleText = t;
      Click(kLeftButton, 100, 100);
    }
    EXPECT_EQ(S().ObjCount, 1) << c.what;  // nothing committed before the right click
    Click(kRightButton, 300, 300);
    ASSERT_EQ(S().ObjCount, 2) << c.what;
    ExpectNear(NodesOf(1), {{100, 100}, c.end}, c.what);
    EXPECT_EQ(S().Head(1, KindCode), 300 + kZigzag) << c.what;
    EXPECT_EQ(NodesOf(z), (NodeList{{100, 100}, {140, 100}})) << c.what;
    EXPECT_FLOAT_EQ(program.AngleDivisor, c.divisor) << c.what;
    // Setting the copy ends the command.
    EXPECT_EQ(state.CurCommand, Command::None) << c.what;
    EXPECT_FALSE(state.CommandBusy) << c.what;
    EXPECT_FALSE(host.angleBoxShown) << c.what;
    EXPECT_EQ(host.status, "") << c.what;
  }
}

TEST_F(EditTest, RotateRightClickBeforeAPickAndDoubleClickAddNothing) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  commands.EditButton(kRotateButton);
  Click(kRightButton, 100, 100);
  EXPECT_EQ(state.CurCommand, Command::Rotate);
  Click(kLeftButton, 100, 100);
  G().AreaDoubleClick();
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(state.CurCommand, Command::None);
  EXPECT_EQ(S().CurNode, 0);
}

TEST_F(EditTest, SymmetricCopyOfAPolygonAboutAVertex) {
  const int p = Line(200 + kPolygon, {{100, 100}, {140, 100}, {120, 130}, {100, 100}});
  commands.EditButton(kSymmetricButton);
  ASSERT_EQ(host.status, "Symm. Copying");
  Click(kLeftButton, 140, 100);   // horizontal line through vertex 1
  Click(kRightButton, 120, 130);  // vertical line through vertex 2
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(NodesOf(1), (NodeList{{100, 100}, {140, 100}, {120, 70}, {100, 100}}));
  EXPECT_EQ(NodesOf(2), (NodeList{{140, 100}, {100, 100}, {120, 130}, {140, 100}}));
  EXPECT_EQ(S().Head(1, KindCode), 200 + kPolygon);
  EXPECT_EQ(NodesOf(p), (NodeList{{100, 100}, {140, 100}, {120, 130}, {100, 100}}));
  EXPECT_EQ(state.CurCommand, Command::Symmetric);
}

TEST_F(EditTest, RotateAndMirrorRefusedWithoutEditNodes) {
  Circle(kCircle, 100, 100, 20);
  for (int button : {kRotateButton, kSymmetricButton}) {
    cues.cues.clear();
    commands.EditButton(button);
    EXPECT_EQ(host.status, "Cannot Apply!");
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(state.CurCommand, Command::None);
  }
  commands.EditButton(kNodeButton);
  EXPECT_EQ(host.status, "No Node!");
}

TEST_F(EditTest, EditTogglesZigzagAndCurveWithTheCurrentWidthAndStyle) {
  const int z = Line(400 + kZigzag, {{100, 100}, {140, 100}, {180, 140}, {180, 200}});
  const int h = Arrow(z, 3);
  state.CurWidth = 2;
  state.CurStyle = 1;
  commands.EditButton(kEditButton);
  ASSERT_EQ(host.status, "Editing");
  S().Dirty = false;
  Click(kLeftButton, 180, 200);
  EXPECT_EQ(S().Head(z, KindCode), 400 + kCurve);
  EXPECT_EQ(S().Head(z, LastNode), 4);
  EXPECT_EQ(S().Head(z, Width), 2);
  EXPECT_EQ(S().Head(z, Style), 1);
  // The arrow head moved to the new last node and took the width.
  EXPECT_EQ(S().Head(h, Fill), 4);
  EXPECT_EQ(S().Head(h, Width), 2);
  EXPECT_EQ(S().NodeX(h, 1), 180);
  EXPECT_EQ(S().NodeY(h, 1), 200);
  EXPECT_TRUE(S().Dirty);
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(S().Head(z, KindCode), 400 + kZigzag);
  EXPECT_EQ(S().Head(z, LastNode), 4);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(state.CurCommand, Command::Edit);
}

TEST_F(EditTest, EditRightButtonReshapesAPolygonIntoARegularOne) {
  const int p = Line(kPolygon, {{100, 100}, {140, 100}, {140, 140}, {100, 150}, {100, 100}});
  commands.EditButton(kEditButton);
  Click(kRightButton, 100, 100);
  EXPECT_EQ(S().KindOf(p), kPolygon);
  const auto n = NodesOf(p);
  EXPECT_EQ(n[0], n[4]);
  // Equal sides all round.
  const float side = Distance(n[0].first, n[0].second, n[1].first, n[1].second);
  for (int i = 1; i < 4; ++i) {
    EXPECT_NEAR(Distance(n[i].first, n[i].second, n[i + 1].first, n[i + 1].second), side, 0.01);
  }
}

TEST_F(EditTest, EditOfACircleReplacesItInPlace) {
  Line(kZigzag, {{20, 20}, {30, 30}});
  const int c = Circle(300 + kCircle, 200, 200, 20);
  Line(kZigzag, {{400, 400}, {420, 420}});
  state.CurWidth = 1;
  commands.EditButton(kEditButton);
  Click(kLeftButton, 220, 200);  // the circumference point
  // The circle command runs for Edit, from the centre.
  EXPECT_EQ(state.CurCommand, Command::Circle);
  EXPECT_TRUE(area.Tracking);
  EXPECT_TRUE(area.EditReplace);
  EXPECT_EQ(area.AnchorX, 200);
  EXPECT_EQ(area.AnchorY, 200);
  Move(230, 220);
  Move(230, 240);
  Click(kRightButton, 230, 240);  // 50 from the centre
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().Head(c, KindCode), 300 + kCircle);
  EXPECT_FLOAT_EQ(S().NodeX(c, 2), 50);
  EXPECT_EQ(S().NodeX(c, 0), 200);
  EXPECT_EQ(S().NodeY(c, 1), 240);
  EXPECT_EQ(S().Head(c, Width), 1);
  EXPECT_EQ(state.CurCommand, Command::Edit);
  EXPECT_FALSE(area.Tracking);
  EXPECT_TRUE(S().Dirty);
  // Back to choosing: the next click edits again.
  Click(kLeftButton, 230, 240);
  EXPECT_EQ(state.CurCommand, Command::Circle);
}

TEST_F(EditTest, EditOfAnArcMovesItsArrowHeadToTheNewEdge) {
  // A quarter arc about (300, 300) from angle 0 to pi/2.
  const int a = Add(kArc, {{340, 300}, {300, 300}, {300, 260}, {40, 0}, {0, 1.5708f}}, 2, -1);
  const int h = Arrow(a, 2);
  commands.EditButton(kEditButton);
  Click(kLeftButton, 340, 300);  // re-entered from its first edge
  EXPECT_EQ(state.CurCommand, Command::Arc);
  Move(300, 240);
  Click(kLeftButton, 300, 240);  // the new end edge
  Move(330, 260);
  Click(kRightButton, 330, 260);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().KindOf(a), kArc);
  EXPECT_EQ(state.CurCommand, Command::Edit);
  const int node = S().Head(h, Fill);
  EXPECT_EQ(S().Head(h, Style), a);
  EXPECT_FLOAT_EQ(S().NodeX(h, 1), S().NodeX(a, node));
  EXPECT_FLOAT_EQ(S().NodeY(h, 1), S().NodeY(a, node));
  EXPECT_NE(S().NodeY(a, 2), 260);  // the arc did change
}

TEST_F(EditTest, EditOfABoxReentersWithItsFillAndGivesTheCurrentOneBack) {
  const int b = Box(200 + kFilledBox, 100, 100, 160, 140, 2);
  state.CurFill = 1;
  commands.EditButton(kEditButton);
  Click(kLeftButton, 160, 140);
  EXPECT_EQ(state.CurCommand, Command::Box);
  EXPECT_EQ(state.CurFill, 2);
  Click(kLeftButton, 170, 150);  // the fill cycles on: 3
  Move(180, 160);
  Click(kRightButton, 180, 160);
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().Head(b, KindCode), 200 + kFilledBox);
  EXPECT_EQ(S().Head(b, Fill), 3);
  EXPECT_EQ(S().NodeX(b, 1), 180);
  EXPECT_EQ(state.CurFill, 1);
  EXPECT_EQ(state.CurCommand, Command::Edit);
  EXPECT_EQ(host.surface.PenWidth(), 1);
}

TEST_F(EditTest, EditReentryAnchors) {
  struct Case {
    const char* what;
    Command command;
    std::pair<float, float> anchor;
  };
  // Ellipse of radius 20: aspect 0.5 (wide) and 2 (tall), centre (300, 300).
  Add(kEllipse, {{300, 300}, {320, 300}, {20, 0.5f}}, 1, -1);
  Add(kEllipse, {{300, 400}, {300, 380}, {20, 2}}, 1, -1);
  Add(kArc, {{340, 500}, {300, 500}, {300, 460}, {40, 0}, {0, 1.5708f}}, 2, -1);
  Box(kFilledBox, 500, 500, 540, 560, 2);
  const std::pair<float, float> picks[] = {{320, 300}, {300, 380}, {300, 460}, {540, 560}};
  const Case cases[] = {
      {"wide ellipse: top-right corner", Command::Ellipse, {320, 290}},
      {"tall ellipse: top-left corner", Command::Ellipse, {290, 380}},
      {"arc: its first edge", Command::Arc, {340, 500}},
      {"box: its first corner", Command::Box, {500, 500}},
  };
  for (int k = 0; k < 4; ++k) {
    const Case& c = cases[k];
    state.CurFill = 1;
    commands.EditButton(kEditButton);
    Click(kLeftButton, picks[k].first, picks[k].second);
    EXPECT_EQ(state.CurCommand, c.command) << c.what;
    EXPECT_EQ(area.AnchorX, c.anchor.first) << c.what;
    EXPECT_EQ(area.AnchorY, c.anchor.second) << c.what;
    EXPECT_EQ(area.CursorX, picks[k].first) << c.what;
    if (c.command == Command::Box) {
      EXPECT_EQ(state.CurFill, 2) << "the box's own fill";
    }
    // A double-click drops the re-entry: the object and the fill are as before.
    G().AreaDoubleClick();
    EXPECT_EQ(state.CurCommand, Command::None) << c.what;
    EXPECT_FALSE(area.EditReplace) << c.what;
    EXPECT_EQ(state.CurFill, 1) << c.what;
  }
  EXPECT_EQ(S().ObjCount, 4);
  EXPECT_EQ(S().NodeX(3, 1), 540);
  EXPECT_EQ(S().Head(3, Fill), 2);
}

TEST_F(EditTest, EditOfAStringOpensThePanelAndComesBack) {
  const int s = Add(kString, {{100, 100}, {65, 0}}, 0, -1);
  S().Head(s, Width) = 10;
  int opened = -1;
  G().Edit().openStringForEdit = [&](int obj) { opened = obj; };
  commands.EditButton(kEditButton);
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(opened, s);
  EXPECT_EQ(state.CurCommand, Command::String);
  EXPECT_EQ(S().KindOf(S().ObjCount), kString);  // the working copy
  G().Edit().StringEditEnded(false);
  EXPECT_EQ(state.CurCommand, Command::Edit);
}

TEST_F(EditTest, NodeCutsAndTheirRefusals) {
  struct Case {
    const char* what;
    int kind;
    NodeList nodes;
    std::pair<float, float> cut;
    int lastNodeAfter;
    bool refused;
  };
  const Case cases[] = {
      {"middle of a 3-node zigzag",
       kZigzag,
       {{100, 100}, {140, 100}, {180, 100}},
       {140, 100},
       1,
       false},
      {"two-node line refused", kZigzag, {{100, 100}, {140, 100}}, {140, 100}, 1, true},
      {"triangle refused",
       kPolygon,
       {{100, 100}, {140, 100}, {120, 140}, {100, 100}},
       {140, 100},
       3,
       true},
      {"5-node curve stays odd",
       kCurve,
       {{100, 100}, {120, 90}, {140, 100}, {160, 110}, {180, 100}},
       {140, 100},
       4,
       false},
      {"last node of a zigzag",
       kZigzag,
       {{100, 100}, {140, 100}, {180, 100}},
       {180, 100},
       1,
       false},
      {"node 0 of a quadrilateral",
       kPolygon,
       {{100, 100}, {140, 100}, {140, 140}, {100, 140}, {100, 100}},
       {100, 100},
       3,
       false},
  };
  for (const Case& c : cases) {
    Allocate(255, 31);
    const int o = Add(c.kind, {}, 0, 0);
    for (size_t i = 0; i < c.nodes.size(); ++i) {
      S().NodeX(o, static_cast<int>(i)) = c.nodes[i].first;
      S().NodeY(o, static_cast<int>(i)) = c.nodes[i].second;
    }
    const int n = static_cast<int>(c.nodes.size()) - 1;
    const int pick = c.kind == kPolygon ? n - 1 : n;
    S().Head(o, LastNode) = static_cast<int16_t>(n);
    S().Head(o, LastPickNode) = S().Head(o, LastEditNode) = static_cast<int16_t>(pick);
    commands.EditButton(kNodeButton);
    Click(kRightButton, c.cut.first, c.cut.second);
    EXPECT_EQ(S().Head(o, LastNode), c.lastNodeAfter) << c.what;
    EXPECT_LE(S().Head(o, LastPickNode), S().Head(o, LastNode)) << c.what;
    // The cut node is gone unless the cut was refused.
    bool found = false;
    for (auto p : NodesOf(o)) found = found || p == c.cut;
    EXPECT_EQ(found, c.refused) << c.what;
    if (c.kind == kPolygon) {
      EXPECT_EQ(NodesOf(o).front(), NodesOf(o).back()) << c.what;
    }
    G().AreaDoubleClick();
  }
}

TEST_F(EditTest, NodeCutRemovesTheArrowThereAndRenumbersTheOther) {
  const int z = Line(kZigzag, {{100, 100}, {140, 100}, {180, 100}, {220, 120}});
  Arrow(z, 0);
  Arrow(z, 3);
  commands.EditButton(kNodeButton);
  Click(kRightButton, 100, 100);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().Head(1, Style), z);
  EXPECT_EQ(S().Head(1, Fill), 2);
  EXPECT_EQ(S().NodeX(1, 1), 220);
  EXPECT_EQ(NodesOf(z), (NodeList{{140, 100}, {180, 100}, {220, 120}}));
}

TEST_F(EditTest, MovingNodeZeroOfAPolygonMovesItsClosingNode) {
  const int p = Line(kPolygon, {{100, 100}, {140, 100}, {120, 140}, {100, 100}});
  commands.EditButton(kNodeButton);
  ASSERT_EQ(host.status, "Handling Nodes");
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(S().CurNode, 1);
  Click(kLeftButton, 90, 90);  // no move yet: nothing
  EXPECT_EQ(S().NodeX(p, 0), 100);
  Move(93.5f, 81);
  EXPECT_EQ(S().CurNode, 2);
  Click(kLeftButton, 93.5f, 81);
  EXPECT_EQ(NodesOf(p), (NodeList{{93.5f, 81}, {140, 100}, {120, 140}, {93.5f, 81}}));
  EXPECT_EQ(S().CurNode, 0);
  EXPECT_EQ(state.CurCommand, Command::Node);
}

TEST_F(EditTest, NumberInquiryShowsTheTwoNearest) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  commands.EditButton(kNumberButton);
  ASSERT_EQ(host.status, "Number Check");
  Click(kLeftButton, 50, 50);
  EXPECT_EQ(host.number0, "#0");
  EXPECT_EQ(host.number1, "#-1");
  for (int k = 0; k < 12; ++k) Line(kZigzag, {{300.0f + k, 300}, {310.0f + k, 310}});
  Click(kLeftButton, 321, 310);
  EXPECT_EQ(host.number0, "#12");
  EXPECT_EQ(host.number1, "#11");
  G().AreaDoubleClick();  // does not end Number
  EXPECT_EQ(state.CurCommand, Command::Number);
}

TEST_F(EditTest, GroupingAddsMembersAndDissolvesGroups) {
  const int a = Line(kZigzag, {{100, 100}, {140, 100}});
  const int b = Line(kZigzag, {{200, 100}, {240, 100}});
  const int c = Line(200 + kZigzag, {{300, 100}, {340, 100}});
  const int d = Line(200 + kZigzag, {{400, 100}, {440, 100}});
  S().NextGroup = 3;
  S().Dirty = false;
  commands.EditButton(kGroupButton);
  ASSERT_EQ(host.status, "Grouping #3");
  Click(kLeftButton, 100, 100);
  Click(kLeftButton, 200, 100);
  EXPECT_EQ(S().Head(a, KindCode), 300 + kZigzag);
  EXPECT_EQ(S().Head(b, KindCode), 300 + kZigzag);
  G().AreaDoubleClick();
  EXPECT_EQ(S().NextGroup, 4);
  EXPECT_FALSE(S().Dirty);

  // A click on a member dissolves its whole group; nothing added: no advance.
  commands.EditButton(kGroupButton);
  Click(kLeftButton, 300, 100);
  EXPECT_EQ(S().Head(c, KindCode), kZigzag);
  EXPECT_EQ(S().Head(d, KindCode), kZigzag);
  G().AreaDoubleClick();
  EXPECT_EQ(S().NextGroup, 4);

  // Adding, then dissolving another group, sets the count back to 0.
  commands.EditButton(kGroupButton);
  Click(kLeftButton, 300, 100);
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(S().Head(a, KindCode), kZigzag);
  commands.EditButton(kGroupButton);  // ends the group too, without an advance
  EXPECT_EQ(S().NextGroup, 4);
  EXPECT_EQ(S().Head(c, KindCode), 400 + kZigzag);
}

// The marks showing, as the inverted circles drawn since the last clear leave them.
std::set<std::tuple<float, float, float>> MarksShown(const RecordingSurface& surface) {
  std::set<std::tuple<float, float, float>> shown;
  for (const RecordingSurface::Call& c : surface.calls) {
    if (c.op == RecordingSurface::Op::Clear) shown.clear();
    if (c.op != RecordingSurface::Op::Circle || c.mode != DrawMode::Invert) continue;
    const auto mark = std::make_tuple(c.a, c.b, c.c);
    if (!shown.erase(mark)) shown.insert(mark);
  }
  return shown;
}

TEST_F(EditTest, GroupingKeepsOneMarkOnANodeSharedWithAnotherObject) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  Line(kZigzag, {{140, 100}, {180, 100}});
  using Marks = std::set<std::tuple<float, float, float>>;
  commands.EditButton(kGroupButton);
  EXPECT_EQ(MarksShown(host.surface), (Marks{{100, 100, 2}, {140, 100, 2}, {180, 100, 2}}));
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(MarksShown(host.surface),
            (Marks{{100, 100, 2}, {100, 100, 4}, {140, 100, 2}, {140, 100, 4}, {180, 100, 2}}));
  Click(kLeftButton, 180, 100);
  EXPECT_EQ(MarksShown(host.surface), (Marks{{100, 100, 2},
                                             {100, 100, 4},
                                             {140, 100, 2},
                                             {140, 100, 4},
                                             {180, 100, 2},
                                             {180, 100, 4}}));
  G().AreaDoubleClick();
  commands.EditButton(kGroupButton);
  Click(kLeftButton, 100, 100);  // dissolves the group
  EXPECT_EQ(MarksShown(host.surface), (Marks{{100, 100, 2}, {140, 100, 2}, {180, 100, 2}}));
}

TEST_F(EditTest, MembersAddedAfterADissolveJoinTheGroupUnderConstruction) {
  const int a = Line(kZigzag, {{100, 100}, {140, 100}});
  const int b = Line(200 + kZigzag, {{200, 100}, {240, 100}});
  const int c = Line(200 + kZigzag, {{300, 100}, {340, 100}});
  const int d = Line(kZigzag, {{400, 100}, {440, 100}});
  S().NextGroup = 3;
  commands.EditButton(kGroupButton);
  Click(kLeftButton, 100, 100);  // a starts group 3
  Click(kLeftButton, 200, 100);  // dissolves group 2
  Click(kLeftButton, 400, 100);  // d joins a, not a group of its own
  EXPECT_EQ(host.status, "Grouping #3");
  EXPECT_EQ(S().Head(a, KindCode), 300 + kZigzag);
  EXPECT_EQ(S().Head(d, KindCode), 300 + kZigzag);
  EXPECT_EQ(S().Head(b, KindCode), kZigzag);
  EXPECT_EQ(S().Head(c, KindCode), kZigzag);
  G().AreaDoubleClick();
  EXPECT_EQ(S().NextGroup, 4);
}

TEST_F(EditTest, GroupNumbersPastTheLargestReuseTheSmallestFree) {
  Line(100 + kZigzag, {{100, 100}, {140, 100}});
  const int b = Line(kZigzag, {{200, 100}, {240, 100}});
  Line(kZigzag, {{300, 100}, {340, 100}});
  S().NextGroup = Store::kMaxGroup;
  commands.EditButton(kGroupButton);
  EXPECT_EQ(host.status, "Grouping #327");
  Click(kLeftButton, 200, 100);
  EXPECT_EQ(S().GroupOf(b), 327);
  G().AreaDoubleClick();
  EXPECT_EQ(S().NextGroup, 2);  // 1 is still carried
  commands.EditButton(kGroupButton);
  Click(kLeftButton, 300, 100);
  EXPECT_EQ(S().GroupOf(2), 2);
}

TEST_F(EditTest, KillRemovesAGroupWithItsArrowHeads) {
  const int a = Line(kZigzag, {{100, 100}, {140, 100}});
  const int b = Line(500 + kZigzag, {{200, 100}, {240, 100}});
  Line(kCircle, {{10, 10}, {20, 10}, {10, 0}});
  const int d = Line(500 + kCurve, {{300, 100}, {320, 80}, {340, 100}});
  Arrow(b, 1);
  Arrow(a, 0);
  Arrow(d, 0);
  Arrow(d, 2);
  commands.KillButton(0);
  ASSERT_EQ(host.status, "Removing Objects");
  Click(kLeftButton, 340, 100);
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().KindOf(0), kZigzag);
  EXPECT_EQ(S().KindOf(1), kCircle);
  EXPECT_EQ(S().KindOf(2), kArrowHead);
  EXPECT_EQ(S().Head(2, Style), a);
  EXPECT_EQ(host.busyOn, host.busyOff);
  EXPECT_GE(host.busyOn, 1);
  EXPECT_EQ(state.CurCommand, Command::Kill);
}

TEST_F(EditTest, KillByRectangleRemovesOnlyTheObjectsWithANodeInside) {
  const int a = Line(kZigzag, {{100, 100}, {140, 100}});
  Line(300 + kZigzag, {{100, 300}, {140, 300}});
  const int c = Line(300 + kZigzag, {{150, 150}, {400, 400}});
  Arrow(a, 1);
  Arrow(c, 1);
  commands.KillButton(0);
  Drag(90, 90, 160, 160);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().Head(0, KindCode), 300 + kZigzag);
  EXPECT_EQ(S().NodeY(0, 0), 300);
  EXPECT_EQ(area.SelLast, -1);
}

TEST_F(EditTest, KillingTheLastObjectEndsTheCommand) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  commands.KillButton(0);
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_EQ(host.status, "All Killed!");
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(state.CurCommand, Command::None);
  EXPECT_EQ(state.MarkLevel, 0);
  EXPECT_FALSE(state.CommandBusy);
  EXPECT_EQ(host.surface.Mode(), DrawMode::Copy);
}

}  // namespace
}  // namespace vexo::test
