// SPDX-License-Identifier: MIT
#include "platform/xbm_render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/store_builder.h"
#include "export/xbm.h"
#include "platform/image_surface.h"
#include "render/measure.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::AddLine;

bool HaveImageMagick() { return std::system("convert -version > /dev/null 2>&1") == 0; }

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class XbmRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vexo_xbm_render_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    AddLine(store, kZigzag, {{130, 140}, {400, 180}, {220, 300}}, 2, 2);
    AddLine(store, kFilledBox, {{300, 320}, {420, 400}}, 1, 0, 2);
    testing::AddCircle(store, {200, 420}, 50, 0);
    testing::AddArc(store, {450, 250}, 60, 5.0f, 2.0f, 1);
    AddLine(store, kCurve, {{120, 500}, {200, 440}, {300, 520}}, 0, 1);
    testing::AddString(store, {320, 450}, u"E = mc^2", 12, 1);
    // As the Save command does: the extents reset and measured over every object.
    testing::ResetBounds(store);
    for (int o = 0; o < store.ObjCount; ++o) ExtendBounds(store, ObjectExtents(store, s, o));
  }
  void TearDown() override { fs::remove_all(dir); }

  Store store{255, 31};
  Settings s;
  fs::path dir;
};

TEST_F(XbmRenderTest, ImageMagickReadsTheFramesSizeAndPixels) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const XbmFrame frame = XbmFrameOf(store);
  // The view shows another part of the page; the bitmap must not care.
  store.ScrollX = 200;
  store.ScrollY = 400;
  const float minX = store.BoxMinX, maxY = store.BoxMaxY;
  const std::string path = (dir / "figure.xbm").string();
  std::string error;
  ASSERT_TRUE(RenderAndExportXbm(store, s, path, error)) << error;
  EXPECT_EQ(store.ScrollX, 200);
  EXPECT_EQ(store.ScrollY, 400);
  EXPECT_EQ(store.BoxMinX, minX);
  EXPECT_EQ(store.BoxMaxY, maxY);

  const std::string size = Capture("identify -format '%w %h' '" + path + "'");
  EXPECT_EQ(size, std::to_string(frame.width) + " " + std::to_string(frame.height));

  // Plain PBM: 1 is a set (foreground) pixel.
  std::istringstream pbm(Capture("convert '" + path + "' -compress none pbm:-"));
  std::string magic;
  int w = 0, h = 0;
  pbm >> magic >> w >> h;
  ASSERT_EQ(magic, "P1");
  ASSERT_EQ(w, frame.width);
  ASSERT_EQ(h, frame.height);

  // The same figure painted on a page-sized surface from the page origin.
  ImageSurface page(840, 1188);
  store.ScrollX = store.ScrollY = 0;
  RedrawAll(store, s, page, GridState{});
  int set = 0, mismatches = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int bit = -1;
      pbm >> bit;
      ASSERT_TRUE(bit == 0 || bit == 1);
      const bool drawn = page.PixelAt(frame.x0 + x, frame.y0 + y) != page.BackColor();
      set += bit;
      mismatches += (bit == 1) != drawn;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(set, 1000);
  // The margin of 8 stays blank on the left and at the top.
  EXPECT_EQ(page.PixelAt(frame.x0 + 7, frame.y0 + 20), page.BackColor());
}

TEST_F(XbmRenderTest, UnwritablePathFailsAndLeavesNothing) {
  std::string error;
  const std::string path = (dir / "no such dir" / "x.xbm").string();
  EXPECT_FALSE(RenderAndExportXbm(store, s, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(XbmRenderTest, DamagedExtentsRefusedWithoutAllocating) {
  store.BoxMaxX = 40000;
  store.BoxMaxY = 40000;
  std::string error;
  const std::string path = (dir / "big.xbm").string();
  EXPECT_FALSE(RenderAndExportXbm(store, s, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(XbmRenderTest, ExistingFileReplacedWhole) {
  const std::string path = (dir / "old.xbm").string();
  {
    std::ofstream old(path);
    old << std::string(100000, 'x');
  }
  std::string error;
  ASSERT_TRUE(RenderAndExportXbm(store, s, path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("#define vexo_width ", 0), 0u);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).find('x' + std::string(10, 'x')),
            std::string::npos);
}

}  // namespace
}  // namespace vexo
