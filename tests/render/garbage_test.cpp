// SPDX-License-Identifier: MIT
// Drawing a store filled with nonsense, as a damaged or hostile drawing file
// could leave it, must neither crash nor read outside the table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "common/recording_surface.h"
#include "render/render.h"
#include "common/store_builder.h"
#include "settings/settings.h"

namespace vexo {
namespace {

TEST(Garbage, RandomHeadersAndNodesDrawSafely) {
  std::mt19937 rng(12345);
  const float specials[] = {0,
                            -1,
                            1e30f,
                            -1e30f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            255,
                            65535,
                            0.5f,
                            -32768};
  const int16_t heads[] = {-32768, -2, -1, 0, 1, 2, 3, 4, 9, 10, 11, 12, 31, 32, 100, 32767};
  Store store(15, 31);
  Settings s;
  RecordingSurface surface(200, 200);
  for (int round = 0; round < 400; ++round) {
    for (int o = 0; o <= store.MaxObject; ++o) {
      for (int slot = 0; slot < 7; ++slot)
        store.Head(o, slot) =
            rng() % 3 ? static_cast<int16_t>(rng() % 12) : heads[rng() % std::size(heads)];
      for (int i = 0; i <= store.MaxNode; ++i) {
        store.NodeX(o, i) = rng() % 4 ? static_cast<float>(rng() % 400) - 100.0f
                                      : specials[rng() % std::size(specials)];
        store.NodeY(o, i) = rng() % 4 ? static_cast<float>(rng() % 400) - 100.0f
                                      : specials[rng() % std::size(specials)];
      }
    }
    store.ObjCount = static_cast<int16_t>(store.MaxObject + 1);
    s.InterpolLimit = round % 7 == 0 ? 0.0f : 5.0f;
    s.PitchFamily = round % 5 == 0 ? 7 : round % 2;
    surface.calls.clear();
    RedrawAll(store, s, surface, GridState{true, static_cast<int>(round % 12) - 1});
    for (int level = -1; level <= 3; ++level) MarkAllNodes(store, surface, level);
    surface.SetMode(DrawMode::Invert);
    for (int o = -1; o <= store.MaxObject + 1; ++o)
      DrawObject(store, s, surface, o, DrawPass::Trace);
    EXPECT_LE(surface.PenWidth(), 1);
  }
}

}  // namespace
}  // namespace vexo
