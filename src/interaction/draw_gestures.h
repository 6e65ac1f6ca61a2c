// SPDX-License-Identifier: MIT
// The ten draw commands on the drawing area: figures entered click by click
// with their rubber bands, string placement and the arrow heads. The area's
// handlers route the mouse here while CurCommand is 1..10.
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

  // A button press at (x, y), screen units, for CurCommand 1..10.
  void MouseDown(int button, float x, float y);
  // The rubber band or string trace of a move to (x, y), already constrained
  // and snapped; CursorX and CursorY still hold the previous position.
  void MouseMove(float x, float y);

  // The string panel built a new string in slot ObjCount: placement starts.
  void StringBuilt();
  // The string panel closed after new strings: the String command ends.
  void StringPanelClosed();

  // A figure re-entered for Edit: command 5..8 starts tracking from the
  // anchor, the previous cursor being (cursorX, cursorY). With EditReplace
  // set, its finish replaces the edited object instead of adding one.
  void ReenterFigure(Command command, float anchorX, float anchorY, float cursorX, float cursorY);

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
  void StartFigure(float x, float y);
  void TrackingClick(int button, float x, float y);
  void AddPolylineNode(float x, float y);
  void FinishPolyline(float x, float y, bool clickStored);
  // The segments entered so far, in invert mode (a second time removes them).
  void RedrawFixedSegments();
  void FinishCircle(float x, float y);
  void FinishArc(float x, float y);
  void FinishEllipse(float x, float y);
  void FinishBox(float x, float y);
  // Commit of circle to box, or the edit replacement.
  void CommitShape();
  void PlaceString(float x, float y);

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
