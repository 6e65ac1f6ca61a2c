// Small builders for render tests: a store, filled tables and objects.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo::rtest {

struct Pt {
  float x, y;
};

inline Settings MakeSettings() {
  return Settings{};
}

// Writes an object at slot ObjCount and commits it; returns its index.
inline int Add(Store& store, int kind, std::initializer_list<Pt> nodes, int width = 0,
               int style = 0, int fill = 0) {
  const int o = store.ObjCount;
  int i = 0;
  for (const Pt& p : nodes) {
    store.NodeX(o, i) = p.x;
    store.NodeY(o, i) = p.y;
    ++i;
  }
  store.Head(o, KindCode) = static_cast<int16_t>(kind);
  store.Head(o, LastNode) = static_cast<int16_t>(i - 1);
  store.Head(o, LastPickNode) = static_cast<int16_t>(i - 1);
  store.Head(o, LastEditNode) = static_cast<int16_t>(i - 1);
  store.Head(o, Width) = static_cast<int16_t>(width);
  store.Head(o, Style) = static_cast<int16_t>(style);
  store.Head(o, Fill) = static_cast<int16_t>(fill);
  store.ObjCount = static_cast<int16_t>(o + 1);
  return o;
}

inline int AddString(Store& store, Pt anchor, const std::u16string& text, int size = 10,
                     int style = 0) {
  const int o = store.ObjCount;
  store.NodeX(o, 0) = anchor.x;
  store.NodeY(o, 0) = anchor.y;
  int i = 1;
  for (char16_t c : text) {
    store.NodeX(o, i) = static_cast<float>(c & 0xFF);
    store.NodeY(o, i) = static_cast<float>(c >> 8);
    ++i;
  }
  store.Head(o, KindCode) = kString;
  store.Head(o, LastNode) = static_cast<int16_t>(text.size());
  store.Head(o, LastPickNode) = 0;
  store.Head(o, LastEditNode) = -1;
  store.Head(o, Width) = static_cast<int16_t>(size);
  store.Head(o, Style) = static_cast<int16_t>(style);
  store.Head(o, Fill) = 0;
  store.ObjCount = static_cast<int16_t>(o + 1);
  return o;
}

inline int AddCircle(Store& store, Pt c, float r, int width = 0) {
  return Add(store, kCircle, {c, {c.x + r, c.y}, {r, 0}}, width);
}

inline int AddArc(Store& store, Pt c, float r, float a0, float a1, int width = 0) {
  return Add(store, kArc,
             {{c.x + r * std::cos(a0), c.y - r * std::sin(a0)},
              c,
              {c.x + r * std::cos(a1), c.y - r * std::sin(a1)},
              {r, a0},
              {0, a1}},
             width);
}

// Extents reset as before a save.
inline void ResetBounds(Store& store) {
  store.BoxMaxX = store.BoxMaxY = 0;
  store.BoxMinX = store.BoxMinY = 1e9f;
}

}  // namespace vexo::rtest
