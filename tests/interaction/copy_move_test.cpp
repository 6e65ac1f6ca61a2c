// SPDX-License-Identifier: MIT
// Copy and Move: picks that float whole groups, the selection rectangle, the
// floating copies and their placement.
#include "edit_fixture.h"
#include "interaction/edit_gestures.h"
#include "interaction/selection.h"

namespace vexo::test {
namespace {

constexpr int kCopyButton = 0;
constexpr int kMoveButton = 1;

TEST_F(EditTest, CopyOfAGroupMemberCopiesTheWholeGroupIntoOneNewGroup) {
  S().NextGroup = 5;
  const int a = Line(300 + kZigzag, {{100, 100}, {140, 100}});
  Circle(kCircle, 300, 300, 20);
  const int b = Line(300 + kPolygon, {{200, 100}, {240, 100}, {220, 140}, {200, 100}});
  commands.EditButton(kCopyButton);
  ASSERT_EQ(host.status, "Copying");

  Move(100, 100);
  Click(kLeftButton, 100, 100);  // node 0 of the zigzag
  ASSERT_EQ(area.SelLast, 1);
  Move(110, 104);
  Move(130, 120);  // 30 right, 20 down in all
  Click(kRightButton, 130, 120);

  ASSERT_EQ(S().ObjCount, 5);
  EXPECT_EQ(S().Head(3, KindCode), 500 + kZigzag);
  EXPECT_EQ(S().Head(4, KindCode), 500 + kPolygon);
  EXPECT_EQ(S().NextGroup, 6);
  EXPECT_EQ(NodesOf(3), (std::vector<std::pair<float, float>>{{130, 120}, {170, 120}}));
  // The polygon's closing node moved with it.
  EXPECT_EQ(NodesOf(4),
            (std::vector<std::pair<float, float>>{{230, 120}, {270, 120}, {250, 160}, {230, 120}}));
  // The sources stay where and what they were.
  EXPECT_EQ(NodesOf(a), (std::vector<std::pair<float, float>>{{100, 100}, {140, 100}}));
  EXPECT_EQ(S().Head(b, KindCode), 300 + kPolygon);
  // Still active, nothing floating, ready for the next selection.
  EXPECT_EQ(state.CurCommand, Command::Copy);
  EXPECT_EQ(area.SelLast, -1);
}

TEST_F(EditTest, CopyOfAZigzagWithTwoArrowHeadsCommitsThreeObjectsOwnedByTheCopy) {
  const int z = Line(kZigzag, {{100, 100}, {140, 100}, {140, 160}});
  Arrow(z, 0);
  Arrow(z, 2);
  Line(kZigzag, {{400, 400}, {420, 420}});
  commands.EditButton(kCopyButton);
  Click(kLeftButton, 140, 100);
  Move(160, 100);
  Click(kRightButton, 160, 100);

  ASSERT_EQ(S().ObjCount, 7);
  const int copy = 4;
  EXPECT_EQ(S().Head(copy, KindCode), kZigzag);
  for (int h : {5, 6}) {
    EXPECT_EQ(S().KindOf(h), kArrowHead);
    EXPECT_EQ(S().Head(h, Style), copy) << h;
    // The tip sits on the copy's end node.
    const int node = S().Head(h, Fill);
    EXPECT_EQ(S().NodeX(h, 1), S().NodeX(copy, node)) << h;
    EXPECT_EQ(S().NodeY(h, 1), S().NodeY(copy, node)) << h;
  }
  EXPECT_EQ(S().Head(5, Fill) + S().Head(6, Fill), 2);
  EXPECT_EQ(S().NodeX(copy, 0), 120);
  // An ungrouped copy takes no group number.
  EXPECT_EQ(S().NextGroup, 1);
}

TEST_F(EditTest, MoveKeepsIndicesAndGroupsAndTheArrowHeadFollows) {
  Line(kZigzag, {{20, 20}, {30, 30}});
  const int z = Line(200 + kZigzag, {{100, 100}, {140, 100}});
  const int h = Arrow(z, 1);
  commands.EditButton(kMoveButton);
  ASSERT_EQ(host.status, "Moving");
  S().Dirty = false;
  Click(kLeftButton, 140, 100);
  Move(150, 100);
  Move(150, 140);  // 10 right, 40 down
  Click(kRightButton, 150, 140);

  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().Head(z, KindCode), 200 + kZigzag);
  EXPECT_EQ(NodesOf(z), (std::vector<std::pair<float, float>>{{110, 140}, {150, 140}}));
  EXPECT_EQ(S().NodeX(h, 1), 150);
  EXPECT_EQ(S().NodeY(h, 1), 140);
  // Barbs behind the tip of a line running to the right.
  EXPECT_LT(S().NodeX(h, 0), 150);
  EXPECT_LT(S().NodeX(h, 2), 150);
  EXPECT_TRUE(S().Dirty);
  EXPECT_EQ(S().NextGroup, 1);
}

TEST_F(EditTest, MovingWithCtrlGoesInWholeMillimetres) {
  const int z = Line(kZigzag, {{100, 100}, {140, 100}});
  commands.EditButton(kMoveButton);
  Move(100, 100);
  Click(kLeftButton, 100, 100);
  Move(107, 103, kCtrlBit);  // snapped to (104, 100)
  Click(kRightButton, 107, 103);
  EXPECT_EQ(NodesOf(z), (std::vector<std::pair<float, float>>{{104, 100}, {144, 100}}));
}

TEST_F(EditTest, KeyboardPicksMovesAndPlacesACopy) {
  const int z = Line(kZigzag, {{100, 100}, {140, 100}});
  commands.EditButton(kCopyButton);
  Move(100, 100);
  commands.KeyCommand(32, 0);  // Space: a click at the point cursor
  EXPECT_FALSE(area.RegionDrag);
  ASSERT_EQ(area.SelLast, 0);
  for (int k = 0; k < 5; ++k) commands.KeyCommand(40, kCtrlBit);  // Ctrl+Down: 1 mm
  commands.KeyCommand(13, 0);                                     // Enter: the right button
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(NodesOf(1), (std::vector<std::pair<float, float>>{{100, 120}, {140, 120}}));
  EXPECT_EQ(NodesOf(z), (std::vector<std::pair<float, float>>{{100, 100}, {140, 100}}));
}

TEST_F(EditTest, ARightClickDuringARectangleSetsTheFloatingCopies) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  commands.EditButton(kCopyButton);
  Click(kLeftButton, 100, 100);
  Move(100, 200);
  Down(kLeftButton, 100, 200);  // a rectangle starts while the copy floats
  G().AreaMouseMove(kLeftButton, 0, 150, 250);
  Down(kRightButton, 150, 250);
  EXPECT_FALSE(area.RegionDrag);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().NodeY(1, 0), 200);
  Up(kLeftButton, 150, 250);
  EXPECT_EQ(S().ObjCount, 2);
}

TEST_F(EditTest, ARectangleFloatsTheObjectsWithAPickNodeInside) {
  const int a = Line(kZigzag, {{100, 100}, {300, 100}});  // node 0 inside
  Line(kZigzag, {{50, 150}, {300, 150}});                 // crosses, no node inside
  const int c = Circle(kCircle, 160, 160, 100);           // centre inside
  commands.EditButton(kMoveButton);
  Drag(90, 90, 200, 200);
  ASSERT_EQ(area.SelLast, 1);
  EXPECT_EQ(S().SelList(0), a);
  EXPECT_EQ(S().SelList(1), c);
  Move(200, 220);
  Click(kRightButton, 200, 220);
  EXPECT_EQ(S().NodeX(a, 0), 100);
  EXPECT_EQ(S().NodeY(a, 0), 120);
  EXPECT_EQ(S().NodeY(c, 0), 180);
  // The radius is not a point and does not move.
  EXPECT_EQ(S().NodeX(c, 2), 100);
  EXPECT_EQ(S().NodeY(1, 0), 150);
}

TEST_F(EditTest, RectangleGesturesThatSelectNothing) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"narrower than 2 mm", 97, 90, 104, 200},
      {"lower than 2 mm", 90, 97, 200, 104},
      {"no pick node inside", 150, 150, 300, 300},
  };
  commands.EditButton(kCopyButton);
  for (const Case& c : cases) {
    Drag(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(area.SelLast, -1) << c.what;
    EXPECT_FALSE(area.RegionDrag) << c.what;
  }
  EXPECT_EQ(S().ObjCount, 1);
}

TEST_F(EditTest, ACopyThatDoesNotFitIsCutToTheFreeSlots) {
  Allocate(5, 31);
  for (int k = 0; k < 4; ++k) Line(100 + kZigzag, {{100.0f + 30 * k, 100}, {110.0f + 30 * k, 120}});
  commands.EditButton(kCopyButton);
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(host.status, "MEMORY FULL!");
  EXPECT_EQ(Warnings(), 1);
  ASSERT_EQ(area.SelLast, 1);  // slots 4 and 5 only
  Move(100, 300);
  Click(kRightButton, 100, 300);
  EXPECT_EQ(S().ObjCount, 6);
  EXPECT_EQ(S().NodeY(4, 0), 300);
  EXPECT_EQ(S().NodeY(5, 0), 300);
  // A full store floats nothing at all.
  Click(kLeftButton, 100, 100);
  EXPECT_EQ(area.SelLast, -1);
  EXPECT_EQ(S().ObjCount, 6);
}

TEST_F(EditTest, ArrowHeadCopiesThatDoNotFitAreNotMade) {
  Allocate(4, 31);
  const int z = Line(kZigzag, {{100, 100}, {140, 100}});
  Arrow(z, 0);
  Arrow(z, 1);
  commands.EditButton(kCopyButton);
  Click(kLeftButton, 100, 100);
  Click(kRightButton, 100, 150);
  // The copy is slot 3; of its heads only the one in slot 4 would fit, and
  // slot MaxObject is kept free.
  EXPECT_EQ(S().ObjCount, 4);
  EXPECT_EQ(S().KindOf(3), kZigzag);
}

TEST_F(EditTest, DoubleClickDropsFloatingCopies) {
  Line(kZigzag, {{100, 100}, {140, 100}});
  commands.EditButton(kCopyButton);
  Click(kLeftButton, 100, 100);
  Move(200, 200);
  G().AreaDoubleClick();
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().NodeX(0, 0), 100);
  EXPECT_EQ(state.CurCommand, Command::None);
  EXPECT_EQ(area.SelLast, -1);
  EXPECT_FALSE(state.CommandBusy);
}

TEST(SelectByRectangle, PickNodesInsideOrOnTheBorder) {
  Store s(10, 8);
  const auto add = [&](int kind, std::initializer_list<std::pair<float, float>> pts, int pick) {
    vexo::testing::AddObject(s,
                             {static_cast<int16_t>(kind), static_cast<int16_t>(pts.size() - 1),
                              static_cast<int16_t>(pick), 0, 0, 0, 0},
                             vexo::testing::Nodes(pts));
  };
  add(kString, {{50, 50}, {65, 0}, {66, 0}}, 0);        // anchor inside
  add(kString, {{10, 10}, {50, 50}, {50, 0}}, 0);       // characters are no points
  add(kZigzag, {{0, 0}, {100, 0}}, 1);                  // crosses only
  add(kZigzag, {{60, 70}, {200, 200}}, 1);              // node 0 on the border
  add(kArrowHead, {{50, 50}, {55, 55}, {60, 50}}, -1);  // never selected
  EXPECT_EQ(SelectByRectangle(s, 40, 70, 60, 40), 1);
  EXPECT_EQ(s.SelList(0), 0);
  EXPECT_EQ(s.SelList(1), 3);
  // The view offset is added to the screen rectangle.
  s.ScrollY = 200;
  EXPECT_EQ(SelectByRectangle(s, 40, -130, 60, -160), 1);
  EXPECT_EQ(SelectByRectangle(s, 40, 40, 60, 70), -1);
}

}  // namespace
}  // namespace vexo::test
