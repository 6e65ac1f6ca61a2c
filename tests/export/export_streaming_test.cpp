// SPDX-License-Identifier: MIT
// Exports far larger than the block the exporters hand on at a time: nothing
// may be lost, doubled or reordered at the block edges.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

#include "export/gra.h"
#include "export/write_export.h"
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

// The vector exports write a line per object: long zigzags enough to fill
// more than a block, and each path must come out once, whole and in its place.
TEST(ExportStreaming, ManyLongPathsInTheVectorExportsEachComeOutOnce) {
  auto drawing = [](int copies) {
    Drawing d;
    d.Extents(0, 2000, 0, 2000);
    for (int i = 0; i < copies; ++i) {
      const int o = d.Begin(1, 63, 63, 63, 0, 0, 0);
      for (int n = 0; n <= 63; ++n) {
        d.store.NodeX(o, n) = 1000.125f + 10.125f * static_cast<float>(n);
        d.store.NodeY(o, n) = 1780.875f - 11.125f * static_cast<float>(n);
      }
    }
    return d;
  };
  auto exported = [](const Drawing& d, int type) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(WriteExport(out, d.store, d.settings, type, "UTF-8", error)) << error;
    return out.str();
  };
  // The text without its path lines, which are counted; the object comments,
  // which carry the object's number, are left out too.
  auto frame = [](const std::string& text, const std::string& path, const std::string& comment,
                  int& paths) {
    std::string rest;
    paths = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(path, 0) == 0) {
        ++paths;
      } else if (line.rfind(comment, 0) != 0) {
        rest += line + "\n";
      }
    }
    return rest;
  };
  for (const auto& [type, path, comment] : {std::tuple{kExportTikz, "\\draw[", "% object #"},
                                            std::tuple{kExportSvg, "<path ", "<!-- object #"}}) {
    SCOPED_TRACE(path);
    const std::string one = exported(drawing(1), type);
    const std::string many = exported(drawing(63), type);
    ASSERT_GT(many.size(), std::size_t{1} << 16);
    int onePaths = 0, manyPaths = 0;
    const std::string oneFrame = frame(one, path, comment, onePaths);
    EXPECT_EQ(frame(many, path, comment, manyPaths), oneFrame);
    EXPECT_EQ(onePaths, 1);
    EXPECT_EQ(manyPaths, 63);
    // Each of them is the one path, whole.
    const std::size_t at = one.find(path);
    const std::string line = one.substr(at, one.find('\n', at) + 1 - at);
    std::size_t copies = 0;
    for (std::size_t p = many.find(line); p != std::string::npos; p = many.find(line, p + 1))
      ++copies;
    EXPECT_EQ(copies, 63u);
  }
}

}  // namespace
}  // namespace vexo
