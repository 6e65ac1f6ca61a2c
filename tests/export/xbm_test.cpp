// SPDX-License-Identifier: MIT
#include "export/xbm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vexo {
namespace {

// A page where only the listed pixels differ from the background.
class DotPixels : public PixelSource {
 public:
  std::set<std::pair<int, int>> set;
  Rgb PixelAt(int x, int y) const override { return set.count({x, y}) ? 0 : RgbOf(255, 255, 255); }
  Rgb BackColor() const override { return RgbOf(255, 255, 255); }
};

Store WithExtents(float minX, float maxX, float minY, float maxY) {
  Store store(4, 4);
  store.BoxMinX = minX;
  store.BoxMaxX = maxX;
  store.BoxMinY = minY;
  store.BoxMaxY = maxY;
  return store;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size()) << "text does not end in CR LF";
  return out;
}

std::string Write(const Store& store, const PixelSource& pixels) {
  std::ostringstream out;
  WriteXbm(out, XbmFrameOf(store), pixels);
  return out.str();
}

TEST(XbmFrame, SizesAndLineLayout) {
  struct Case {
    float maxX, maxY;
    int width, height;
    size_t byteLines;
    size_t lastLineBytes;
  } cases[] = {
      {100, 40, 120, 64, 80, 12},  // 960 bytes: the last full line ends the data
      {92, 10, 112, 32, 38, 4},    // 448 bytes: 37 full lines and 4
      {0, 0, 24, 24, 6, 12},       // a single point: 72 bytes
  };
  DotPixels blank;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxX);
    const Store store = WithExtents(0, c.maxX, 0, c.maxY);
    const XbmFrame f = XbmFrameOf(store);
    EXPECT_EQ(f.x0, -8);
    EXPECT_EQ(f.y0, -8);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    const auto lines = Lines(Write(store, blank));
    ASSERT_EQ(lines.size(), 3 + c.byteLines);
    EXPECT_EQ(lines[0], "#define vexo_width  " + std::to_string(c.width) + " ");
    EXPECT_EQ(lines[1], "#define vexo_height  " + std::to_string(c.height) + " ");
    EXPECT_EQ(lines[2], "static char vexo_bits[] = {");
    std::string full = " 0x00";
    for (int i = 1; i < 12; ++i) full += ", 0x00";
    for (size_t i = 3; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], full + ",");
    std::string last = " 0x00";
    for (size_t i = 1; i < c.lastLineBytes; ++i) last += ", 0x00";
    EXPECT_EQ(lines.back(), last + " };");
  }
}

TEST(XbmFrame, BitOrderLeftmostPixelLowest) {
  const Store store = WithExtents(10, 30, 20, 25);
  const XbmFrame f = XbmFrameOf(store);
  ASSERT_EQ(f.x0, 2);
  ASSERT_EQ(f.y0, 12);
  ASSERT_EQ(f.width, 40);  // (floor(29 / 8) + 2) * 8
  DotPixels dots;
  dots.set = {{2, 12}, {3, 12}, {9, 12}, {10, 12}, {2 + 39, 13}, {2, 12 + f.height}};
  const auto lines = Lines(Write(store, dots));
  // Row 1: byte 1 = pixels 2..9 -> bits 0, 1, 7; byte 2 = pixel 10 -> bit 0.
  EXPECT_EQ(lines[3].substr(0, 17), " 0x83, 0x01, 0x00");
  // Row 2: the frame's rightmost pixel is the top bit of the row's last byte (byte 10).
  EXPECT_EQ(lines[3].substr(6 * 9, 5), " 0x80");
  // The pixel below the frame is never read: three bytes set in all.
  const std::string all = Write(store, dots);
  int set = 0;
  for (size_t at = all.find("0x"); at != std::string::npos; at = all.find("0x", at + 1))
    if (all.compare(at, 4, "0x00") != 0) ++set;
  EXPECT_EQ(set, 3);
}

TEST(XbmFrame, FractionalAndEmptyExtents) {
  XbmFrame f = XbmFrameOf(WithExtents(10.5f, 20, 3.25f, 4));
  EXPECT_EQ(f.x0, 2);
  EXPECT_EQ(f.y0, -5);
  // Reset extents with nothing drawn: a blank frame round the origin.
  f = XbmFrameOf(WithExtents(38400, 0, 28800, 0));
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.width, 24);
  EXPECT_EQ(f.x0, -8);
  // Absurd extents from a hostile file are refused.
  EXPECT_FALSE(XbmFrameOf(WithExtents(-1e9f, 1e9f, 0, 1)).ok);
  EXPECT_FALSE(XbmFrameOf(WithExtents(0, 30000, 0, 30000)).ok);
  EXPECT_TRUE(XbmFrameOf(WithExtents(0, 1680, 0, 2376)).ok);  // the page at 200 %
}

TEST(XbmExport, WritesThroughTemporaryAndReportsFailure) {
  const auto dir = std::filesystem::temp_directory_path() / "vexo_xbm_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.xbm").string();
  const Store store = WithExtents(0, 8, 0, 8);
  DotPixels dots;
  dots.set = {{-8, -8}};
  std::string error;
  ASSERT_TRUE(ExportXbm(path, store, dots, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(Lines(text.str())[3].substr(0, 5), " 0x01");
  EXPECT_FALSE(std::filesystem::exists(path + ".vexo-tmp"));

  EXPECT_FALSE(ExportXbm((dir / "missing" / "b.xbm").string(), store, dots, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vexo
