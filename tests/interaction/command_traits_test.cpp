// SPDX-License-Identifier: MIT
// The traits table beside the command table: the rows of buttons it names,
// and the rules of the area that read its columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/commands.h"
#include "interaction/main_state.h"

namespace vexo::test {
namespace {

// The objectName of element index of a row, as the window names its buttons.
std::string RowButton(ButtonRow row, int index) {
  const char* name = "";
  switch (row) {
    case ButtonRow::Draw:
      name = "cmdVdraw";
      break;
    case ButtonRow::Edit:
      name = "cmdVedit";
      break;
    case ButtonRow::Kill:
      name = "cmdVkill";
      break;
    case ButtonRow::Pattern:
      name = "cmdVlpatten";
      break;
    case ButtonRow::Help:
      name = "cmdVhelp";
      break;
    case ButtonRow::Alone:
      return "";
  }
  return std::string(name) + "_" + std::to_string(index);
}

TEST(CommandTraits, EveryCommandIsStartedByTheButtonItsRowAndIndexName) {
  for (const CommandEntry& e : kCommandTable) {
    const CommandTraits& t = TraitsOf(e.code);
    ASSERT_EQ(t.code, e.code) << e.name << " has no traits";
    if (t.row == ButtonRow::Alone) {
      // A button of its own, not an element of an array.
      EXPECT_EQ(e.button.find('_'), std::string_view::npos) << e.name;
      continue;
    }
    EXPECT_EQ(RowButton(t.row, t.index), e.button) << e.name;
    EXPECT_EQ(CommandAt(t.row, t.index), e.code) << e.name;
  }
  // Past the end of a row, and a number that names no command.
  EXPECT_EQ(CommandAt(ButtonRow::Draw, 10), Command::None);
  EXPECT_EQ(CommandAt(ButtonRow::Kill, -1), Command::None);
  EXPECT_EQ(CommandAt(ButtonRow::Alone, 0), Command::None);
  EXPECT_EQ(TraitsOf(static_cast<Command>(11)).code, Command::None);
}

TEST(CommandTraits, TheColumnsNestAsTheAreaReadsThem) {
  std::vector<Command> all{Command::None};
  for (const CommandEntry& e : kCommandTable) all.push_back(e.code);
  std::vector<Command> figures, segments, angles;
  for (Command c : all) {
    const CommandTraits& t = TraitsOf(c);
    EXPECT_FALSE(t.draws && t.edits) << CodeOf(c);
    // A figure entered with a rubber band is a draw command; the segment
    // redraw and the angle snap are for such figures only.
    EXPECT_TRUE(!t.entersFigure || t.draws) << CodeOf(c);
    EXPECT_TRUE(!(t.segments || t.snapsAngles) || t.entersFigure) << CodeOf(c);
    if (t.entersFigure) figures.push_back(c);
    if (t.segments) segments.push_back(c);
    if (t.snapsAngles) angles.push_back(c);
  }
  using C = Command;
  EXPECT_EQ(figures, (std::vector<C>{C::Zigzag, C::Polygon, C::Curve, C::ClosedCurve, C::Circle,
                                     C::Arc, C::Ellipse, C::Box}));
  EXPECT_EQ(segments, (std::vector<C>{C::Zigzag, C::Polygon, C::Curve, C::ClosedCurve}));
  EXPECT_EQ(angles, (std::vector<C>{C::Zigzag, C::Polygon, C::Curve, C::ClosedCurve, C::Circle}));
}

// Shift holds a move horizontal or vertical in the line figures and the
// circle, and with no command; in every other command the point stays free.
TEST(CommandTraits, ShiftHoldsTheMoveOnlyWhereTheTableSays) {
  std::vector<Command> all{Command::None};
  for (const CommandEntry& e : kCommandTable) all.push_back(e.code);
  for (Command c : all) {
    AreaState area;
    area.AnchorX = 10;
    area.AnchorY = 10;
    float x = 30, y = 15;
    ConstrainMove(area, c, kShiftBit, x, y);
    const bool held = c == Command::None || c == Command::Zigzag || c == Command::Polygon ||
                      c == Command::Curve || c == Command::ClosedCurve || c == Command::Circle;
    EXPECT_EQ(area.LockY, held) << CodeOf(c);
    EXPECT_EQ(y, held ? 10.0f : 15.0f) << CodeOf(c);
    EXPECT_EQ(x, 30.0f) << CodeOf(c);
  }
}

}  // namespace
}  // namespace vexo::test
