// SPDX-License-Identifier: MIT
// Small drawings for the file tests, and the invariants a read figure keeps.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/store_builder.h"
#include "model/store.h"

namespace vexo::testing {

// One object of every kind, a grouped circle and an arrow head on the zigzag's end.
inline void AddEveryKind(Store& s) {
  AddObject(s, {1, 2, 2, 2, 1, 2, 0}, {{10, 20}, {30.5f, 40.25f}, {50, 60}});
  AddObject(s, {2, 3, 2, 2, 0, 1, 0}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  AddObject(s, {3, 2, 2, 2, 2, 3, 0}, {{10, 10}, {20, 30}, {40, 10}});
  AddObject(s, {4, 4, 3, 3, 0, 0, 0}, {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}});
  AddObject(s, {305, 2, 1, -1, 1, 0, 0}, {{100, 100}, {120, 100}, {20, 0}});
  AddObject(s, {6, 4, 2, -1, 0, 0, 0},
            {{120, 100}, {100, 100}, {100, 80}, {20, 0}, {0, 1.570795f}});
  AddObject(s, {7, 2, 1, -1, 2, 0, 0}, {{200, 200}, {220, 200}, {20, 0.5f}});
  AddObject(s, {8, 1, 1, -1, 1, 2, 0}, {{10, 10}, {50, 40}});
  AddObject(s, {9, 1, 1, -1, 0, 0, 2}, {{60, 10}, {90, 40.75f}});
  AddObject(s, {10, 3, 0, -1, 12, 1, 0}, {{300, 400}, {65, 0}, {66, 48}, {94, 0}});
  AddObject(s, {11, 2, -1, -2, 1, 0, 2}, {{45, 52}, {50, 60}, {52, 51}});
}

// The invariants every object in the figure must keep, whatever was read.
// Returns an empty text when they hold.
inline std::string ModelFault(const Store& s) {
  if (s.ObjCount < 0 || s.ObjCount > s.MaxObject + 1) return "ObjCount out of the table";
  for (int o = 0; o < s.ObjCount; ++o) {
    const std::string at = "object " + std::to_string(o) + ": ";
    const int kind = s.KindOf(o);
    if (kind < 1 || kind > 11) return at + "kind";
    const int last = s.Head(o, LastNode);
    if (last < 0 || last > s.MaxNode) return at + "LastNode";
    if (s.Head(o, LastPickNode) > last || s.Head(o, LastEditNode) > s.Head(o, LastPickNode))
      return at + "pick";
    for (int n = 0; n <= last; ++n) {
      if (!std::isfinite(s.NodeX(o, n)) || !std::isfinite(s.NodeY(o, n))) return at + "node";
    }
    if ((kind == kCircle || kind == kArc || kind == kEllipse || kind == kFilledBox) &&
        s.Head(o, Style) != 0) {
      return at + "style";
    }
    if (kind == kArrowHead) {
      const int owner = s.Head(o, Style);
      if (owner < 0 || owner >= o) return at + "owner";
      const int ok = s.KindOf(owner);
      if (ok != kZigzag && ok != kCurve && ok != kArc) return at + "owner kind";
      const int node = s.Head(o, Fill);
      if (node != 0 && node != s.Head(owner, LastPickNode)) return at + "owner node";
    }
  }
  return {};
}

}  // namespace vexo::testing
