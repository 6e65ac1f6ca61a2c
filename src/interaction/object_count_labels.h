// SPDX-License-Identifier: MIT
// The two object-count labels of the main window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexo {

// What the two labels show.
struct ObjectCountLabels {
  std::string text0;
  int32_t color0 = 0;
  std::string text1;
  int32_t color1 = 0;
};

// random yields uniform numbers in [0, 1); five are drawn, in this order: the
// letter and colour of label 0, then the letter, hundreds digit and colour of
// label 1. Colours are red + 256 * green + 65536 * blue.
ObjectCountLabels ComputeObjectCountLabels(int objCount, int curNode,
                                           const std::function<double()>& random);

}  // namespace vexo
