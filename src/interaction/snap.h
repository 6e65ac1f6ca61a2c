// SPDX-License-Identifier: MIT
// The points a click can snap to: nodes, centres and midpoints, the outlines
// of the objects and their crossings, and directions in 15 degree steps. All
// in page units, so the snap radius is the same at any zoom.
#pragma once

#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

// 1 mm.
inline constexpr float kSnapRadius = 4;

// What a snapped point lies on. The order of the point kinds is their
// priority when several are near.
enum class SnapKind { None, Node, Centre, Intersection, OnObject, Angle };

struct SnapPoint {
  SnapKind kind = SnapKind::None;
  float x = 0, y = 0;
  // For a node: the object and its stored node (-1 for a box corner that is
  // not stored).
  int object = -1;
  int node = -1;
};

// A node that is not a candidate: the one being moved by Node.
struct SnapSkip {
  int object = -1;
  int node = -1;
};

// The candidate nearer than kSnapRadius to (px, py) among the kinds on in
// modes, nodes before centres before intersections before points on an
// object, the nearest within a kind; kind None when nothing is near. Only the
// objects of the figure (0..ObjCount-1) count.
SnapPoint FindSnap(const Store& store, const SnapModes& modes, float px, float py,
                   SnapSkip skip = {});

// (px, py) moved onto the nearest direction from (ax, ay) that is a whole
// multiple of 15 degrees as the user sees it (y up), by projection; the
// anchor itself when the pointer is on it.
SnapPoint SnapAngle(float ax, float ay, float px, float py);

}  // namespace vexo
