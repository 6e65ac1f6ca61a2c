// SPDX-License-Identifier: MIT
// The handlers of the drawing area picVexo: mouse down, move, up and double
// click, the ending of a command, and the arrow-end marks.
#pragma once

#include <memory>

#include "interaction/draw_gestures.h"
#include "interaction/edit_gestures.h"
#include "interaction/gesture.h"
#include "interaction/main_state.h"
#include "interaction/snap.h"
#include "interaction/typed_point.h"

namespace vexo {

struct Program;
class Cues;
class History;
class AreaHost;
class PanelHost;
class StatusHost;

class AreaGestures {
 public:
  AreaGestures(Program& program, MainState& state, AreaState& area, Cues& cues, AreaHost& view,
               StatusHost& status, PanelHost& panels);
  ~AreaGestures();
  AreaGestures(const AreaGestures&) = delete;
  AreaGestures& operator=(const AreaGestures&) = delete;

  // button 1 left, 2 right (0 none); shift mask 1 Shift, 2 Ctrl, 4 Alt; x, y
  // in drawing-area units.
  void AreaMouseDown(int button, int shift, float x, float y);
  void AreaMouseMove(int button, int shift, float x, float y);
  void AreaMouseUp(int button, int shift, float x, float y);
  // The stop gesture (also the Delete key).
  void AreaDoubleClick();

  // A command starts: CurCommand names it and its object is made.
  void Start(Command c);
  // How a command ends: it finished (the double click, or its work is done:
  // the status is cleared); it is dropped for another command, a load or the
  // exit (what it holds is given back and the picture redrawn; the status
  // stays for what follows); or it never took the area (refused at its
  // start, or done at once as Flush and Zap; the status is the caller's).
  enum class Ending { Finished, Dropped, Unstarted };
  // The one way a command ends: not busy, no region drag or edit, CurCommand
  // and MarkLevel 0, and its object gone.
  void EndCommand(Ending how);
  // Ends whatever command is active, dropped.
  void CancelCommand();

  // Marks node 0 and node LastPickNode of every object that can carry an
  // arrow head, in invert mode (a second call removes them); count = how many.
  void MarkArrowEnds(int& count);

  // The marks of MarkLevel drawn again after a full redraw.
  void RestoreMarks();

  // The floating copies came from the clipboard (Copy's pasted drawing).
  bool Pasting() const;

  // The draw commands 1..10.
  DrawGestures& Draw() { return draw_; }
  // The editing commands, for the windows that finish an edit.
  EditGestures& Edit() { return edit_; }

  // The snap mark is taken off the picture; whatever draws or redraws next
  // starts from a picture without it. The next move shows it again.
  void HideSnapMark();
  // The point shown by the snap mark (kind None when no mark is shown).
  const SnapPoint& SnapMark() const { return mark_; }

  // A typed point is taken now: a draw command (but String and Arrow) or
  // Node's move.
  bool TakesTypedPoint() const;
  // The node that "@" entries start from, in page units; none before the
  // first node of a figure.
  std::optional<PagePoint> TypedLastNode() const;
  // The typed point, page units, taken as a click of the button there:
  // neither snapped nor constrained.
  void TypedClick(int button, PagePoint p);

  // Each press, release and double click is one user step of the history.
  void SetHistory(History* history) { history_ = history; }

 private:
  // The object of CurCommand, made when the command has changed since the
  // last event; null for a command that takes no clicks.
  Gesture* Active();
  // The running command's floating copies, if it floats any (Copy, Move).
  FloatingCopies* ActiveFloating() const;
  // What a dropped command gives back before it ends.
  void DropCommand();
  // The point a click at (x, y), screen units, takes under the snap modes
  // (kind None: the click stays as it is).
  SnapPoint SnapFor(float x, float y) const;
  // The press routed to the active command.
  void Route(int button, float x, float y);
  // A press at a final point: Ctrl's millimetres do not move it again.
  void ExactClick(int button, float x, float y);
  void DrawSnapMark(const SnapPoint& m);
  void ShowSnapMark(const SnapPoint& m);

  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  AreaHost& view_;
  StatusHost& status_;
  PanelHost& panels_;
  DrawGestures draw_;
  EditGestures edit_;
  History* history_ = nullptr;
  SnapPoint mark_;
  GestureContext context_{program_, state_,  area_, cues_, view_,
                          status_,  panels_, draw_, edit_, {}};
  std::unique_ptr<Gesture> active_;
  Command activeCode_ = Command::None;
  std::unique_ptr<Gesture> retired_;
};

}  // namespace vexo
