// SPDX-License-Identifier: MIT
// The ten draw commands on the drawing area: figures entered click by click
// with their rubber bands, string placement and the arrow heads. The steps
// live here; the command objects of gesture.h decide which step a press takes.
#pragma once

#include <functional>

#include "interaction/main_state.h"

namespace vexo {

struct Program;
class Cues;
class AreaHost;
class PanelHost;
class StatusHost;
class Surface;

// One temporary shape drawn in invert mode. Removing it means drawing exactly
// the same shape again, so a removal never depends on the keys held since.
struct Trace {
  enum class Shape { None, Line, Circle, Arc, Ellipse, Box, StringOutline };
  Shape shape = Shape::None;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // line ends, box corners, circle centre
  float r = 0, a0 = 0, a1 = 0;           // circle and arc radius and angles; ellipse aspect in a0
  int penWidth = 1;
  int obj = -1;  // the string of an outline
};

class DrawGestures {
 public:
  DrawGestures(Program& program, MainState& state, AreaState& area, Cues& cues, AreaHost& view,
               StatusHost& status, PanelHost& panels);

  static bool IsDrawCommand(Command c) { return TraitsOf(c).draws; }

  // The steps of the draw commands' objects (see gesture.h). Points are
  // screen units; a move's point is already constrained and snapped.
  void StartFigure(float x, float y);
  // The rubber band to (x, y) while a figure is entered.
  void RubberBand(float x, float y);
  // The string's outline at (x, y) while one waits to be placed.
  void StringOutline(float x, float y);
  // A click while a figure is entered: Shift's lock and Ctrl's millimetres.
  void TrackingPoint(float& x, float& y);
  void AddPolylineNode(float x, float y);
  void FinishPolyline(float x, float y, bool clickStored);
  // The arc's second edge; too near the first, it is not taken.
  void ArcEdgeClick(float x, float y);
  void FinishCircle(float x, float y);
  void FinishArc(float x, float y);
  void FinishEllipse(float x, float y);
  // The box's fill steps on; the rubber box shows it.
  void BoxFillClick(float x, float y);
  void FinishBox(float x, float y);
  void PlaceString(float x, float y);

  // The string panel built a new string in slot ObjCount: placement starts.
  void StringBuilt();
  // The string panel closed after new strings: the String command ends.
  void StringPanelClosed();

  // A figure re-entered for Edit: command 5..8 starts tracking from the
  // anchor, the previous cursor being (cursorX, cursorY). With EditReplace
  // set, its finish replaces the edited object instead of adding one.
  void ReenterFigure(Command command, float anchorX, float anchorY, float cursorX, float cursorY);

  // The command ends (the String command, when its panel closes).
  std::function<void()> endCommand;

  // Called instead of the commit of a circle, arc, ellipse or box while
  // EditReplace is set; the working copy is in slot ObjCount. The editing
  // commands replace the object PickObj with it and return to Edit.
  std::function<void()> replaceEdited;

  // The picture was redrawn: the rubber band is gone, and the segments of a
  // line figure being entered are drawn again.
  void PictureRedrawn();
  const Trace& Shown() const { return trace_; }

  // Marks of the arrow-end nodes; see AreaGestures::MarkArrowEnds.
  void MarkArrowEnds(int& count);
  // Toggles the arrow head at the end node near (x, y); both ends: the other
  // end of the same object too.
  void ArrowClick(bool bothEnds, float x, float y);

 private:
  // The segments entered so far, in invert mode (a second time removes them).
  void RedrawFixedSegments();
  // Commit of circle to box, or the edit replacement.
  void CommitShape();

  // The rubber band of the active command to (x, y).
  Trace RubberTo(float x, float y);
  void Draw(const Trace& t);
  void Show(const Trace& t);
  void Remove();
  // Refuses a new object when no slot is left: warning and "Memory Full!".
  bool RefuseWhenFull();

  Surface& Area();

  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  AreaHost& view_;
  StatusHost& status_;
  PanelHost& panels_;
  Trace trace_;
  // The scroll at which the anchor was last taken or moved.
  float anchorScrollX_ = 0, anchorScrollY_ = 0;
};

}  // namespace vexo
