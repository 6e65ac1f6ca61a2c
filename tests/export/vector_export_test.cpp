// SPDX-License-Identifier: MIT
// The TikZ and SVG exports: golden files of a small drawing of every kind,
// the geometry they share with the screen, string markup, and the refusal
// of frames no picture can hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "export/svg.h"
#include "export/tikz.h"
#include "export/vector_shapes.h"
#include "export/write_export.h"
#include "export_fixture.h"
#include "model/arrow_shape.h"
#include "model/geometry.h"

namespace vexo {
namespace {

using testing::Drawing;

std::string Export(const Drawing& d, int type, std::string* error = nullptr) {
  std::ostringstream out;
  std::string e;
  if (!WriteExport(out, d.store, d.settings, type, "UTF-8", e)) {
    if (error) *error = e;
    return {};
  }
  return out.str();
}

// One of every kind in different widths and styles, with arrow heads and
// strings with markup, special characters and Japanese text.
Drawing SmallDrawing() {
  Drawing d;
  const int z = d.Line(kZigzag, {{10, 60}, {30, 20}, {50, 50}}, 1, 2);
  d.Arrow(z, 2, {{45.1f, 42.6f}, {50, 50}, {41.6f, 46.2f}}, 1);
  d.Line(kPolygon, {{60, 20}, {100, 24}, {90, 60}, {60, 20}}, 0, 1);
  d.Line(kCurve, {{110, 60}, {120, 20}, {140, 40}, {150, 30}, {160, 55}}, 2, 0);
  d.Line(kClosedCurve, {{200, 20}, {230, 40}, {200, 60}, {170, 40}, {200, 20}}, 0, 3);
  d.Circle(30, 100, 20, 2);
  d.Arc(90, 100, 20, 0.5f, 2.8f, 1);
  d.Arc(140, 100, 20, 5.0f, 1.0f, 0);
  d.Ellipse(200, 100, 25, 0.4f);
  d.Ellipse(250, 100, 15, 2.0f, 1);
  d.Box(10, 140, 60, 170, 0, 2);
  for (int fill = 1; fill <= 3; ++fill)
    d.Box(static_cast<float>(10 + 60 * fill), 140, static_cast<float>(60 + 60 * fill), 170,
          fill - 1, 0, fill);
  d.String(10, 180, u"x^2@ + a_i@ = 50% & <b> \\^\\\\ ~", 10, 0);
  d.String(10, 200, u"Bold E = mc^2", 12, 1);
  d.String(10, 220, u"\u65e5\u672c\u8a9e AB", 12, 3);
  d.Extents(6, 280, 16, 240);
  return d;
}

std::string GoldenPath(const std::string& name) {
  return std::string(VEXO_SOURCE_DIR) + "/tests/export/golden/" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ea = !std::getline(a, la), eb = !std::getline(b, lb);
    if (ea && eb) return "no difference";
    if (la != lb || ea != eb)
      return "line " + std::to_string(n) + "\n  golden: " + la + "\n  now:    " + lb;
  }
}

TEST(VectorExport, SmallDrawingOfEveryKindMatchesItsGoldenFile) {
  const Drawing d = SmallDrawing();
  for (const auto& [type, name] :
       {std::pair{kExportTikz, "every_kind.tikz.tex"}, std::pair{kExportSvg, "every_kind.svg"}}) {
    SCOPED_TRACE(name);
    const std::string text = Export(d, type);
    ASSERT_FALSE(text.empty());
    const std::string path = GoldenPath(name);
    // VEXO_UPDATE_GOLDEN=1 rewrites the files after a deliberate change.
    if (std::getenv("VEXO_UPDATE_GOLDEN")) {
      std::ofstream(path, std::ios::binary) << text;
    }
    const std::string golden = ReadFile(path);
    ASSERT_FALSE(golden.empty()) << "no golden file " << path;
    if (golden != text) {
      const std::string now = std::string(VEXO_BINARY_DIR) + "/" + name;
      std::ofstream(now, std::ios::binary) << text;
      ADD_FAILURE() << FirstDifference(golden, text) << "\n(the new output is in " << now << ")";
    }
  }
}

// A parabola piece is exactly a quadratic Bezier: the pieces must pass
// through the points the screen's parabolas give at every parameter.
TEST(VectorExport, CurvePiecesAreTheParabolasOfTheScreen) {
  const std::vector<std::vector<std::pair<float, float>>> curves = {
      {{0, 0}, {1, 1}, {2, 0}},
      {{10, 60}, {20, 20}, {40, 40}, {50, 30}, {60, 55}},
      {{200, 20}, {230, 40}, {200, 60}, {170, 40}, {200, 20}},
      {{5, 5}, {5, 5}, {5, 5}},
  };
  for (const auto& nodes : curves) {
    Drawing d;
    const int o = d.Begin(kCurve, static_cast<int>(nodes.size()) - 1, 0, 0, 0, 0, 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      d.store.NodeX(o, static_cast<int>(i)) = nodes[i].first;
      d.store.NodeY(o, static_cast<int>(i)) = nodes[i].second;
    }
    const std::vector<QuadPiece> pieces = CurvePieces(d.store, o);
    ASSERT_EQ(pieces.size(), nodes.size() - 1);
    float px = nodes[0].first, py = nodes[0].second;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const int j = std::min<int>(static_cast<int>(k), static_cast<int>(nodes.size()) - 3);
      const Parabola p = FitParabolaAt(d.store, o, j);
      const float t0 = static_cast<float>(k) - static_cast<float>(j);
      const QuadPiece& q = pieces[k];
      EXPECT_FLOAT_EQ(q.x, nodes[k + 1].first);
      EXPECT_FLOAT_EQ(q.y, nodes[k + 1].second);
      for (float s : {0.25f, 0.5f, 0.75f}) {
        const float bx = (1 - s) * (1 - s) * px + 2 * s * (1 - s) * q.cx + s * s * q.x;
        const float by = (1 - s) * (1 - s) * py + 2 * s * (1 - s) * q.cy + s * s * q.y;
        EXPECT_NEAR(bx, p.X(t0 + s), 1e-3) << "piece " << k << " at " << s;
        EXPECT_NEAR(by, p.Y(t0 + s), 1e-3) << "piece " << k << " at " << s;
      }
      px = q.x;
      py = q.y;
    }
  }
}

// The arc runs counter-clockwise on the screen from its start edge to its
// end edge, the stored nodes 0 and 2; SVG's flags and TikZ's angles say so.
TEST(VectorExport, ArcsRunFromTheirStartEdgeToTheirEndEdge) {
  const struct {
    float a0, a1;
    const char* svgFlags;  // large-arc and sweep
    const char* tikz;
  } cases[] = {
      {0.5f, 2.8f, " 0 0 ", "start angle=28.648,delta angle=131.78"},
      {5.0f, 1.0f, " 0 0 ", "start angle=286.479,delta angle=130.817"},
      {1.0f, 5.5f, " 1 0 ", "start angle=57.296,delta angle=257.831"},
  };
  for (const auto& c : cases) {
    Drawing d;
    const int o = d.Arc(100, 100, 40, c.a0, c.a1);
    d.Extents(50, 150, 50, 150);
    const ArcShape a = ArcShapeOf(d.store, o);
    EXPECT_NEAR(a.x0, d.store.NodeX(o, 0), 0.01);
    EXPECT_NEAR(a.y0, d.store.NodeY(o, 0), 0.01);
    EXPECT_NEAR(a.x1, d.store.NodeX(o, 2), 0.01);
    EXPECT_NEAR(a.y1, d.store.NodeY(o, 2), 0.01);
    EXPECT_NE(Export(d, kExportSvg).find(std::string("A40 40 0") + c.svgFlags), std::string::npos)
        << c.a0 << " " << c.a1;
    EXPECT_NE(Export(d, kExportTikz).find(c.tikz), std::string::npos) << Export(d, kExportTikz);
  }
}

// Strings: the markup, TeX's and XML's special characters, scripts and
// Japanese runs, as each format needs them.
TEST(VectorExport, StringsCarryTheirMarkupInEachFormat) {
  const struct {
    std::u16string text;
    int size, style;
    std::vector<std::string> tikz, svg;
  } cases[] = {
      {u"x^2@y",
       10,
       0,
       {"{\\fontsize{10}{12}\\selectfont\\normalfont x$^{\\mbox{\\fontsize{7}{8}\\selectfont "
        "2}}$y}"},
       {"<tspan>x</tspan><tspan baseline-shift=\"5\" "
        "font-size=\"9.842\">2</tspan><tspan>y</tspan>"}},
      {u"H_2@O",
       12,
       1,
       {"\\normalfont\\bfseries H$_{\\mbox{\\fontsize{8}{9.5}\\selectfont 2}}$O"},
       {"font-weight=\"bold\"", "<tspan baseline-shift=\"-3\" font-size=\"11.81\">2</tspan>"}},
      {u"50% & <b> \"q\"",
       10,
       2,
       {"\\itshape 50\\% \\& $<$b$>$ \"q\"}"},
       {"font-style=\"italic\"", "<tspan>50% &amp; &lt;b&gt; &quot;q&quot;</tspan>"}},
      {u"\\^\\\\\\@ ~a\\",
       10,
       3,
       {"\\bfseries\\itshape {\\ttfamily\\symbol{'136}}{\\ttfamily\\symbol{'134}}@ "
        "{\\ttfamily\\symbol{'176}}a}"},
       {"<tspan>^\\@ ~a</tspan>"}},
      {u"\u65e5\u672c AB",
       12,
       1,
       {"\\bfseries\\ifdefined\\gtfamily\\gtfamily\\fi \u65e5\u672c AB}"},
       {"<tspan xml:lang=\"ja\" font-family=\"'IPAGothic'",
        ">\u65e5\u672c</tspan><tspan> AB</tspan>"}},
      {u"tab\there", 10, 0, {"tab here}"}, {"<tspan>tab here</tspan>"}},
  };
  for (const auto& c : cases) {
    Drawing d;
    d.String(20, 20, c.text, c.size, c.style);
    d.Extents(20, 120, 15, 40);
    const std::string tikz = Export(d, kExportTikz), svg = Export(d, kExportSvg);
    for (const std::string& want : c.tikz)
      EXPECT_NE(tikz.find(want), std::string::npos) << want << "\n" << tikz;
    for (const std::string& want : c.svg)
      EXPECT_NE(svg.find(want), std::string::npos) << want << "\n" << svg;
    EXPECT_EQ(tikz.find("\\viipt"), std::string::npos);
    EXPECT_EQ(tikz.find("\\tt\\"), std::string::npos);
  }
}

TEST(VectorExport, FramesNoPictureCanHoldAreRefusedAndEmptyOnesAreSmall) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float minX, maxX, minY, maxY;
    bool ok;
  } cases[] = {
      {0, 840, 0, 1188, true},
      {-100, 19000, 0, 100, true},
      {-100, 20000, 0, 100, false},
      {0, 100, -1e30f, 100, false},
      {0, inf, 0, 100, false},
      {nan, 100, 0, 100, true},  // min never set beyond max: as empty
      {5e7f, 5e7f + 10, 0, 10, false},
      {1e9f, 0, 1e9f, 0, true},  // reset and nothing drawn
  };
  for (const auto& c : cases) {
    Drawing d;
    d.Line(kZigzag, {{10, 10}, {20, 20}});
    d.Extents(c.minX, c.maxX, c.minY, c.maxY);
    for (int type : {kExportTikz, kExportSvg}) {
      std::string error;
      const std::string text = Export(d, type, &error);
      EXPECT_EQ(!text.empty(), c.ok) << type << ": " << c.minX << " " << c.maxX;
      if (c.ok) continue;
      EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
  }
  // Nothing drawn since the reset: a frame of a point, 2 mm square.
  Drawing d;
  d.Extents(1e9f, 0, 1e9f, 0);
  EXPECT_NE(Export(d, kExportSvg).find("width=\"2mm\" height=\"2mm\" viewBox=\"-4 -4 8 8\""),
            std::string::npos);
  EXPECT_NE(Export(d, kExportTikz).find("\\useasboundingbox (0,0) rectangle (2,2);"),
            std::string::npos);
}

TEST(VectorExport, ARefusedFrameLeavesAnOldFileAsItWas) {
  Drawing d;
  d.Line(kZigzag, {{10, 10}, {20, 20}});
  d.Extents(0, 1e8f, 0, 100);
  const std::string path = std::string(VEXO_BINARY_DIR) + "/vector_refused.out";
  for (int type : {kExportTikz, kExportSvg}) {
    std::ofstream(path, std::ios::binary) << "old";
    std::string error;
    EXPECT_FALSE(WriteExport(path, d.store, d.settings, type, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), "old");
  }
  d.Extents(0, 100, 0, 100);
  std::string error;
  ASSERT_TRUE(WriteExport(path, d.store, d.settings, kExportSvg, error)) << error;
  EXPECT_EQ(ReadFile(path).rfind("<?xml", 0), 0u);
  std::remove(path.c_str());
}

TEST(VectorExport, DamagedStoresGiveWholeDocumentsWithoutStrayNumbers) {
  testing::RandomValues random(20261224);
  auto pick = [&](int lo, int hi) { return random.Pick(lo, hi); };
  auto value = [&] { return random.Value(); };
  static const std::regex kStray("nan|inf|[0-9]e[-+]?[0-9]");
  int written = 0;
  for (int round = 0; round < 200; ++round) {
    Drawing d;
    if (pick(0, 3) == 0) {
      d.Extents(value(), value(), value(), value());
    } else {
      d.Extents(-400, 1600, -400, 1600);
    }
    const int objects = pick(0, 10);
    for (int i = 0; i < objects; ++i) {
      const int kind = pick(0, 4) == 0 ? pick(-3, 420) : pick(1, 11);
      const int o = d.Begin(kind, pick(-2, d.store.MaxNode + 3), 0, 0, pick(-3, 14), pick(-3, 7),
                            pick(-3, 7));
      for (int n = 0; n <= d.store.MaxNode; ++n) {
        const bool character = kind == 10 && n > 0;
        d.store.NodeX(o, n) = character && pick(0, 3) ? static_cast<float>(pick(0, 255)) : value();
        d.store.NodeY(o, n) = character && pick(0, 3) ? static_cast<float>(pick(0, 255)) : value();
      }
    }
    for (const auto& [type, trailer] : {std::pair{kExportTikz, "\\end{tikzpicture}%\r\n"},
                                        std::pair{kExportSvg, "</g>\r\n</svg>\r\n"}}) {
      std::string error;
      const std::string text = Export(d, type, &error);
      if (text.empty()) {
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
        continue;
      }
      ++written;
      ASSERT_GE(text.size(), std::string(trailer).size());
      EXPECT_EQ(text.substr(text.size() - std::string(trailer).size()), trailer) << round;
      // Numbers in plain decimals only; the strings' own text may hold anything.
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        if (line.find("<text") == 0 || line.find("\\node") == 0) continue;
        EXPECT_FALSE(std::regex_search(line, kStray)) << line << " in round " << round;
      }
    }
  }
  EXPECT_GT(written, 100);
}

}  // namespace
}  // namespace vexo
