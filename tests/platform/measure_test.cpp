// SPDX-License-Identifier: MIT
// The extents Save and the converter write, worked out without painting, must
// be bit for bit those the screen's full redraw gathered while it painted.
#include "render/measure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/large_drawing.h"
#include "settings/settings.h"

namespace vexo {
namespace {

struct Extents {
  float minX, maxX, minY, maxY;
  explicit Extents(const Store& st)
      : minX(st.BoxMinX), maxX(st.BoxMaxX), minY(st.BoxMinY), maxY(st.BoxMaxY) {}
  bool operator==(const Extents& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

std::string Show(const Extents& e) {
  return std::to_string(e.minX) + ".." + std::to_string(e.maxX) + " x " + std::to_string(e.minY) +
         ".." + std::to_string(e.maxY);
}

constexpr long kScreenW = 1920 * 15, kScreenH = 1080 * 15;

// FNV-1a over the extents' bits.
struct Digest {
  uint64_t h = 14695981039346656037ull;
  void Add(float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) {
      h ^= (bits >> (8 * k)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  void Add(const Extents& e) {
    for (float v : {e.minX, e.maxX, e.minY, e.maxY}) Add(v);
  }
};

// Object by object, so that a change in one kind cannot hide behind the
// extents of the others, at several view offsets (a string's extents are
// taken through the offset). The digests were recorded from the extents a
// full redraw on the screen's image gathered while it painted, before they
// were worked out apart.
TEST(Measure, EveryObjectMeasuresAsTheScreenDidWhilePainting) {
  struct Case {
    bool japanese;
    int pitchFamily;
    float interpolLimit;  // < 0: the default
    uint64_t digest;
  };
  const Case cases[] = {
      {false, 0, -1, 0xd5a99bfba92a9238ull},
      {true, 0, -1, 0xd5a99bfba92a9238ull},  // the fonts do not change the metrics
      {false, 1, -1, 0x72dbf031dc9c4acaull},
      {true, 1, 0, 0x5ea89d5af2254afaull},  // no interpolation limit: 5 steps a curve interval
  };
  constexpr int kCount = 2200;
  const float scrolls[][2] = {{0, 0}, {300, 500}, {-40.25f, 900.5f}, {-123.7f, -77.3f}};
  for (const Case& c : cases) {
    Settings s;
    s.JapaneseFontsOK = c.japanese;
    s.PitchFamily = c.pitchFamily;
    if (c.interpolLimit >= 0) s.InterpolLimit = c.interpolLimit;
    Store store(kCount - 1, 31);
    large::Fill(store, Settings{}, kCount);
    Digest digest;
    for (const auto& scroll : scrolls) {
      store.ScrollX = scroll[0];
      store.ScrollY = scroll[1];
      for (int o = 0; o < kCount; ++o) {
        store.ResetExtents(kScreenW, kScreenH);
        ExtendBounds(store, ObjectExtents(store, s, o));
        digest.Add(Extents(store));
      }
    }
    EXPECT_EQ(digest.h, c.digest) << "Japanese " << c.japanese << ", family " << c.pitchFamily
                                  << ", limit " << c.interpolLimit;
  }
}

class MeasureTest : public ::testing::TestWithParam<bool> {};

TEST_P(MeasureTest, LargeDrawingMeasuresAsItsObjects) {
  Settings s;
  s.JapaneseFontsOK = GetParam();
  constexpr int kCount = 20000;
  Store store(kCount - 1, 31);
  large::Fill(store, s, kCount);
  store.ScrollX = 120;
  store.ScrollY = 250;

  store.ResetExtents(kScreenW, kScreenH);
  for (int o = 0; o < kCount; ++o) {
    const PageBox b = ObjectExtents(store, s, o);
    store.ExtendBounds(b.minX, b.minY);
    store.ExtendBounds(b.maxX, b.maxY);
  }
  const Extents byObject(store);

  MeasureExtents(store, s, kScreenW, kScreenH);
  const Extents measured(store);
  EXPECT_TRUE(byObject == measured)
      << Show(byObject) << " by object, " << Show(measured) << " measured";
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
