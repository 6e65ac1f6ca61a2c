// SPDX-License-Identifier: MIT
// The editing commands on the drawing area: copy, move, rotate, symmetric
// copy, edit, node handling, number inquiry, grouping and kill. The steps
// live here; the command objects of gesture.h decide which step a press takes.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "interaction/selection.h"
#include "interaction/main_state.h"
#include "model/geometry.h"
#include "model/store.h"

namespace vexo {

struct Program;
class Cues;
class AreaHost;
class StatusHost;
class Surface;

// The leading decimal number of a text, as the angle box is read: optional
// blanks, a sign, digits with one point, an exponent; reading stops at the
// first character that cannot continue the number. No number (or one out of
// the float range) reads as 0.
float LeadingNumber(std::string_view text);

// The clipboard's drawing whose copies float. Copy's object holds it, so it
// goes when the command ends.
struct PastedDrawing {
  // The floating copies came from the clipboard, not from the figure.
  bool floating = false;
  Store source;
  // index[k] is the object of source that working copy k came from.
  std::vector<int> index;
};

class EditGestures {
 public:
  EditGestures(Program& program, MainState& state, AreaState& area, Cues& cues, AreaHost& view,
               StatusHost& status);

  // The commands whose clicks come here (Flush, Zap and the pattern buttons
  // never stay active).
  static bool IsEditCommand(Command c) { return TraitsOf(c).edits; }

  // The rectangle that Copy, Move and Kill choose objects with.
  SelectionRectangle& Selection() { return selection_; }
  // The working copies of Copy and Move in invert mode (a second time removes them).
  void DrawCopies();
  // The marks of MarkLevel in invert mode (a second time removes them).
  void ToggleMarks();

  // Copy and Move.
  void PickForCopy(float x, float y);
  void FloatSelection();
  void MoveCopies(float dx, float dy);
  // Moves the floating copies so that their reference point goes exactly to
  // (x, y): the picked node, or for a rectangle's choice the pointer.
  void MoveCopiesTo(float x, float y);
  // Where the reference point lies from the pointer while copies float.
  void GrabOffset(float& dx, float& dy) const;
  // The node the next Rotate or Symmetric click picks, instead of the first
  // one near the click (object -1: the first one near).
  void PreferPick(NodePick pick) { preferred_ = pick; }
  void PlaceCopies();
  // The objects whose copies float (SelList), for the clipboard.
  std::vector<int> FloatingSelection() const;
  // The floating copies dropped, the marks back: the selection went to the
  // clipboard instead.
  void WithdrawCopies();
  // The clipboard's drawing floats as Copy's working copies; its arrow heads
  // are placed on their owners when the copies are set.
  void FloatPasted(Store source);
  // Rotate: one more step of the copy, and setting it.
  void RotateClick(float x, float y);
  void SetRotatedCopy();
  // Symmetric copy about the horizontal (or vertical) line through a node.
  void MirrorClick(float x, float y, bool horizontalLine);
  // Edit: in place for lines and curves, a re-entry for the other kinds.
  void EditClick(float x, float y, int button);
  // The finish of a circle, arc, ellipse or box re-entered for Edit: the
  // working copy in slot ObjCount replaces PickObj in place.
  void ReplaceEdited();
  // The string panel's edit ended; replaced = the new text was put into the
  // string (the panel did that), otherwise the string stays as it was.
  void StringEditEnded(bool replaced);
  // Node handling.
  void NodeClick(float x, float y);
  void NodeMove(float x, float y);
  void NodeCut(float x, float y);
  void NumberInquiry(float x, float y);
  void KillClick(float x, float y);
  void KillSelection();

  // A re-entry of Edit is dropped: a box gives back the fill it borrowed.
  void DropReentry();
  // The picture was redrawn: no rectangle outline or node rubber lines shown.
  void Forget();
  // Hands a figure re-entered for Edit to the draw commands: command 5..8,
  // anchor and previous cursor in screen units.
  std::function<void(Command command, float anchorX, float anchorY, float cursorX, float cursorY)>
      reenterFigure;
  // The command ends (Rotate once its copy is set, Kill once nothing is left).
  std::function<void()> endCommand;
  // Opens the string panel on object obj for an edit; its end comes back
  // through StringEditEnded.
  std::function<void(int obj)> openStringForEdit;
  // The active command's pasted drawing; null when no Copy or Move runs.
  std::function<PastedDrawing*()> pasted;

 private:
  Surface& Area();
  void Redraw();
  // The preferred pick when it is a node of the level, else the first near (x, y).
  NodePick PickAt(float x, float y, int level) const;
  // No slot left for a working copy: warning and "Memory Full!".
  bool RefuseWhenFull();
  void AfterKill();
  // Removes the arrow heads owned by o (they follow it), then o.
  void RemoveWithArrows(int o);
  void PlacePasted(PastedDrawing& p);
  PastedDrawing* Pasted() const { return pasted ? pasted() : nullptr; }

  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  AreaHost& view_;
  StatusHost& status_;
  SelectionRectangle selection_;
  // The reference point of floating copies: the picked node of the working
  // copy in slot ObjCount (-1 for a rectangle's choice, whose reference is
  // the pointer at (refX_, refY_)), and its offset from the pointer.
  int refNode_ = -1;
  float refX_ = 0, refY_ = 0;
  float grabX_ = 0, grabY_ = 0;
  NodePick preferred_;
};

}  // namespace vexo
