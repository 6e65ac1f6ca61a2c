// Small helpers for building figures in a store by hand.
#pragma once

#include <initializer_list>
#include <utility>

#include "model/arrow_shape.h"
#include "model/store.h"

namespace vexo::testing {

using Point = std::pair<float, float>;

// Writes an object into slot ObjCount and counts it in, without any observer.
inline int AddObject(Store& store, int kindCode, std::initializer_list<Point> nodes,
                     int lastPick, int lastEdit, int width = 0, int style = 0, int fill = 0) {
  const int o = store.ObjCount;
  int i = 0;
  for (const Point& p : nodes) {
    store.NodeX(o, i) = p.first;
    store.NodeY(o, i) = p.second;
    ++i;
  }
  store.Head(o, KindCode) = static_cast<int16_t>(kindCode);
  store.Head(o, LastNode) = static_cast<int16_t>(i - 1);
  store.Head(o, LastPickNode) = static_cast<int16_t>(lastPick);
  store.Head(o, LastEditNode) = static_cast<int16_t>(lastEdit);
  store.Head(o, Width) = static_cast<int16_t>(width);
  store.Head(o, Style) = static_cast<int16_t>(style);
  store.Head(o, Fill) = static_cast<int16_t>(fill);
  store.ObjCount = static_cast<int16_t>(o + 1);
  return o;
}

// A zigzag, curve or other open line: every node is a pick and edit node.
inline int AddLine(Store& store, int kindCode, std::initializer_list<Point> nodes, int width = 0) {
  const int last = static_cast<int>(nodes.size()) - 1;
  return AddObject(store, kindCode, nodes, last, last, width);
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

}  // namespace vexo::testing
