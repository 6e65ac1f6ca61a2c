// SPDX-License-Identifier: MIT
// Everything of the store that belongs to the figure, bit for bit, so that an
// undo can be checked to give back exactly what was there.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "model/store.h"

namespace vexo::test {

struct Snapshot {
  int16_t ObjCount = 0, NextGroup = 0;
  bool MemoryFull = false;
  std::vector<uint32_t> extents;
  std::vector<std::vector<int64_t>> objects;

  static Snapshot Of(const Store& s) {
    Snapshot p;
    p.ObjCount = s.ObjCount;
    p.NextGroup = s.NextGroup;
    p.MemoryFull = s.MemoryFull;
    for (float v : {s.BoxMinX, s.BoxMaxX, s.BoxMinY, s.BoxMaxY}) {
      p.extents.push_back(std::bit_cast<uint32_t>(v));
    }
    for (int o = 0; o < s.ObjCount; ++o) {
      std::vector<int64_t> obj;
      for (int k = 0; k < 7; ++k) obj.push_back(s.Head(o, k));
      for (int i = 0; i <= s.Head(o, LastNode); ++i) {
        obj.push_back(std::bit_cast<uint32_t>(s.NodeX(o, i)));
        obj.push_back(std::bit_cast<uint32_t>(s.NodeY(o, i)));
      }
      p.objects.push_back(std::move(obj));
    }
    return p;
  }
  bool operator==(const Snapshot&) const = default;
};

}  // namespace vexo::test
