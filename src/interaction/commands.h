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

// Element i of a button array whose element 0 starts first (cmdVdraw from
// Zigzag, cmdVedit from Copy, cmdVkill from Kill, ...): an array's codes are
// consecutive.
constexpr Command CommandAfter(Command first, int i) {
  return static_cast<Command>(CodeOf(first) + i);
}

}  // namespace vexo
