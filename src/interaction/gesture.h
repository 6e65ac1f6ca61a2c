// SPDX-License-Identifier: MIT
// One object per active command on the drawing area. The area's handlers
// hand every press, move, release, double click and redraw to the object of
// the command that runs; the object is made when the command starts and goes
// when it ends.
#pragma once

#include <functional>
#include <memory>

#include "interaction/commands.h"

namespace vexo {

struct AreaState;
struct MainState;
struct Program;
class AreaHost;
class Cues;
class DrawGestures;
class EditGestures;
class PanelHost;
class StatusHost;
struct PastedDrawing;

class Gesture {
 public:
  virtual ~Gesture() = default;
  // A press at (x, y), screen units, snapped as the command takes it.
  virtual void MouseDown(int button, float x, float y) = 0;
  // A move to (x, y), already constrained and snapped; CursorX and CursorY
  // still hold the previous position.
  virtual void MouseMove(float x, float y) = 0;
  virtual void MouseUp(int button, float x, float y) {
    (void)button;
    (void)x;
    (void)y;
  }
  // The stop gesture: the command takes its traces and marks off and ends.
  // False when the command has no use for it.
  virtual bool DoubleClick() = 0;
  // The picture was redrawn under the command: its marks and traces drawn
  // again. False leaves the marks of MarkLevel to the area.
  virtual bool Redrawn() { return false; }
  // The command is dropped for another one: what it borrowed is given back.
  virtual void Cancel() {}
  // The clipboard's drawing that Copy floats (null for the other commands).
  virtual PastedDrawing* Pasted() { return nullptr; }
};

// What the command objects work with. end is the one way a command ends.
struct GestureContext {
  Program& program;
  MainState& state;
  AreaState& area;
  Cues& cues;
  AreaHost& view;
  StatusHost& status;
  PanelHost& panels;
  DrawGestures& draw;
  EditGestures& edit;
  std::function<void()> end;
};

// The object for command c, or null for a command that takes no clicks.
std::unique_ptr<Gesture> MakeGesture(Command c, GestureContext& context);

}  // namespace vexo
