// SPDX-License-Identifier: MIT
// Computations on nodes shared by the drawing commands, renderers and exporters.
// Single precision throughout, in the order the formulas are written: exported
// numbers are compared byte for byte.
#pragma once

#include <functional>

#include "model/arrow_shape.h"
#include "model/store.h"

namespace vexo {


// P(t) = (xa t^2 + xb t + xc, ya t^2 + yb t + yc) through N0 at t=0, N1 at 1, N2 at 2.
struct Parabola {
  float xa = 0, xb = 0, xc = 0, ya = 0, yb = 0, yc = 0;
  float X(float t) const { return xa * t * t + xb * t + xc; }
  float Y(float t) const { return ya * t * t + yb * t + yc; }
};

Parabola FitParabola(float x0, float y0, float x1, float y1, float x2, float y2);
// The parabola through nodes j, j+1, j+2 of object o.
Parabola FitParabolaAt(const Store& store, int o, int j);

// -1, 0 or 1.
inline float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// float distance sqrt(dx*dx + dy*dy), never hypot.
float Distance(float x0, float y0, float x1, float y1);

// Inserts one node into a curve or closed curve whose LastNode is odd.
// Returns false, changing nothing, when node lastNode + 1 would not fit.
bool MakeOddNodeCount(Store& store, int o, int& lastNode);

// Angle of P about C, in [0, 2 pi).
float AngleAbout(float cx, float cy, float px, float py);

struct NodePick {
  int object = -1;
  int node = -1;
};
// First object in index order with a node at the level closer than 4 units to
// the screen point (x, y) (scroll added here).
NodePick PickByNode(const Store& store, float x, float y, int level);
// First zigzag, curve or arc end node closer than 4 units; object -1 when none.
NodePick PickArrowEnd(const Store& store, float x, float y);

struct ArcFit {
  float cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
  bool straight = false;
};
// Arc through nodes 0 and 2 of object o and the screen point (px, py). Works in
// screen coordinates (page minus scroll): the caller adds the scroll back to
// the centre. May exchange nodes 0 and 2 of o.
ArcFit ArcThroughPoints(Store& store, int o, float px, float py, long screenWidthTwips);

struct EllipseFit {
  float cx = 0, cy = 0, radius = 0, aspect = 1;
};
EllipseFit EllipseInBox(float kx, float ky, float lx, float ly);

// Sets nodes 0..2 of arrow head h from owner o and its node k.
void PlaceArrowHead(Store& store, const ArrowShape& s, int o, int k, int h);
// Re-places every arrow head of owner o, giving each the owner's Width.
void ReplaceArrowHeads(Store& store, const ArrowShape& s, int o);

// Index of the arrow head at owner o's node k, or -1.
int FindArrowHead(const Store& store, int o, int k);

// Refused: no arrow head there and the store is full; nothing was written.
enum class ArrowToggle { Removed, Made, Refused };
// Removes the arrow head at owner o's node k, or builds one in slot ObjCount
// (not yet committed: the caller commits it) and draws it with drawFinal.
// Leaves the draw mode to the caller, which sets invert mode afterwards.
ArrowToggle ToggleArrowHead(Store& store, const ArrowShape& s, int o, int k,
                            const std::function<void(int)>& drawFinal);

}  // namespace vexo
