// SPDX-License-Identifier: MIT
#include "export/curves.h"

#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"

namespace vexo {
namespace {

using testing::Drawing;
using testing::Lines;
using testing::Section;

std::string Curves(const Drawing& d) {
  return testing::Run(d, [](const ExportContext& c, std::ostream& o) { ExportCurves(c, o); });
}

const std::string kHeader100x40 = Lines({
    "% Output of vexo in curves.sty format",
    "% \\hspace{25mm}",
    "% \\vspace{12.5mm}",
    "\\unitlength=.25mm",
    "\\def\\Thicklines{\\linethickness{1.4pt}}",
    "\\begin{picture}(100,50)(0,-5)",
    "\\thinlines",
    "\\typeout{\\space\\space\\space curves.sty-pics exported by 'vexo'.}",
    "\\font\\FonttenBI=cmbxti10\\relax",
    "\\font\\FonttwlBI=cmbxti10 scaled \\magstep1\\relax",
    "\\font\\fivrm=cmr5\\relax",
});
const std::string kTrailer = Lines({"%", "\\end{picture}"});

int CountLines(const std::string& text, const std::string& start) {
  int n = 0;
  for (auto p = text.find("\r\n" + start); p != std::string::npos;
       p = text.find("\r\n" + start, p + 1))
    ++n;
  return n;
}

TEST(ExportCurves, EmptyDrawing) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  EXPECT_EQ(Curves(d), kHeader100x40 + kTrailer);
}

TEST(ExportCurves, FixtureDrawing) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(1, {{0, 0}, {10, 0}, {10, 10}}, 1);
  d.Line(1, {{0, 0}, {10, 0}}, 0, 2);
  d.Arrow(1, 1, {{8, -2}, {10, 0}, {8, 2}});
  d.Line(3, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}});
  d.Circle(50, 20, 10);
  d.Arc(50, 20, 10, 0, pi / 2);
  d.Ellipse(50, 20, 40, 2);
  d.Ellipse(50, 20, 20, 0.5f);
  d.Box(0, 0, 20, 10, 2, 1);
  d.Box(0, 0, 60, 10, 0, 0, 1);
  d.String(20, 30, u"a", 12, 2);
  std::string approximation;
  for (int i = 0; i < 24; ++i) {
    auto x = [](int j) {
      std::string s = std::to_string(j * 25 / 10);
      if (j % 2) s += ".5";
      return s;
    };
    approximation += "%\\curve(" + x(i) + ",40, " + x(i + 1) + ",40)\r\n";
  }
  const std::string expected = kHeader100x40 +
                               Lines({
                                   "% object # 0  (line)",
                                   "\\thicklines",
                                   "\\curve(0,40, 10,40)",
                                   "\\curve(10,40, 10,30)",
                                   "\\thinlines",
                                   "% object # 1  (line)",
                                   "\\curvedashes[1pt]{0,10,3,2,3,10}",
                                   "\\curve(0,40, 10,40)",
                                   "\\curvedashes{}",
                                   "% object # 2  (arrow of # 1 at 1)",
                                   "\\curve(8,42, 10,40)",
                                   "\\curve(10,40, 8,38)",
                                   "% object # 3  (curve)",
                                   "\\curve(0,40, 10,40, 20,40, 30,40, 40,40, ",
                                   "50,40, 60,40)",
                                   "% piecewise linear approximation just in case",
                               }) +
                               approximation +
                               Lines({
                                   "% object # 4  (circle)",
                                   "\\put(50,20){\\bigcircle{20}}",
                                   "% object # 5  (arc)",
                                   "\\put(50,20){\\arc(10,0){90}}",
                                   "% object # 6  (ellipse)",
                                   "\\def\\yscale{ 2 }",
                                   "\\put(50,20){\\bigcircle{40}}",
                                   "\\def\\yscale{1}",
                                   "% object # 7  (ellipse)",
                                   "\\def\\yscale{ .5 }",
                                   "\\put(50,20){\\bigcircle{40}}",
                                   "\\def\\yscale{1}",
                                   "% object # 8  (rectangle)",
                                   "\\Thicklines",
                                   "\\curvedashes[1pt]{0,6,3,6}",
                                   "\\curve(0,40, 0,30)",
                                   "\\curve(0,40, 20,40)",
                                   "\\curve(20,30, 0,30)",
                                   "\\curve(20,30, 20,40)",
                                   "\\curvedashes{}",
                                   "\\thinlines",
                                   "% object # 9  (rectangle) with filling",
                                   "\\curve(0,40, 0,30)",
                                   "\\curve(0,40, 60,40)",
                                   "\\curve(60,30, 0,30)",
                                   "\\curve(60,30, 60,40)",
                                   "\\thinlines     % substitute for shade pattern",
                                   "\\curvesymbol{{\\fivrm .}}",
                                   "\\curve[-16](2,36, 58,36)",
                                   "\\curve[-16](2,32, 58,32)",
                                   "\\curvesymbol{}",
                                   "% object # 10  (string)",
                                   "\\put(20,0.4){{\\xiipt\\it a}}",
                               }) +
                               kTrailer;
  EXPECT_EQ(Curves(d), expected);
}

TEST(ExportCurves, ClosedCurveAndApproximationCounts) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(4, {{0, 0}, {10, 0}, {20, 10}, {10, 20}, {0, 20}, {-10, 10}, {0, 0}}, 0, 3);
  d.Line(3, {{0, 0}, {20, 0}, {40, 0}});
  const std::string text = Curves(d);
  const std::string closed = Section(text, "% object # 0");
  EXPECT_EQ(closed.find(Lines({"% object # 0  (curve)", "\\curvedashes[1pt]{0,10,3,2,3,2,3,10}",
                               "\\closecurve(0,40, 10,40, 20,30, 10,20, 0,20, ", "-10,30)",
                               "% piecewise linear approximation just in case"})),
            0u)
      << closed;
  EXPECT_EQ(closed.substr(closed.size() - 16), "\\curvedashes{}\r\n") << closed;
  // Three nodes 20 apart: m = 4, 17 points, 16 segments.
  const std::string open = Section(text, "% object # 1");
  EXPECT_EQ(CountLines(open, "%\\curve("), 16) << open;
  EXPECT_NE(open.find("\r\n%\\curve(0,40, 2.5,40)\r\n"), std::string::npos) << open;
  EXPECT_NE(open.find("\r\n%\\curve(37.5,40, 40,40)\r\n"), std::string::npos) << open;
}

TEST(ExportCurves, FiveNodeCurveEndsOnTheFirstLine) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(3, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
  EXPECT_NE(Curves(d).find("\r\n\\curve(0,40, 10,40, 20,40, 30,40, 40,40)\r\n% piecewise"),
            std::string::npos);
}

TEST(ExportCurves, ArcRelativeStartPoint) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  // From 5.5 to 0.5 radians: through angle 0, 73.521 degrees.
  const int arc = d.Begin(6, 4, 2, -1, 0, 0, 0);
  d.Nodes(arc, {{57.25f, 27.5f}, {50, 20}, {58.75f, 15.25f}, {10, 5.5f}, {0, 0.5f}});
  EXPECT_NE(Curves(d).find("\r\n\\put(50,20){\\arc(7.25,-7.5){73.521}}\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vexo
