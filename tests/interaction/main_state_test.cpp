// SPDX-License-Identifier: MIT
#include "interaction/main_state.h"

#include <gtest/gtest.h>

#include <utility>

namespace vexo {
namespace {

TEST(AreaMove, ShiftConstrainsCtrlSnaps) {
  using enum Command;
  struct Case {
    Command command;
    int shift;
    float x, y;
    float ex, ey;
    bool lockX, lockY, snap;
  } cases[] = {
      {Zigzag, 1, 130, 110, 130, 100, false, true, false},  // (30, 10) from the anchor: horizontal
      {Zigzag, 1, 110, 130, 100, 130, true, false, false},  // (10, 30): vertical
      {Zigzag, 1, 120, 120, 120, 100, false, true, false},  // a tie is horizontal
      {Arc, 1, 110, 130, 110, 130, false, false, false},    // Arc is never constrained
      {None, 2, 107.9f, 8, 104, 8, false, false, true},
      {Zigzag, 3, 110, 131, 100, 128, true, false, true},  // constrained first, then snapped
  };
  for (const Case& c : cases) {
    AreaState a;
    a.AnchorX = 100;
    a.AnchorY = 100;
    float x = c.x, y = c.y;
    ConstrainMove(a, c.command, c.shift, x, y);
    EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
    EXPECT_EQ(a.LockX, c.lockX);
    EXPECT_EQ(a.LockY, c.lockY);
    EXPECT_EQ(a.SnapOn, c.snap);
  }
  const std::pair<float, const char*> texts[] = {
      {0.5f, ".50"}, {12.25f, "12.25"}, {0, ".00"}, {1234.5f, "1234.50"}, {-0.25f, "-.25"}};
  for (const auto& [mm, text] : texts) EXPECT_EQ(FormatMillimetres(mm), text);
}

}  // namespace
}  // namespace vexo
