// SPDX-License-Identifier: MIT
// The top-level dispatch of the main window's command buttons, its shared
// key handler and the scroll selectors. Refusing a command means WarningCue
// and nothing else.
#pragma once

#include "interaction/area_gestures.h"
#include "interaction/history.h"
#include "interaction/main_host.h"
#include "interaction/main_state.h"
#include "interaction/recovery.h"

#include <string>

namespace vexo {

struct Program;
class Cues;

class MainCommands {
 public:
  MainCommands(Program& program, MainState& state, AreaState& area, Cues& cues, HostRoles host);

  AreaGestures& Gestures() { return gestures_; }
  History& UndoHistory() { return history_; }
  RecoveryFile& Recovery() { return recovery_; }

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
  // F4..F8: snap mode 0 (nodes) to 4 (angles) on or off.
  void ToggleSnapMode(int mode);

  // lblVside(i) and lblVdeck(i).
  void ScrollSide(int i);
  void ScrollDeck(int i);

  // The answer of the confirmation panel for a clear (code 0), an exit (99)
  // or the recovery offered at start (kAlertRecover).
  void AlertAnswered(int alertCode, bool yes);

  // Ctrl+Z (redo false), Ctrl+Shift+Z and Ctrl+Y (redo true).
  void UndoRedo(bool redo);
  // True while undo would tear something apart: a figure being entered,
  // copies or a node floating, a selection rectangle open, a panel holding
  // the drawing.
  bool HoldsDrawing() const;

  // At start, after the window is shown: asks about a recovery file left by
  // a run that did not end normally.
  void OfferRecovery();

  // The input and output panel read a drawing (replaced false: appended;
  // whole false: only in part) or saved it.
  void DrawingRead(bool replaced, bool whole);
  void DrawingSaved();
  // An operation ran out of memory: the recovery file gets the drawing now.
  void KeepDrawing();

  // Redraw after a change of view, with the marks back.
  void RedrawWithMarks();

  // Ctrl+S: the drawing written back to its current file; without one the
  // panel opens for Save.
  void SaveToCurrentFile();
  // Ctrl+O's choice, a dropped file, a recent file: loaded as the panel's
  // Load loads it. With objects in memory the panel opens to ask first.
  void OpenDrawing(const std::string& path);
  // Ctrl+X after the window has put the floating selection on the clipboard:
  // the selection removed as Kill removes it, one undo step.
  void CutSelection();
  // Ctrl+V with the clipboard's text: floating copies in the Copy command,
  // set by a right click as Copy's own; refused with a message when the text
  // is no drawing or would not fit.
  void PasteText(const std::string& text);
  // True while Copy or Move floats a selection that Ctrl+C and Ctrl+X take.
  bool SelectionFloats() const;

 private:
  // The usage text of the command, when the usage area is open.
  void UsageFirst(Command code);
  void Refuse();
  // Marks of the level in invert mode; returns how many objects were marked.
  int ShowMarks(int level);
  void MovePointCursor(float dx, float dy, int shift);
  // The picture after the figure changed under the command: redrawn, with
  // the marks back and the extents as the store holds them.
  void FigureReplaced();
  void RecoveryAnswered(bool yes);
  // Ctrl with a letter (Shift too for Ctrl+Shift+S); false for other keys.
  bool DesktopKeyCommand(int keyCode, bool shifted);

  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  HostRoles host_;
  History history_;
  RecoveryFile recovery_;
  AreaGestures gestures_;
};

}  // namespace vexo
