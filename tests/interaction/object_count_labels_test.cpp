// SPDX-License-Identifier: MIT
#include "interaction/object_count_labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vexo {
namespace {

// Hands out the given numbers in order and counts how many were taken.
struct Sequence {
  std::vector<double> values;
  std::size_t next = 0;
  std::function<double()> Source() {
    return [this] { return next < values.size() ? values[next++] : 0.0; };
  }
};

TEST(ObjectCountLabels, TextsAndColoursFromTheDrawnNumbers) {
  struct Case {
    int objCount, curNode;
    std::vector<double> r;  // letter 0, colour 0, letter 1, digit, colour 1
    const char* text0;
    int32_t color0;
    const char* text1;
    int32_t color1;
  };
  const int32_t blue = 65536 * 255;
  const std::vector<Case> cases = {
      {17, 0, {0.5, 0, 0.5, 0, 0}, "N017", blue, "N000", blue},
      {0, 7, {0, 0.999, 0.9999, 0.35, 0.5}, "A000", blue + 255, "Z307", blue + 128},
      {5, 31, {0.04, 0.1, 0.96, 0.99, 0.9}, "B005", blue + 26, "Y931", blue + 230},
      {1234, 12, {0.999999, 0.5 / 255, 0.0385, 0.1, 1.5 / 255}, "Z234", blue + 0, "B112", blue + 2},
      {999, 99, {0.25, 2.5 / 255, 0.75, 0.95, 3.5 / 255}, "G999", blue + 2, "T999", blue + 4},
  };
  for (const Case& c : cases) {
    Sequence seq{c.r};
    const ObjectCountLabels l = ComputeObjectCountLabels(c.objCount, c.curNode, seq.Source());
    EXPECT_EQ(l.text0, c.text0);
    EXPECT_EQ(l.color0, c.color0) << c.text0;
    EXPECT_EQ(l.text1, c.text1);
    EXPECT_EQ(l.color1, c.color1) << c.text1;
    EXPECT_EQ(seq.next, 5u);
  }
}

TEST(ObjectCountLabels, StaysInTheAlphabetForAnyDraw) {
  for (double r : {0.0, 0.3, 0.999999999, 1.0, 1.5, -0.2}) {
    Sequence seq{{r, r, r, r, r}};
    const ObjectCountLabels l = ComputeObjectCountLabels(42, 3, seq.Source());
    ASSERT_EQ(l.text0.size(), 4u);
    ASSERT_EQ(l.text1.size(), 4u);
    EXPECT_GE(l.text0[0], 'A');
    EXPECT_LE(l.text0[0], 'Z');
    EXPECT_EQ(l.text0.substr(1), "042");
    EXPECT_EQ(l.text1.substr(2), "03");
    EXPECT_GE(l.color0, 65536 * 255);
    EXPECT_LE(l.color0, 65536 * 255 + 255);
  }
}

}  // namespace
}  // namespace vexo
