// SPDX-License-Identifier: MIT
#include "ui/panels/ship_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vexo {
namespace {

UniformRandom Sequence(std::vector<float> values) {
  auto i = std::make_shared<size_t>(0);
  return [values = std::move(values), i] { return values[(*i)++ % values.size()]; };
}

TEST(ShipAnimation, TwentyFiveShortDistinctNames) {
  std::set<std::string_view> names(ShipAnimation::Names().begin(), ShipAnimation::Names().end());
  EXPECT_EQ(names.size(), 25u);
  for (std::string_view n : names) {
    EXPECT_FALSE(n.empty());
    EXPECT_LE(n.size(), 12u) << n;  // fits the caption
  }
}

TEST(ShipAnimation, EveryPathCrossesTheAreaAndLeavesIt) {
  // Random values at both ends of the range, too.
  const std::vector<std::vector<float>> sequences = {
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {0.999f, 0.999f, 0.999f, 0.999f, 0.999f, 0.999f},
      {0.3f, 0.8f, 0.1f, 0.6f, 0.45f, 0.2f, 0.9f},
  };
  for (const auto& seq : sequences) {
    ShipAnimation ship(160, 120, 6, Sequence(seq));
    EXPECT_TRUE(ship.Name().empty());
    for (int path = 0; path < 5; ++path) {
      const float stepLength = std::hypot(ship.StepX(), ship.StepY());
      EXPECT_GE(stepLength, 1.9f);
      bool inside = false;
      int ticks = 0;
      while (!ship.Tick()) {
        ++ticks;
        ASSERT_LT(ticks, 1000) << "never leaves";
        inside |= ship.X() >= 0 && ship.X() <= 160 && ship.Y() >= 0 && ship.Y() <= 120;
      }
      EXPECT_TRUE(inside) << "path " << path;
      EXPECT_FALSE(ship.Name().empty());
      EXPECT_FALSE(ship.Gone());
    }
  }
}

}  // namespace
}  // namespace vexo
