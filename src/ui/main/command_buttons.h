// SPDX-License-Identifier: MIT
// The buttons of the command column: name, caption, place in twips and what a
// click does, in one table.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace vexo {

class MainCommands;

struct CommandButton {
  const char* name;              // objectName, as the tests find it
  const char* caption;           // "&" marks the Alt accelerator
  int left, top, width, height;  // twips inside picVcmds
  void (*clicked)(MainCommands& commands);
};

// Every button of the column, in the order they are created.
const std::vector<CommandButton>& CommandButtonTable();

// Creates the table's buttons on parent, each calling its handler on commands.
// Returns them in table order.
std::vector<QPushButton*> BuildCommandButtons(QWidget* parent, MainCommands& commands);

}  // namespace vexo
