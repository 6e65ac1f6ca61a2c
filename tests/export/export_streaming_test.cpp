// Exports far larger than the block the exporters hand on at a time: nothing
// may be lost, doubled or reordered at the block edges.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/gra.h"
#include "export_fixture.h"

namespace vexo {
namespace {

using testing::Drawing;

TEST(ExportStreaming, ABigObjectTwiceIsTheSameTextTwice) {
  // The finest legal interpolation: a few curve nodes give megabytes.
  auto drawing = [](int copies) {
    Drawing d;
    d.settings.InterpolCurve = 32767;
    d.settings.InterpolLimit = 0.0001f;
    d.Extents(0, 400, 0, 400);
    for (int i = 0; i < copies; ++i)
      d.Line(3, {{10, 10}, {200, 300}, {390, 20}, {300, 390}, {20, 200}});
    return d;
  };
  const std::string one = testing::Run(drawing(1), ExportGra);
  const std::string two = testing::Run(drawing(2), ExportGra);
  ASSERT_GT(one.size(), std::size_t{1} << 20);
  const std::size_t begin = one.find("A,4,");
  const std::size_t end = one.find("%,-1,graphics end,");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string object = one.substr(begin, end - begin);
  EXPECT_EQ(two, one.substr(0, begin) + object + object + one.substr(end));
  // Every step is there: two parabolas of 2 * 16384 points, the last of 4 * 16384.
  std::size_t steps = 0;
  for (std::size_t at = one.find("T,2,"); at != std::string::npos; at = one.find("T,2,", at + 1))
    ++steps;
  EXPECT_EQ(steps, std::size_t{2} * 16384 * 2 + 4 * 16384);
}

}  // namespace
}  // namespace vexo
