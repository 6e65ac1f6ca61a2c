// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "common/line_oracle.h"

namespace vexo {

// The pixels that differ from the background; wrongValue tells whether any
// of them is not the drawn value.
inline std::vector<oracle::Pixel> DrawnPixels(const QImage& image, uint32_t back,
                                              uint32_t drawnValue, bool& wrongValue) {
  std::vector<oracle::Pixel> drawn;
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (row[x] == back) continue;
      wrongValue = wrongValue || row[x] != drawnValue;
      drawn.push_back({x, y});
    }
  }
  return drawn;
}

}  // namespace vexo
