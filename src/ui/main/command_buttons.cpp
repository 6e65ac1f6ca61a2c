// SPDX-License-Identifier: MIT
#include "ui/main/command_buttons.h"

#include <QPushButton>
#include <QWidget>

#include "interaction/main_commands.h"
#include "ui/main/main_controls.h"

namespace vexo {

const std::vector<CommandButton>& CommandButtonTable() {
  using C = MainCommands;
  static const std::vector<CommandButton> table = {
      {"cmdVdraw_0", "&Zigzag", 740, 0, 735, 255, [](C& c) { c.DrawButton(0); }},
      {"cmdVdraw_1", "&Polygon", 740, 255, 735, 255, [](C& c) { c.DrawButton(1); }},
      {"cmdVdraw_2", "cur&Ve", 740, 510, 735, 255, [](C& c) { c.DrawButton(2); }},
      {"cmdVdraw_3", "cls c&Urv", 740, 765, 735, 255, [](C& c) { c.DrawButton(3); }},
      {"cmdVdraw_4", "&Circle", 740, 1020, 735, 255, [](C& c) { c.DrawButton(4); }},
      {"cmdVdraw_5", "&Arc", 740, 1275, 735, 255, [](C& c) { c.DrawButton(5); }},
      {"cmdVdraw_6", "&Ellipse", 740, 1530, 735, 255, [](C& c) { c.DrawButton(6); }},
      {"cmdVdraw_7", "bo&X", 740, 1785, 735, 255, [](C& c) { c.DrawButton(7); }},
      {"cmdVdraw_8", "&String", 740, 2040, 735, 255, [](C& c) { c.DrawButton(8); }},
      {"cmdVdraw_9", "a&Rrow", 0, 2040, 735, 255, [](C& c) { c.DrawButton(9); }},
      {"cmdVedit_0", "c&Opy", 0, 0, 735, 255, [](C& c) { c.EditButton(0); }},
      {"cmdVedit_1", "&Move", 0, 255, 735, 255, [](C& c) { c.EditButton(1); }},
      {"cmdVedit_2", "ro&Tate", 0, 510, 735, 255, [](C& c) { c.EditButton(2); }},
      {"cmdVedit_3", "s&Ym cp", 0, 765, 735, 255, [](C& c) { c.EditButton(3); }},
      {"cmdVedit_4", "e&Dit", 0, 1020, 735, 255, [](C& c) { c.EditButton(4); }},
      {"cmdVedit_5", "&Node", 0, 1275, 735, 255, [](C& c) { c.EditButton(5); }},
      {"cmdVedit_6", "num&Ber", 0, 1530, 735, 255, [](C& c) { c.EditButton(6); }},
      {"cmdVedit_7", "&Group", 0, 1785, 735, 255, [](C& c) { c.EditButton(7); }},
      {"cmdVedit_8", "&Flush!", 0, 3140, 735, 255, [](C& c) { c.EditButton(8); }},
      {"cmdVlpatten_0", "&Width", 0, 2310, 615, 255, [](C& c) { c.PatternButton(0); }},
      {"cmdVlpatten_1", "sty&Le", 0, 2565, 615, 255, [](C& c) { c.PatternButton(1); }},
      {"cmdVgrid", "[G]rid", 735, 3140, 735, 255, [](C& c) { c.GridButton(); }},
      {"cmdVkill_0", "&Kill", 0, 3475, 735, 255, [](C& c) { c.KillButton(0); }},
      {"cmdVkill_1", "[Z]ap!", 735, 3475, 735, 255, [](C& c) { c.KillButton(1); }},
      {"cmdVhelp_2", "&Query", 0, 3830, 735, 255, [](C& c) { c.HelpButton(2); }},
      {"cmdVpre", "[V]iew", 735, 3830, 735, 255, [](C& c) { c.ViewButton(); }},
      {"cmdVhelp_0", "w&Ho", 0, 4085, 735, 255, [](C& c) { c.HelpButton(0); }},
      {"cmdVhelp_1", "opt&Ion", 735, 4085, 735, 255, [](C& c) { c.HelpButton(1); }},
      {"cmdVfileload", "[L]oad", 0, 4430, 735, 255, [](C& c) { c.LoadButton(); }},
      {"cmdVfilesave", "[S]ave", 735, 4430, 735, 255, [](C& c) { c.SaveButton(); }},
      {"cmdVexoend", "e[X]it", 0, 4685, 1475, 255, [](C& c) { c.ExitButton(); }},
  };
  return table;
}

std::vector<QPushButton*> BuildCommandButtons(QWidget* parent, MainCommands& commands) {
  std::vector<QPushButton*> buttons;
  for (const CommandButton& row : CommandButtonTable()) {
    auto* b = new QPushButton(row.caption, parent);
    b->setObjectName(row.name);
    b->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(b, row.left, row.top, row.width, row.height);
    const auto clicked = row.clicked;
    QObject::connect(b, &QPushButton::clicked, parent, [&commands, clicked] { clicked(commands); });
    buttons.push_back(b);
  }
  return buttons;
}

}  // namespace vexo
