// SPDX-License-Identifier: MIT
// The selection rectangle of Copy, Move and Kill: pressed, dragged as an
// inverted outline, released; and the choice of the objects it holds.
#pragma once

#include "interaction/main_state.h"

namespace vexo {

class Store;
class Surface;

// Appends to SelList, in store order, every object with a pick node (nodes
// 0..LastPickNode) inside the rectangle between the screen points (x0, y0)
// and (x1, y1), border included. Returns the index of the last entry, -1 when
// nothing was selected. Groups play no part here.
int SelectByRectangle(Store& store, float x0, float y0, float x1, float y1);

// A rectangle smaller than this (2 mm) in either direction was a click.
inline constexpr float kMinSelectionSize = 8;

class SelectionRectangle {
 public:
  enum class Release {
    None,      // no rectangle was being dragged
    Click,     // too small: the gesture was a click
    OnNode,    // the press itself picked an object
    Empty,     // no object has a pick node inside
    Selected,  // SelList(0..SelLast) holds the objects inside
  };

  SelectionRectangle(Store& store, AreaState& area) : store_(store), area_(area) {}

  // Left press: starts the rectangle at the press unless one is being dragged.
  void Press(float x, float y);
  // A move while RegionDrag: the outline follows the cursor (CursorX, CursorY
  // still hold the previous position).
  void Drag(Surface& surface, float x, float y);
  // The release: RegionDrag off, the outline removed, then the selection.
  // select = false only ends the drag (nothing is chosen).
  Release Up(Surface& surface, float x, float y, bool select);
  // The picture was redrawn: the outline is gone with it.
  void Forget() { shown_ = false; }

 private:
  void Toggle(Surface& surface);

  Store& store_;
  AreaState& area_;
  bool shown_ = false;
  float toX_ = 0, toY_ = 0;  // the corner the shown outline reaches
};

}  // namespace vexo
