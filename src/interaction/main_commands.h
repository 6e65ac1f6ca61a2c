// The top-level dispatch of the main window's command buttons, its shared
// key handler and the scroll selectors. Refusing a command means WarningCue
// and nothing else.
#pragma once

#include "interaction/area_gestures.h"
#include "interaction/main_state.h"

namespace vexo {

struct Program;
class Cues;
class MainHost;

class MainCommands {
 public:
  MainCommands(Program& program, MainState& state, AreaState& area, Cues& cues,
               MainHost& host);

  AreaGestures& Gestures() { return gestures_; }

  // cmdVdraw(i), i = 0..9.
  void DrawButton(int i);
  // cmdVedit(i), i = 0..8.
  void EditButton(int i);
  // cmdVkill(i): 0 Kill, 1 Zap.
  void KillButton(int i);
  // cmdVlpatten(i): 0 Width, 1 Style.
  void PatternButton(int i);
  void GridButton();
  void ViewButton();
  // cmdVhelp(i): 0 Who, 1 Option, 2 Query.
  void HelpButton(int i);
  void LoadButton();
  void SaveButton();
  void ExitButton();

  // Every forwarded key down: Windows virtual-key code and shift mask.
  void KeyCommand(int keyCode, int shift);

  // lblVside(i) and lblVdeck(i).
  void ScrollSide(int i);
  void ScrollDeck(int i);

  // The answer of the confirmation panel for a clear (code 0) or an exit (99).
  void AlertAnswered(int alertCode, bool yes);

 private:
  // The usage text of the command, when the usage area is open.
  void UsageFirst(Command code);
  void Refuse();
  // Marks of the level in invert mode; returns how many objects were marked.
  int ShowMarks(int level);
  // Redraw after a change of view, with the marks back.
  void RedrawWithMarks();
  void MovePointCursor(float dx, float dy, int shift);

  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  MainHost& host_;
  AreaGestures gestures_;
};

}  // namespace vexo
