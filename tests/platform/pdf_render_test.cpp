// The PDF export's own ways out: frames no page can hold, damaged values,
// and the view and extents left as they were.
#include "platform/pdf_render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "../render/render_fixture.h"
#include "render/render.h"

namespace vexo {
namespace {

using rtest::Add;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PdfRender, ATooLargeFrameIsRefusedAndTheOldFileStays) {
  const Settings s = rtest::MakeSettings();
  Store store(16, 8);
  Add(store, kZigzag, {{0, 0}, {30000, 10}});
  store.BoxMinX = 0;
  store.BoxMaxX = 30000;
  store.BoxMinY = 0;
  store.BoxMaxY = 10;
  const std::string path = std::string(VEXO_BINARY_DIR) + "/pdf_refused.pdf";
  std::ofstream(path, std::ios::binary) << "old";
  std::string error;
  EXPECT_FALSE(RenderAndExportPdf(store, s, path, error));
  EXPECT_EQ(error, "the drawing is too large for a PDF page");
  EXPECT_EQ(Read(path), "old");
  std::filesystem::remove(path);
}

TEST(PdfRender, DamagedValuesGiveAPageAndTheViewStays) {
  const Settings s = rtest::MakeSettings();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Store store(16, 8);
  Add(store, kZigzag, {{10, 10}, {nan, 20}, {30, inf}});
  Add(store, kCircle, {{50, 50}, {60, 50}, {inf, 0}}, 2);
  Add(store, kArc, {{0, 0}, {40, 40}, {0, 0}, {10, nan}, {0, 1}}, 1);
  Add(store, kEllipse, {{40, 40}, {40, 40}, {10, 0}});
  Add(store, kFilledBox, {{5, 5}, {95, 95}}, 0, 0, 3);
  rtest::AddString(store, {20, 20}, u"x^2@ \u65e5", 12, 3);
  store.ScrollX = 200;
  store.ScrollY = 400;
  store.BoxMinX = 0;
  store.BoxMaxX = 100;
  store.BoxMinY = 0;
  store.BoxMaxY = 100;
  std::string error;
  const std::string pdf = RenderPdf(store, s, error);
  ASSERT_FALSE(pdf.empty()) << error;
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  EXPECT_EQ(store.ScrollX, 200);
  EXPECT_EQ(store.ScrollY, 400);
  EXPECT_EQ(store.BoxMaxX, 100);
  EXPECT_EQ(store.BoxMinY, 0);
}

}  // namespace
}  // namespace vexo
