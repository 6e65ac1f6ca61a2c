// SPDX-License-Identifier: MIT
// The extents gathered without painting must be, bit for bit, those of a
// full redraw on the screen's image: Save and the converter write them.
#include "render/measure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/settings.h"
#include "common/large_drawing.h"
#include "platform/image_surface.h"
#include "render/render.h"

namespace vexo {
namespace {

struct Extents {
  float minX, maxX, minY, maxY;
  explicit Extents(const Store& st) : minX(st.BoxMinX), maxX(st.BoxMaxX), minY(st.BoxMinY), maxY(st.BoxMaxY) {}
  bool operator==(const Extents& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

std::string Show(const Extents& e) {
  return std::to_string(e.minX) + ".." + std::to_string(e.maxX) + " x " + std::to_string(e.minY) +
         ".." + std::to_string(e.maxY);
}

constexpr long kScreenW = 1920 * 15, kScreenH = 1080 * 15;

class MeasureTest : public ::testing::TestWithParam<bool> {};

// Object by object, so that a difference in one kind cannot hide behind the
// extents of the others; at several scroll positions, as the window draws.
TEST_P(MeasureTest, EveryObjectWidensTheExtentsAsItsPainting) {
  Settings s;
  s.JapaneseFontsOK = GetParam();
  constexpr int kCount = 2200;
  Store store(kCount - 1, 31);
  large::Fill(store, s, kCount);
  ImageSurface image(840, 1188);
  MeasuringSurface measuring;
  const float scrolls[][2] = {{0, 0}, {300, 500}, {-40, 900}};
  for (const auto& scroll : scrolls) {
    store.ScrollX = scroll[0];
    store.ScrollY = scroll[1];
    for (int o = 0; o < kCount; ++o) {
      store.ResetExtents(kScreenW, kScreenH);
      DrawObject(store, s, image, o, DrawPass::Final);
      const Extents painted(store);
      store.ResetExtents(kScreenW, kScreenH);
      DrawObject(store, s, measuring, o, DrawPass::Final);
      const Extents measured(store);
      ASSERT_TRUE(painted == measured) << "object " << o << " kind " << store.KindOf(o) << ": "
                                       << Show(painted) << " painted, " << Show(measured)
                                       << " measured";
    }
  }
}

TEST_P(MeasureTest, LargeDrawingMeasuresAsItsRedraw) {
  Settings s;
  s.JapaneseFontsOK = GetParam();
  constexpr int kCount = 20000;
  Store store(kCount - 1, 31);
  large::Fill(store, s, kCount);
  store.ScrollX = 120;
  store.ScrollY = 250;

  ImageSurface image(840, 1188);
  store.ResetExtents(kScreenW, kScreenH);
  RedrawAll(store, s, image, GridState{true, 5, RgbOf(128, 128, 128)});
  const Extents painted(store);

  MeasureExtents(store, s, kScreenW, kScreenH);
  const Extents measured(store);
  EXPECT_TRUE(painted == measured) << Show(painted) << " painted, " << Show(measured) << " measured";
  // The drawing reaches beyond the page on every side, so the reset values are gone.
  EXPECT_LT(measured.minX, 0);
  EXPECT_LT(measured.minY, 0);
  EXPECT_GT(measured.maxX, 840);
  EXPECT_GT(measured.maxY, 1188);
}

INSTANTIATE_TEST_SUITE_P(JapaneseFonts, MeasureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "Western"; });

}  // namespace
}  // namespace vexo
