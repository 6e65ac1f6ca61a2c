// SPDX-License-Identifier: MIT
// The one builder of stores for the tests: objects written straight into the
// table, the way the drawing commands leave them.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/store.h"

namespace vexo::testing {

using Point = std::pair<float, float>;

// A single point (an anchor, a centre).
struct Pt {
  float x, y;
};

// Writes the header of a new object at slot ObjCount and counts it in,
// without any observer; its nodes are left to SetNodes.
inline int BeginObject(Store& store, int kindCode, int last, int lastPick, int lastEdit,
                       int width = 0, int style = 0, int fill = 0) {
  const int o = store.ObjCount;
  store.Head(o, KindCode) = static_cast<int16_t>(kindCode);
  store.Head(o, LastNode) = static_cast<int16_t>(last);
  store.Head(o, LastPickNode) = static_cast<int16_t>(lastPick);
  store.Head(o, LastEditNode) = static_cast<int16_t>(lastEdit);
  store.Head(o, Width) = static_cast<int16_t>(width);
  store.Head(o, Style) = static_cast<int16_t>(style);
  store.Head(o, Fill) = static_cast<int16_t>(fill);
  store.ObjCount = static_cast<int16_t>(o + 1);
  return o;
}

// Nodes 0.. of object o.
inline void SetNodes(Store& store, int o, std::initializer_list<Point> nodes) {
  int i = 0;
  for (const Point& p : nodes) {
    store.NodeX(o, i) = p.first;
    store.NodeY(o, i) = p.second;
    ++i;
  }
}

// Writes an object into slot ObjCount and counts it in, without any observer.
inline int AddObject(Store& store, int kindCode, std::initializer_list<Point> nodes, int lastPick,
                     int lastEdit, int width = 0, int style = 0, int fill = 0) {
  const int o = BeginObject(store, kindCode, static_cast<int>(nodes.size()) - 1, lastPick, lastEdit,
                            width, style, fill);
  SetNodes(store, o, nodes);
  return o;
}

using Head7 = std::array<int16_t, 7>;
using Nodes = std::vector<Point>;

// Writes one object with the given header at slot ObjCount and commits it
// through CommitObjects, observer and memory check included.
inline void AddObject(Store& s, const Head7& head, const Nodes& nodes) {
  const int o = s.ObjCount;
  for (int slot = 0; slot < 7; ++slot) s.Head(o, slot) = head[static_cast<std::size_t>(slot)];
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    s.NodeX(o, static_cast<int>(n)) = nodes[n].first;
    s.NodeY(o, static_cast<int>(n)) = nodes[n].second;
  }
  s.CommitObjects(1);
}

// An object whose every node is a pick and edit node: a zigzag, curve or
// other open line (tests draw boxes and ellipses this way too).
inline int AddLine(Store& store, int kindCode, std::initializer_list<Point> nodes, int width = 0,
                   int style = 0, int fill = 0) {
  const int last = static_cast<int>(nodes.size()) - 1;
  return AddObject(store, kindCode, nodes, last, last, width, style, fill);
}

// A polygon or closed curve: the closing copy of node 0 is added here.
inline int AddClosed(Store& store, int kindCode, std::initializer_list<Point> vertices) {
  const int o = AddLine(store, kindCode, vertices);
  const int n = store.Head(o, LastNode) + 1;
  store.NodeX(o, n) = store.NodeX(o, 0);
  store.NodeY(o, n) = store.NodeY(o, 0);
  store.Head(o, LastNode) = static_cast<int16_t>(n);
  return o;
}

// An arrow head object owned by node k of o; its nodes are left for PlaceArrowHead.
inline int AddArrowHead(Store& store, int owner, int k) {
  return AddObject(store, kArrowHead, {{0, 0}, {0, 0}, {0, 0}}, -1, -2, store.Head(owner, Width),
                   owner, k);
}

// A circle around c: centre, a point on it, then (radius, 0).
inline int AddCircle(Store& store, Pt c, float r, int width = 0) {
  return AddObject(store, kCircle, {{c.x, c.y}, {c.x + r, c.y}, {r, 0}}, 1, -1, width);
}

// An arc around c from angle a0 to a1, counter-clockwise on screen.
inline int AddArc(Store& store, Pt c, float r, float a0, float a1, int width = 0) {
  return AddObject(store, kArc,
                   {{c.x + r * std::cos(a0), c.y - r * std::sin(a0)},
                    {c.x, c.y},
                    {c.x + r * std::cos(a1), c.y - r * std::sin(a1)},
                    {r, a0},
                    {0, a1}},
                   2, -1, width);
}

// A string at anchor: each character's low byte in NodeX, high byte in NodeY.
inline int AddString(Store& store, Pt anchor, const std::u16string& text, int size = 10,
                     int style = 0) {
  const int o = BeginObject(store, kString, static_cast<int>(text.size()), 0, -1, size, style, 0);
  store.NodeX(o, 0) = anchor.x;
  store.NodeY(o, 0) = anchor.y;
  int i = 1;
  for (char16_t c : text) {
    store.NodeX(o, i) = static_cast<float>(c & 0xFF);
    store.NodeY(o, i) = static_cast<float>(c >> 8);
    ++i;
  }
  return o;
}

// Extents reset as before a save.
inline void ResetBounds(Store& store) {
  store.BoxMaxX = store.BoxMaxY = 0;
  store.BoxMinX = store.BoxMinY = 1e9f;
}

}  // namespace vexo::testing
