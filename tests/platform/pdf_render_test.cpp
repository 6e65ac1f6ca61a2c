// SPDX-License-Identifier: MIT
// The PDF export's own ways out: frames no page can hold, damaged values,
// and the view and extents left as they were.
#include "platform/pdf_render.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "common/store_builder.h"
#include "settings/settings.h"
#include "render/measure.h"
#include "render/render.h"

namespace vexo {
namespace {

using testing::AddLine;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page's drawing operators of a small drawing of every kind, as the
// golden file has them: its content streams one after the other, from the
// page's last version in the file. The document around them carries the
// time it was made and the installed fonts, so only the page is compared.
std::string StreamOf(const std::string& pdf, int number) {
  const std::string object = "\n" + std::to_string(number) + " 0 obj";
  const std::size_t o = pdf.rfind(object);
  if (o == std::string::npos) return "<no contents object>";
  const std::size_t begin = pdf.find("stream\n", o);
  const std::size_t end = pdf.find("endstream", begin);
  if (begin == std::string::npos || end == std::string::npos) return "<no stream>";
  QByteArray packed = QByteArray(pdf.data() + begin + 7, static_cast<qsizetype>(end - begin - 7));
  packed.prepend(QByteArray("\0\x10\0\0", 4));  // a size hint for qUncompress
  return qUncompress(packed).toStdString();
}

std::string PageOperators(const std::string& pdf) {
  const std::size_t c = pdf.rfind("/Contents ");
  if (c == std::string::npos) return "<no /Contents>";
  const std::size_t end = pdf.find('\n', c);
  std::string refs = pdf.substr(c + 10, end - c - 10);
  std::string page;
  for (std::size_t at = 0; at < refs.size();) {
    const std::size_t digit = refs.find_first_of("0123456789", at);
    if (digit == std::string::npos) break;
    page += StreamOf(pdf, std::atoi(refs.c_str() + digit));
    at = refs.find(" R", digit);
    if (at == std::string::npos) break;
    at += 2;
  }
  return page.empty() ? "<no contents>" : page;
}

TEST(PdfRender, SmallDrawingOfEveryKindMatchesItsGoldenPage) {
  const Settings s;
  Store store(64, 31);  // rows long enough for the longest string
  const int z = AddLine(store, kZigzag, {{10, 60}, {30, 20}, {50, 50}}, 1, 2);
  AddLine(store, kArrowHead, {{45.1f, 42.6f}, {50, 50}, {41.6f, 46.2f}}, 1, z, 2);
  AddLine(store, kPolygon, {{60, 20}, {100, 24}, {90, 60}, {60, 20}}, 0, 1);
  AddLine(store, kCurve, {{110, 60}, {120, 20}, {140, 40}, {150, 30}, {160, 55}}, 2, 0);
  AddLine(store, kClosedCurve, {{200, 20}, {230, 40}, {200, 60}, {170, 40}, {200, 20}}, 0, 3);
  testing::AddCircle(store, {30, 100}, 20, 2);
  testing::AddArc(store, {90, 100}, 20, 0.5f, 2.8f, 1);
  testing::AddArc(store, {140, 100}, 20, 5.0f, 1.0f, 0);
  AddLine(store, kEllipse, {{200, 100}, {225, 100}, {25, 0.4f}});
  AddLine(store, kEllipse, {{250, 100}, {250, 85}, {15, 2}}, 1);
  AddLine(store, kBox, {{10, 140}, {60, 170}}, 0, 2);
  for (int fill = 1; fill <= 3; ++fill)
    AddLine(store, kFilledBox,
            {{static_cast<float>(10 + 60 * fill), 140}, {static_cast<float>(60 + 60 * fill), 170}},
            fill - 1, 0, fill);
  testing::AddString(store, {10, 180}, u"x^2@ + a_i@ = 50%", 10, 0);
  testing::AddString(store, {10, 200}, u"Bold E = mc^2", 12, 1);
  store.BoxMinX = 6;
  store.BoxMaxX = 280;
  store.BoxMinY = 16;
  store.BoxMaxY = 220;
  std::string error;
  const std::string pdf = RenderPdf(store, s, error);
  ASSERT_FALSE(pdf.empty()) << error;
  // A page of the frame, 282 x 212 units (199.843 x 150.236 points, which the
  // writer rounds to whole points).
  EXPECT_NE(pdf.find("/MediaBox [0 0 200.000000 150.000000]"), std::string::npos);
  const std::string page = PageOperators(pdf);
  const std::string path =
      std::string(VEXO_SOURCE_DIR) + "/tests/platform/golden/every_kind.pdf.txt";
  // VEXO_UPDATE_GOLDEN=1 rewrites the file after a deliberate change.
  if (std::getenv("VEXO_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << page;
  const std::string golden = Read(path);
  ASSERT_FALSE(golden.empty()) << "no golden file " << path;
  if (golden != page) {
    const std::string now = std::string(VEXO_BINARY_DIR) + "/every_kind.pdf.txt";
    std::ofstream(now, std::ios::binary) << page;
    ADD_FAILURE() << "the page differs from " << path << "; it is now in " << now;
  }
}

TEST(PdfRender, ATooLargeFrameIsRefusedAndTheOldFileStays) {
  const Settings s;
  Store store(16, 8);
  AddLine(store, kZigzag, {{0, 0}, {30000, 10}});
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
  const Settings s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Store store(16, 8);
  AddLine(store, kZigzag, {{10, 10}, {nan, 20}, {30, inf}});
  AddLine(store, kCircle, {{50, 50}, {60, 50}, {inf, 0}}, 2);
  AddLine(store, kArc, {{0, 0}, {40, 40}, {0, 0}, {10, nan}, {0, 1}}, 1);
  AddLine(store, kEllipse, {{40, 40}, {40, 40}, {10, 0}});
  AddLine(store, kFilledBox, {{5, 5}, {95, 95}}, 0, 0, 3);
  testing::AddString(store, {20, 20}, u"x^2@ \u65e5", 12, 3);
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

// Counts the page operators op (a whole word on its own line).
int CountOperator(const std::string& page, const std::string& op) {
  int n = 0;
  for (std::size_t at = page.find("\n" + op + "\n"); at != std::string::npos;
       at = page.find("\n" + op + "\n", at + 1)) {
    ++n;
  }
  return n;
}

TEST(PdfRender, APolylineOrCurveIsOneStrokeAndFillRowsAreOnePath) {
  const Settings s;
  struct Case {
    const char* what;
    int16_t kind;
    testing::Nodes nodes;
    int16_t width, style;
  };
  const Case cases[] = {
      {"zigzag", kZigzag, {{10, 10}, {40, 30}, {70, 10}, {100, 30}, {130, 10}}, 0, 0},
      {"wide dashed zigzag", kZigzag, {{10, 10}, {40, 30}, {70, 10}, {100, 30}}, 1, 2},
      {"polygon", kPolygon, {{10, 10}, {60, 10}, {60, 40}, {10, 10}}, 2, 1},
      {"curve", kCurve, {{10, 40}, {30, 10}, {60, 30}, {90, 10}, {120, 40}}, 0, 3},
  };
  for (const Case& c : cases) {
    Store store(16, 8);
    const auto last = static_cast<int16_t>(c.nodes.size() - 1);
    testing::AddObject(store, {c.kind, last, last, last, c.width, c.style, 0}, c.nodes);
    MeasureExtents(store, s, 1000, 1000);
    std::string error;
    const std::string page = PageOperators(RenderPdf(store, s, error));
    EXPECT_EQ(CountOperator(page, "S"), 1) << c.what << "\n" << page;
  }
  // A box of the finest fill the frame can hold: its rows of dots are one
  // stroke, not one rectangle per dot, so the page stays small.
  Store store(16, 8);
  AddLine(store, kFilledBox, {{5, 5}, {19995, 19995}}, 0, 0, 3);
  MeasureExtents(store, s, 1000, 1000);
  std::string error;
  const std::string pdf = RenderPdf(store, s, error);
  ASSERT_FALSE(pdf.empty()) << error;
  const std::string page = PageOperators(pdf);
  EXPECT_EQ(CountOperator(page, "S"), 2) << "the outline and the dots";
  // The only rectangles are the white background and the outline.
  int rectangles = 0;
  for (std::size_t at = page.find(" re\n"); at != std::string::npos;
       at = page.find(" re\n", at + 1))
    ++rectangles;
  EXPECT_EQ(rectangles, 2) << page.substr(0, 2000);
  EXPECT_LT(pdf.size(), 1u << 20);
}

TEST(PdfRender, StringsOfOneFontAreOneTextObjectWithAGlyphEach) {
  const Settings s;
  Store store(16, 16);
  testing::AddString(store, {10, 20}, u"abc", 10, 0);
  testing::AddString(store, {10, 60}, u"x^2@", 10, 0);
  MeasureExtents(store, s, 1000, 1000);
  std::string error;
  const std::string page = PageOperators(RenderPdf(store, s, error));
  EXPECT_EQ(CountOperator(page, "BT"), 1) << page;
  // a, b, c, x and 2: the markup is not drawn.
  int glyphs = 0;
  for (std::size_t at = page.find("> Tj\n"); at != std::string::npos;
       at = page.find("> Tj\n", at + 1))
    ++glyphs;
  EXPECT_EQ(glyphs, 5) << page;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(PdfRender, SourceDateEpochFixesTheCreationDateOtherwiseItIsNow) {
  const Settings s;
  Store store(16, 8);
  AddLine(store, kZigzag, {{10, 10}, {40, 30}});
  testing::AddString(store, {10, 40}, u"x^2@", 10, 0);
  MeasureExtents(store, s, 1000, 1000);
  std::string error;
  {
    // In any zone the date is the epoch's, in UTC.
    ScopedEnv zone("TZ", "Asia/Tokyo");
    ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    const std::string first = RenderPdf(store, s, error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_NE(first.find("/CreationDate (D:20231114221320+00'00')"), std::string::npos);
    EXPECT_EQ(RenderPdf(store, s, error), first);
  }
  for (const char* ignored : {"", "soon", "-5", "99999999999999999999"}) {
    ScopedEnv epoch("SOURCE_DATE_EPOCH", ignored);
    const std::string pdf = RenderPdf(store, s, error);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const std::string year = "/CreationDate (D:" + std::to_string(utc.tm_year + 1900);
    EXPECT_NE(pdf.find(year), std::string::npos) << "SOURCE_DATE_EPOCH=" << ignored;
  }
}

}  // namespace
}  // namespace vexo
