// SPDX-License-Identifier: MIT
// Node transformations used by the editing commands.
#pragma once

#include <utility>

#include "model/arrow_shape.h"
#include "model/store.h"

namespace vexo {


// Zigzag <-> curve, polygon <-> closed curve, keeping the group part.
// Returns false, changing nothing, for other kinds and when the node the new
// curve needs does not fit (LastNode already MaxNode).
bool ToggleKind(Store& store, const ArrowShape& s, int o);
// Regular polygon (kind 2), inclined ellipse (4) or half ellipse (3) about
// picked node g. A degenerate object is left as it was; returns false then.
bool ReshapeNodes(Store& store, const ArrowShape& s, int o, int g);
// One step of pi / q counter-clockwise about node c.
void RotateNodes(Store& store, int o, int c, float q);
// Mirror about the horizontal (or vertical) axis through node c.
void MirrorNodes(Store& store, int o, int c, bool horizontalAxis);
// Nearest and second-nearest object to the screen point; -1 where none.
std::pair<int, int> NearestTwoObjects(const Store& store, float x, float y);

}  // namespace vexo
