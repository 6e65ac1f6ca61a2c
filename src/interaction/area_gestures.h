// SPDX-License-Identifier: MIT
// The handlers of the drawing area picVexo: mouse down, move, up and double
// click, the ending of a command, and the arrow-end marks.
#pragma once

#include "interaction/draw_gestures.h"
#include "interaction/edit_gestures.h"
#include "interaction/main_state.h"

namespace vexo {

struct Program;
class Cues;
class History;
class MainHost;

class AreaGestures {
 public:
  AreaGestures(Program& program, MainState& state, AreaState& area, Cues& cues,
               MainHost& host);

  // button 1 left, 2 right (0 none); shift mask 1 Shift, 2 Ctrl, 4 Alt; x, y
  // in drawing-area units.
  void AreaMouseDown(int button, int shift, float x, float y);
  void AreaMouseMove(int button, int shift, float x, float y);
  void AreaMouseUp(int button, int shift, float x, float y);
  // The stop gesture (also the Delete key).
  void AreaDoubleClick();

  // Ends whatever command is active.
  void CancelCommand();

  // Marks node 0 and node LastPickNode of every object that can carry an
  // arrow head, in invert mode (a second call removes them); count = how many.
  void MarkArrowEnds(int& count);

  // The marks of MarkLevel drawn again after a full redraw.
  void RestoreMarks();

  // The draw commands 1..10.
  DrawGestures& Draw() { return draw_; }
  // The editing commands, for the windows that finish an edit.
  EditGestures& Edit() { return edit_; }

  // Each press, release and double click is one user step of the history.
  void SetHistory(History* history) { history_ = history; }

 private:
  // Turns the command off: not busy, no region drag or edit, status empty,
  // CurCommand and MarkLevel 0.
  void ResetCommand();

  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  MainHost& host_;
  DrawGestures draw_;
  EditGestures edit_;
  History* history_ = nullptr;
};

}  // namespace vexo
