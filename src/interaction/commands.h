// SPDX-License-Identifier: MIT
// The main window's commands: the code of each (CurCommand and the index of
// its usage text) and the button that starts it, declared once in one table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vexo {

enum class Command : int16_t {
  None = 0,
  Zigzag = 1,
  Polygon = 2,
  Curve = 3,
  ClosedCurve = 4,
  Circle = 5,
  Arc = 6,
  Ellipse = 7,
  Box = 8,
  String = 9,
  Arrow = 10,
  View = 20,
  Copy = 21,
  Move = 22,
  Rotate = 23,
  Symmetric = 24,
  Edit = 25,
  Node = 26,
  Number = 27,
  Group = 28,
  Flush = 29,
  Width = 30,
  Style = 31,
  Kill = 32,
  Zap = 33,
  Who = 41,
  Option = 42,
  Query = 43,  // also the general usage text
  Load = 44,
  Save = 45,
};

struct CommandEntry {
  Command code;
  std::string_view name;    // for messages and test names
  std::string_view button;  // objectName of the button that starts it
};

inline constexpr std::array<CommandEntry, 29> kCommandTable = {{
    {Command::Zigzag, "Zigzag", "cmdVdraw_0"},
    {Command::Polygon, "Polygon", "cmdVdraw_1"},
    {Command::Curve, "Curve", "cmdVdraw_2"},
    {Command::ClosedCurve, "ClosedCurve", "cmdVdraw_3"},
    {Command::Circle, "Circle", "cmdVdraw_4"},
    {Command::Arc, "Arc", "cmdVdraw_5"},
    {Command::Ellipse, "Ellipse", "cmdVdraw_6"},
    {Command::Box, "Box", "cmdVdraw_7"},
    {Command::String, "String", "cmdVdraw_8"},
    {Command::Arrow, "Arrow", "cmdVdraw_9"},
    {Command::View, "View", "cmdVpre"},
    {Command::Copy, "Copy", "cmdVedit_0"},
    {Command::Move, "Move", "cmdVedit_1"},
    {Command::Rotate, "Rotate", "cmdVedit_2"},
    {Command::Symmetric, "Symmetric", "cmdVedit_3"},
    {Command::Edit, "Edit", "cmdVedit_4"},
    {Command::Node, "Node", "cmdVedit_5"},
    {Command::Number, "Number", "cmdVedit_6"},
    {Command::Group, "Group", "cmdVedit_7"},
    {Command::Flush, "Flush", "cmdVedit_8"},
    {Command::Width, "Width", "cmdVlpatten_0"},
    {Command::Style, "Style", "cmdVlpatten_1"},
    {Command::Kill, "Kill", "cmdVkill_0"},
    {Command::Zap, "Zap", "cmdVkill_1"},
    {Command::Who, "Who", "cmdVhelp_0"},
    {Command::Option, "Option", "cmdVhelp_1"},
    {Command::Query, "Query", "cmdVhelp_2"},
    {Command::Load, "Load", "cmdVfileload"},
    {Command::Save, "Save", "cmdVfilesave"},
}};

// The number of the code, as the usage texts are indexed.
constexpr int CodeOf(Command c) { return static_cast<int>(c); }

// The table's entry of a code, or null for a number that names no command.
constexpr const CommandEntry* FindCommand(int code) {
  for (const CommandEntry& e : kCommandTable) {
    if (CodeOf(e.code) == code) return &e;
  }
  return nullptr;
}

// The rows of buttons that start commands: cmdVdraw, cmdVedit, cmdVkill,
// cmdVlpatten and cmdVhelp are arrays; the other buttons stand alone.
enum class ButtonRow : int8_t { Alone, Draw, Edit, Kill, Pattern, Help };

// What the dispatch and the gestures ask of a command. Every rule that once
// took a range of codes reads a column here, so the codes may be renumbered.
struct CommandTraits {
  Command code;
  ButtonRow row;
  int8_t index;  // the button's element in its row
  // The area's clicks go to the draw commands, or to the editing commands.
  bool draws, edits;
  // A figure entered from an anchor with a rubber band: typed points and the
  // snap to points are taken while it runs.
  bool entersFigure;
  // The figure is a row of segments, drawn again after a redraw.
  bool segments;
  // Shift holds the move horizontal or vertical (also with no command).
  bool shiftLocks;
  // The angle snap applies while the figure is entered.
  bool snapsAngles;
  // The status shown when a draw command that needs no more starts.
  std::string_view status;
};

namespace commands_detail {
using R = ButtonRow;
// clang-format off
inline constexpr std::array<CommandTraits, 30> kTraits = {{
    // code, row, index; draws, edits; entersFigure, segments, shiftLocks, snapsAngles; status
    {Command::None,        R::Alone,   0, false, false, false, false, true,  false, ""},
    {Command::Zigzag,      R::Draw,    0, true,  false, true,  true,  true,  true,  "Zigzag Lines"},
    {Command::Polygon,     R::Draw,    1, true,  false, true,  true,  true,  true,  "Polygons"},
    {Command::Curve,       R::Draw,    2, true,  false, true,  true,  true,  true,  "Curves"},
    {Command::ClosedCurve, R::Draw,    3, true,  false, true,  true,  true,  true,  "Closed Curves"},
    {Command::Circle,      R::Draw,    4, true,  false, true,  false, true,  true,  "Circles"},
    {Command::Arc,         R::Draw,    5, true,  false, true,  false, false, false, "Arcs"},
    {Command::Ellipse,     R::Draw,    6, true,  false, true,  false, false, false, "Ellipses"},
    {Command::Box,         R::Draw,    7, true,  false, true,  false, false, false, "Boxes"},
    {Command::String,      R::Draw,    8, true,  false, false, false, false, false, "Strings"},
    {Command::Arrow,       R::Draw,    9, true,  false, false, false, false, false, "Arrow Heads"},
    {Command::View,        R::Alone,   0, false, false, false, false, false, false, ""},
    {Command::Copy,        R::Edit,    0, false, true,  false, false, false, false, ""},
    {Command::Move,        R::Edit,    1, false, true,  false, false, false, false, ""},
    {Command::Rotate,      R::Edit,    2, false, true,  false, false, false, false, ""},
    {Command::Symmetric,   R::Edit,    3, false, true,  false, false, false, false, ""},
    {Command::Edit,        R::Edit,    4, false, true,  false, false, false, false, ""},
    {Command::Node,        R::Edit,    5, false, true,  false, false, false, false, ""},
    {Command::Number,      R::Edit,    6, false, true,  false, false, false, false, ""},
    {Command::Group,       R::Edit,    7, false, true,  false, false, false, false, ""},
    {Command::Flush,       R::Edit,    8, false, false, false, false, false, false, ""},
    {Command::Width,       R::Pattern, 0, false, false, false, false, false, false, ""},
    {Command::Style,       R::Pattern, 1, false, false, false, false, false, false, ""},
    {Command::Kill,        R::Kill,    0, false, true,  false, false, false, false, ""},
    {Command::Zap,         R::Kill,    1, false, false, false, false, false, false, ""},
    {Command::Who,         R::Help,    0, false, false, false, false, false, false, ""},
    {Command::Option,      R::Help,    1, false, false, false, false, false, false, ""},
    {Command::Query,       R::Help,    2, false, false, false, false, false, false, ""},
    {Command::Load,        R::Alone,   0, false, false, false, false, false, false, ""},
    {Command::Save,        R::Alone,   0, false, false, false, false, false, false, ""},
}};
// clang-format on
}  // namespace commands_detail

// The traits of a command; a number that names no command gets None's.
constexpr const CommandTraits& TraitsOf(Command c) {
  for (const CommandTraits& t : commands_detail::kTraits) {
    if (t.code == c) return t;
  }
  return commands_detail::kTraits[0];
}

// Element i of a row of buttons, or None when the row has no such element.
constexpr Command CommandAt(ButtonRow row, int i) {
  if (row == ButtonRow::Alone) return Command::None;
  for (const CommandTraits& t : commands_detail::kTraits) {
    if (t.row == row && t.index == i) return t.code;
  }
  return Command::None;
}

}  // namespace vexo
