// SPDX-License-Identifier: MIT
// The TikZ, SVG and PDF exports of a drawing of every kind handed to the
// programs that read them (pdfLaTeX, xmllint, rsvg-convert, pdftoppm), each
// rendering laid over the screen's picture of the same drawing at the same
// scale (one pixel per page unit): the lines must lie within two pixels of
// the screen's, the strings' ink inside the boxes the screen measures. The
// files and the PNG renderings stay in the build tree (consumers/vector).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/store_builder.h"
#include "consumer_fixture.h"
#include "export/vector_shapes.h"
#include "export/write_export.h"
#include "platform/image_surface.h"
#include "platform/pdf_render.h"
#include "render/measure.h"
#include "render/render.h"

namespace vexo {
namespace {

// One pixel per page unit.
constexpr const char* kDpi = "101.6";

std::string Missing(const std::vector<std::string>& programs) {
  std::string missing;
  for (const std::string& p : programs)
    if (ctest::FindProgram(p).empty()) missing += (missing.empty() ? "" : ", ") + p;
  return missing;
}

// A region of the picture, in pixels of the frame.
struct Rect {
  int x0, y0, x1, y1;  // inclusive
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The drawing measured as a save measures it, and the screen's picture of
// its vector frame: pixel (0, 0) shows the frame's top-left corner.
struct Scene {
  Store store{512, 64};
  Settings settings = ctest::DefaultSettings();
  VectorFrame frame;
  QImage screen;
  std::vector<Rect> strings;  // the boxes the screen measures for the strings
  std::vector<Rect> fills;    // the insides of the filled boxes

  void Measure() {
    MeasureExtents(store, settings, 800L * 15, 600L * 15);
    frame = VectorFrameOf(store);
    ImageSurface surface(static_cast<int>(std::ceil(frame.Width())),
                         static_cast<int>(std::ceil(frame.Height())));
    RedrawAll(store, settings, surface, GridState{}, ViewOrigin{frame.minX, frame.minY});
    screen = surface.Image().copy();
    for (int o = 0; o < store.ObjCount; ++o) {
      const int kind = store.KindOf(o);
      if (kind == kString) {
        Store one = store;
        one.ResetExtents(800L * 15, 600L * 15);
        ExtendBounds(one, ObjectExtents(one, settings, o));
        strings.push_back(Px(one.BoxMinX, one.BoxMinY, one.BoxMaxX, one.BoxMaxY, 0));
      } else if (kind == kFilledBox) {
        const float x0 = store.NodeX(o, 0), y0 = store.NodeY(o, 0);
        const float x1 = store.NodeX(o, 1), y1 = store.NodeY(o, 1);
        fills.push_back(
            Px(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), -3));
      }
    }
  }

  // The page rectangle as pixels of the frame, grown by margin on every side.
  Rect Px(float x0, float y0, float x1, float y1, int margin) const {
    return {static_cast<int>(std::floor(x0 - frame.minX)) - margin,
            static_cast<int>(std::floor(y0 - frame.minY)) - margin,
            static_cast<int>(std::floor(x1 - frame.minX)) + margin,
            static_cast<int>(std::floor(y1 - frame.minY)) + margin};
  }
};

// Ink: the screen paints black on white without antialiasing; the renderers
// blend the edges of thin lines, so a lighter grey counts there.
bool ScreenInk(QRgb p) { return qGray(p) < 128; }
bool RenderedInk(QRgb p) { return qGray(p) < 200; }

std::vector<char> InkMap(const QImage& img, int w, int h, bool (*ink)(QRgb)) {
  std::vector<char> map(static_cast<std::size_t>(w * h), 0);
  const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < std::min(h, rgb.height()); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < std::min(w, rgb.width()); ++x)
      map[static_cast<std::size_t>(y * w + x)] = ink(line[x]);
  }
  return map;
}

// Ink within d pixels (square neighbourhood).
std::vector<char> Grown(const std::vector<char>& map, int w, int h, int d) {
  std::vector<char> across(map.size(), 0), out(map.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = std::max(0, x - d); k <= std::min(w - 1, x + d) && !across[y * w + x]; ++k)
        across[static_cast<std::size_t>(y * w + x)] = map[static_cast<std::size_t>(y * w + k)];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = std::max(0, y - d); k <= std::min(h - 1, y + d) && !out[y * w + x]; ++k)
        out[static_cast<std::size_t>(y * w + x)] = across[static_cast<std::size_t>(k * w + x)];
  return out;
}

struct Agreement {
  double covered = 0;    // screen ink with rendered ink within the tolerance
  double explained = 0;  // rendered ink with screen ink within the tolerance
  std::string worst;     // where the first disagreements lie, for the failure message
};

// Compares ink outside the skipped regions, pixel by pixel within tolerance.
Agreement Compare(const Scene& scene, const QImage& rendered, const std::vector<Rect>& skip,
                  int tolerance) {
  const int w = scene.screen.width(), h = scene.screen.height();
  const std::vector<char> a = InkMap(scene.screen, w, h, ScreenInk);
  const std::vector<char> b = InkMap(rendered, w, h, RenderedInk);
  const std::vector<char> ga = Grown(a, w, h, tolerance), gb = Grown(b, w, h, tolerance);
  long inkA = 0, hitA = 0, inkB = 0, hitB = 0;
  Agreement r;
  int reported = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (std::any_of(skip.begin(), skip.end(), [&](const Rect& s) { return s.Holds(x, y); }))
        continue;
      const std::size_t i = static_cast<std::size_t>(y * w + x);
      if (a[i]) {
        ++inkA;
        hitA += gb[i];
        if (!gb[i] && reported++ < 8)
          r.worst += " screen-only(" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
      if (b[i]) {
        ++inkB;
        hitB += ga[i];
        if (!ga[i] && reported++ < 8)
          r.worst += " rendered-only(" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  r.covered = inkA ? static_cast<double>(hitA) / static_cast<double>(inkA) : 0;
  r.explained = inkB ? static_cast<double>(hitB) / static_cast<double>(inkB) : 0;
  return r;
}

// The region a string's glyphs may take in another font: TeX's bold and the
// serif fallbacks run wider than the tables the screen measures with.
Rect GlyphRoom(const Rect& box) {
  return {box.x0 - 6, box.y0 - 4, box.x1 + (box.x1 - box.x0) / 4 + 6, box.y1 + 6};
}

// Every string's rendered ink starts at the left edge of the box the screen
// measures for it, spans most of its width and stays in its room; no ink
// strays between the strings.
void ExpectStringsInTheirBoxes(const Scene& scene, const QImage& rendered) {
  const int w = scene.screen.width(), h = scene.screen.height();
  const std::vector<char> b = InkMap(rendered, w, h, RenderedInk);
  for (const Rect& box : scene.strings) {
    // Two pixels up and down: the lines of text lie close together.
    const Rect band{box.x0 - 8, box.y0 + 2, GlyphRoom(box).x1, box.y1 - 2};
    int x0 = w, x1 = -1;
    for (int y = std::max(0, band.y0); y <= std::min(h - 1, band.y1); ++y)
      for (int x = std::max(0, band.x0); x <= std::min(w - 1, band.x1); ++x)
        if (b[static_cast<std::size_t>(y * w + x)]) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
        }
    const std::string where = "string box (" + std::to_string(box.x0) + "," +
                              std::to_string(box.y0) + ")-(" + std::to_string(box.x1) + "," +
                              std::to_string(box.y1) + "), ink from x " + std::to_string(x0) +
                              " to " + std::to_string(x1);
    ASSERT_GE(x1, 0) << "no ink in the " << where;
    EXPECT_LE(std::abs(x0 - box.x0), 3) << where;
    EXPECT_GT(x1 - x0, (box.x1 - box.x0) * 8 / 10) << where;
  }
  // Ink near the strings but in no string's room.
  long near = 0, roomed = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!b[static_cast<std::size_t>(y * w + x)]) continue;
      auto in = [&](auto grow) {
        return std::any_of(scene.strings.begin(), scene.strings.end(),
                           [&](const Rect& r) { return grow(r).Holds(x, y); });
      };
      if (!in([](const Rect& r) {
            return Rect{r.x0 - 8, r.y0 - 8, GlyphRoom(r).x1 + 8, r.y1 + 8};
          }))
        continue;
      ++near;
      roomed += in(GlyphRoom);
    }
  ASSERT_GT(near, 0);
  EXPECT_GT(static_cast<double>(roomed) / static_cast<double>(near), 0.99);
}

// The regions the line comparison leaves to the string check.
std::vector<Rect> TextRooms(const Scene& scene) {
  std::vector<Rect> rooms;
  for (const Rect& r : scene.strings) {
    const Rect g = GlyphRoom(r);
    rooms.push_back({g.x0 - 2, g.y0 - 2, g.x1 + 2, g.y1 + 2});
  }
  return rooms;
}

std::vector<Rect> Joined(std::vector<Rect> a, const std::vector<Rect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

QImage Loaded(const std::string& path) {
  QImage img(QString::fromStdString(path));
  return img;
}

class VectorConsumers : public ::testing::Test {
 protected:
  void SetUp() override {
    ctest::AddEveryKind(scene_.store, scene_.settings);
    scene_.Measure();
  }
  Scene scene_;
};

// Japanese strings: SVG runs marked as Japanese in a Japanese face, drawn
// by rsvg inside the screen's boxes; TikZ compiled by upLaTeX.
TEST(VectorConsumersJapanese, SvgRunsAndTikzInUplatex) {
  Scene scene;
  ctest::AddJapaneseStrings(scene.store);
  scene.Measure();
  const std::string dir = ctest::KeptDir("vector/japanese");
  ASSERT_TRUE(scene.screen.save(QString::fromStdString(dir + "/screen.png")));
  const std::string svg = ctest::ExportText(scene.store, scene.settings, kExportSvg);
  EXPECT_NE(svg.find("<tspan xml:lang=\"ja\" font-family=\"'IPAMincho'"), std::string::npos);
  EXPECT_NE(svg.find("<tspan xml:lang=\"ja\" font-family=\"'IPAGothic'"), std::string::npos);
  ctest::WriteFile(dir + "/picture.svg", svg);
  if (!Missing({"xmllint", "rsvg-convert", "timeout"}).empty()) {
    GTEST_SKIP() << "not installed: " << Missing({"xmllint", "rsvg-convert", "timeout"});
  }
  ASSERT_EQ(ctest::RunIn(dir, "xmllint --noout picture.svg").status, 0);
  const ctest::Ran rsvg = ctest::RunIn(dir, std::string("rsvg-convert -b white -d ") + kDpi +
                                                " -p " + kDpi + " -o svg.png picture.svg");
  ASSERT_EQ(rsvg.status, 0) << rsvg.err;
  ExpectStringsInTheirBoxes(scene, Loaded(dir + "/svg.png"));

  const std::string missing = Missing({"uplatex", "dvipdfmx"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  ctest::WriteFile(dir + "/picture.tex",
                   ctest::ExportText(scene.store, scene.settings, kExportTikz));
  ctest::WriteFile(dir + "/doc.tex",
                   "\\documentclass{ujarticle}\n\\usepackage{tikz}\n\\pagestyle{empty}\n"
                   "\\begin{document}\n\\noindent\\input{picture}\n\\end{document}\n");
  const ctest::Ran tex = ctest::RunIn(
      dir, "uplatex -interaction=nonstopmode -halt-on-error doc.tex && dvipdfmx -q doc.dvi");
  ASSERT_EQ(tex.status, 0) << tex.out.substr(tex.out.size() > 3000 ? tex.out.size() - 3000 : 0);
  EXPECT_EQ(tex.out.find("Undefined control sequence"), std::string::npos);
}

// Latin-1 letters and Greek are text of the picture, not blanks, and the
// Greek is set in the Latin face; the screen keeps its blanks.
TEST(VectorConsumersText, LatinAndGreekAreCharactersInSvgAndPdf) {
  Scene scene;
  testing::AddString(scene.store, {20, 20},
                     u"caf\u00e9 90\u00b0 \u00b11 \u00b5s \u03b1 \u03b2 \u0394", 12, 0);
  scene.Measure();
  const std::string svg = ctest::ExportText(scene.store, scene.settings, kExportSvg);
  EXPECT_NE(svg.find("<tspan>caf\u00e9 90\u00b0 \u00b11 \u00b5s \u03b1 \u03b2 \u0394</tspan>"),
            std::string::npos)
      << svg;
  const std::string missing = Missing({"pdftotext", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const std::string dir = ctest::KeptDir("vector/latin1");
  std::string error;
  ASSERT_TRUE(RenderAndExportPdf(scene.store, scene.settings, dir + "/picture.pdf", error))
      << error;
  const ctest::Ran text = ctest::RunIn(dir, "pdftotext picture.pdf -");
  ASSERT_EQ(text.status, 0) << text.err;
  std::string found = text.out;
  found.erase(std::remove_if(found.begin(), found.end(),
                             [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
              found.end());
  EXPECT_NE(found.find("caf\u00e990\u00b0\u00b11\u00b5s\u03b1\u03b2\u0394"), std::string::npos)
      << text.out;
}

TEST_F(VectorConsumers, SvgIsValidXmlAndRsvgDrawsItWhereTheScreenDoes) {
  const std::string missing = Missing({"xmllint", "rsvg-convert", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const std::string dir = ctest::KeptDir("vector/svg");
  ASSERT_TRUE(scene_.screen.save(QString::fromStdString(dir + "/screen.png")));
  const std::string svg = ctest::ExportText(scene_.store, scene_.settings, kExportSvg);
  ASSERT_FALSE(svg.empty());
  ctest::WriteFile(dir + "/picture.svg", svg);
  const ctest::Ran lint = ctest::RunIn(dir, "xmllint --noout picture.svg");
  ASSERT_EQ(lint.status, 0) << lint.err;
  EXPECT_EQ(lint.err, "");
  const ctest::Ran rsvg = ctest::RunIn(dir, std::string("rsvg-convert -b white -d ") + kDpi +
                                                " -p " + kDpi + " -o svg.png picture.svg");
  ASSERT_EQ(rsvg.status, 0) << rsvg.err;
  const QImage rendered = Loaded(dir + "/svg.png");
  ASSERT_FALSE(rendered.isNull());
  EXPECT_NEAR(rendered.width(), scene_.screen.width(), 1);
  EXPECT_NEAR(rendered.height(), scene_.screen.height(), 1);
  const Agreement m = Compare(scene_, rendered, Joined(scene_.fills, TextRooms(scene_)), 2);
  EXPECT_GT(m.covered, 0.995) << m.worst;
  EXPECT_GT(m.explained, 0.995) << m.worst;
  ExpectStringsInTheirBoxes(scene_, rendered);
}

TEST_F(VectorConsumers, PdfIsTheScreenPictureAsVectorsWithRealText) {
  const std::string missing = Missing({"pdftoppm", "pdftotext", "pdffonts", "pdfinfo", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const std::string dir = ctest::KeptDir("vector/pdf");
  ASSERT_TRUE(scene_.screen.save(QString::fromStdString(dir + "/screen.png")));
  std::string error;
  ASSERT_TRUE(RenderAndExportPdf(scene_.store, scene_.settings, dir + "/picture.pdf", error))
      << error;
  const ctest::Ran ppm =
      ctest::RunIn(dir, std::string("pdftoppm -png -singlefile -r ") + kDpi + " picture.pdf pdf");
  ASSERT_EQ(ppm.status, 0) << ppm.err;
  const QImage rendered = Loaded(dir + "/pdf.png");
  ASSERT_FALSE(rendered.isNull());
  EXPECT_NEAR(rendered.width(), scene_.screen.width(), 1);
  EXPECT_NEAR(rendered.height(), scene_.screen.height(), 1);
  // The same renderer drew both: the strings too must agree within two pixels.
  const Agreement m = Compare(scene_, rendered, {}, 2);
  EXPECT_GT(m.covered, 0.995) << m.worst;
  EXPECT_GT(m.explained, 0.99) << m.worst;
  // Text that a reader can search and copy, in embedded fonts.
  const ctest::Ran text = ctest::RunIn(dir, "pdftotext picture.pdf -");
  ASSERT_EQ(text.status, 0) << text.err;
  // Each character stands where the screen puts it, so the words of the
  // narrower fonts come apart into letters; the bold ones stay whole.
  EXPECT_NE(text.out.find("Bold 12pt: E = mc"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("10pt bold: a"), std::string::npos) << text.out;
  // One page, of the frame's size.
  const ctest::Ran info = ctest::RunIn(dir, "pdfinfo picture.pdf");
  ASSERT_EQ(info.status, 0) << info.err;
  const auto pages = info.out.find("Pages:");
  int pageCount = 0;
  ASSERT_NE(pages, std::string::npos) << info.out;
  EXPECT_EQ(std::sscanf(info.out.c_str() + pages, "Pages: %d", &pageCount), 1);
  EXPECT_EQ(pageCount, 1);
  const auto size = info.out.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info.out;
  double wPt = 0, hPt = 0;
  ASSERT_EQ(std::sscanf(info.out.c_str() + size, "Page size: %lf x %lf", &wPt, &hPt), 2);
  EXPECT_NEAR(wPt, std::ceil(scene_.frame.Width()) * 0.25 / 25.4 * 72, 0.5);
  EXPECT_NEAR(hPt, std::ceil(scene_.frame.Height()) * 0.25 / 25.4 * 72, 0.5);
  const ctest::Ran fonts = ctest::RunIn(dir, "pdffonts picture.pdf");
  ASSERT_EQ(fonts.status, 0) << fonts.err;
  EXPECT_NE(fonts.out.find("DejaVu"), std::string::npos) << fonts.out;
}

TEST_F(VectorConsumers, TikzCompilesWithPdflatexAndTikzAloneWhereTheScreenDraws) {
  const std::string missing = Missing({"pdflatex", "pdftoppm", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  const std::string dir = ctest::KeptDir("vector/tikz");
  ASSERT_TRUE(scene_.screen.save(QString::fromStdString(dir + "/screen.png")));
  const std::string tikz = ctest::ExportText(scene_.store, scene_.settings, kExportTikz);
  ASSERT_FALSE(tikz.empty());
  ctest::WriteFile(dir + "/picture.tex", tikz);
  // A page the size of the frame, the picture in its top-left corner.
  const std::string w = std::to_string(scene_.frame.Width() * 0.25) + "mm";
  const std::string h = std::to_string(scene_.frame.Height() * 0.25) + "mm";
  ctest::WriteFile(
      dir + "/doc.tex",
      "\\documentclass{article}\n\\usepackage{tikz}\n"
      "\\pdfpagewidth=" +
          w + " \\pdfpageheight=" + h + " \\textwidth=" + w + " \\textheight=" + h +
          "\n\\hoffset=-1in \\voffset=-1in \\oddsidemargin=0pt \\topmargin=0pt"
          " \\headheight=0pt \\headsep=0pt \\topskip=0pt \\parindent=0pt\n"
          "\\pagestyle{empty}\n\\begin{document}\n\\input{picture}\n\\end{document}\n");
  const ctest::Ran tex =
      ctest::RunIn(dir, "pdflatex -interaction=nonstopmode -halt-on-error doc.tex");
  ASSERT_EQ(tex.status, 0) << tex.out.substr(tex.out.size() > 3000 ? tex.out.size() - 3000 : 0);
  EXPECT_EQ(tex.out.find("Undefined control sequence"), std::string::npos);
  EXPECT_EQ(tex.out.find("Overfull"), std::string::npos);
  const ctest::Ran ppm =
      ctest::RunIn(dir, std::string("pdftoppm -png -singlefile -r ") + kDpi + " doc.pdf tikz");
  ASSERT_EQ(ppm.status, 0) << ppm.err;
  const QImage rendered = Loaded(dir + "/tikz.png");
  ASSERT_FALSE(rendered.isNull());
  const Agreement m = Compare(scene_, rendered, Joined(scene_.fills, TextRooms(scene_)), 2);
  EXPECT_GT(m.covered, 0.995) << m.worst;
  EXPECT_GT(m.explained, 0.995) << m.worst;
  ExpectStringsInTheirBoxes(scene_, rendered);
}

}  // namespace
}  // namespace vexo
