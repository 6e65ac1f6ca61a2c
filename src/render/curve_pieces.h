// SPDX-License-Identifier: MIT
// How a curve is cut into straight pieces on the screen. The drawing and the
// extents walk the same pieces, so what is measured is what is drawn.
#pragma once

#include <cmath>

#include "model/geometry.h"
#include "model/store.h"

namespace vexo {

// Pieces per node interval on the screen; at most 5 so a full redraw stays quick.
inline int CurveSteps(float d, float interpolLimit) {
  if (!(interpolLimit > 0)) return 5;
  const float q = std::floor(d / interpolLimit);
  if (!(q >= 1)) return 1;
  if (q > 5) return 5;
  return static_cast<int>(q);
}

// One node triple j of a curve: the parabola through nodes j..j+2, cut into
// m steps per node interval, and how many pieces are drawn of it (the last
// triple draws both its intervals, the others their first).
struct CurveTriple {
  int j;
  Parabola par;
  int m;
  int pieces;
  // Where piece k - 1 ends and piece k starts (k = 0 .. pieces).
  float X(int k) const { return par.X(static_cast<float>(k) / static_cast<float>(m)); }
  float Y(int k) const { return par.Y(static_cast<float>(k) / static_cast<float>(m)); }
};

// Calls visit(triple) for every node triple of curve object o.
template <typename Visit>
void ForEachCurveTriple(const Store& store, float interpolLimit, int o, Visit visit) {
  const int last = store.LastInRow(o);
  for (int j = 0; j <= last - 2; ++j) {
    const Parabola par = FitParabolaAt(store, o, j);
    const float d = Distance(store.NodeX(o, j), store.NodeY(o, j), store.NodeX(o, j + 1),
                             store.NodeY(o, j + 1));
    const int m = CurveSteps(d, interpolLimit);
    visit(CurveTriple{j, par, m, j == last - 2 ? 2 * m : m});
  }
}

}  // namespace vexo
