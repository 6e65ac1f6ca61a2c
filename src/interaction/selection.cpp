// SPDX-License-Identifier: MIT
#include "interaction/selection.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"
#include "model/store.h"
#include "render/surface.h"

namespace vexo {

int SelectByRectangle(Store& store, float x0, float y0, float x1, float y1) {
  const float left = std::min(x0, x1) + store.ScrollX;
  const float right = std::max(x0, x1) + store.ScrollX;
  const float top = std::min(y0, y1) + store.ScrollY;
  const float bottom = std::max(y0, y1) + store.ScrollY;
  int last = -1;
  for (int o = 0; o < store.ObjCount; ++o) {
    const int pick = store.Head(o, LastPickNode);
    for (int i = 0; i <= pick && i <= store.MaxNode; ++i) {
      const float nx = store.NodeX(o, i);
      const float ny = store.NodeY(o, i);
      if (nx >= left && nx <= right && ny >= top && ny <= bottom) {
        store.SelList(++last) = static_cast<int16_t>(o);
        break;
      }
    }
  }
  return last;
}

void SelectionRectangle::Press(float x, float y) {
  if (area_.RegionDrag) return;
  area_.RegionDrag = true;
  area_.DragX = x;
  area_.DragY = y;
  area_.CursorX = x;
  area_.CursorY = y;
  shown_ = false;
}

void SelectionRectangle::Toggle(Surface& surface) {
  const DrawMode saved = surface.Mode();
  surface.SetMode(DrawMode::Invert);
  surface.Box(area_.DragX, area_.DragY, toX_, toY_);
  surface.SetMode(saved);
}

void SelectionRectangle::Drag(Surface& surface, float x, float y) {
  if (!area_.RegionDrag) return;
  // Nothing is shown before the first move, so nothing is removed then.
  if (shown_) Toggle(surface);
  toX_ = x;
  toY_ = y;
  Toggle(surface);
  shown_ = true;
}

SelectionRectangle::Release SelectionRectangle::Up(Surface& surface, float x, float y,
                                                   bool select) {
  if (!area_.RegionDrag) return Release::None;
  area_.RegionDrag = false;
  if (shown_) Toggle(surface);
  shown_ = false;
  if (!select) return Release::None;
  if (std::fabs(x - area_.DragX) < kMinSelectionSize ||
      std::fabs(y - area_.DragY) < kMinSelectionSize) {
    return Release::Click;
  }
  if (PickByNode(store_, area_.DragX, area_.DragY, 1).object >= 0) return Release::OnNode;
  area_.SelLast = static_cast<int16_t>(SelectByRectangle(store_, area_.DragX, area_.DragY, x, y));
  return area_.SelLast < 0 ? Release::Empty : Release::Selected;
}

}  // namespace vexo
