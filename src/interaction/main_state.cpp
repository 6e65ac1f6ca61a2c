// SPDX-License-Identifier: MIT
#include "interaction/main_state.h"

#include <cmath>
#include <cstdio>

namespace vexo {

std::string FormatMillimetres(float mm) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(mm));
  std::string s = buf;
  // The pattern has no forced digit before the point.
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  if (s == "-.00") s = ".00";
  return s;
}

float SnapToMillimetre(float v) { return 4.0f * std::floor(v / 4.0f); }

void ConstrainMove(AreaState& area, Command curCommand, int shift, float& x, float& y) {
  if (TraitsOf(curCommand).shiftLocks && (shift & kShiftBit) != 0) {
    const float dx = x - area.AnchorX;
    const float dy = y - area.AnchorY;
    if (dy * dy > dx * dx) {
      x = area.AnchorX;
      area.LockX = true;
      area.LockY = false;
    } else {
      y = area.AnchorY;
      area.LockX = false;
      area.LockY = true;
    }
  }
  if ((shift & kCtrlBit) != 0) {
    x = SnapToMillimetre(x);
    y = SnapToMillimetre(y);
    area.SnapOn = true;
  }
  if (shift == 0) {
    area.LockX = false;
    area.LockY = false;
    area.SnapOn = false;
  }
}

}  // namespace vexo
