// SPDX-License-Identifier: MIT
#include "export/eepic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_fixture.h"

namespace vexo {
namespace {

using testing::Drawing;
using testing::Lines;
using testing::Section;

std::string Eepic(const Drawing& d, bool emulated) {
  return testing::Run(
      d, [emulated](const ExportContext& c, std::ostream& o) { ExportEepic(c, emulated, o); });
}

std::string Header100x40(bool emulated) {
  return Lines({
      "% Output of vexo in eepic format",
      "% \\hspace{25mm}",
      "% \\vspace{12.5mm}",
      "\\unitlength=.25mm",
      "\\begin{picture}(100,50)(0,-5)",
      "\\thinlines",
      std::string("\\typeout{\\space\\space\\space eepic-ture exported by 'vexo'.") +
          (emulated ? " (emulated)}" : "}"),
      "\\font\\FonttenBI=cmbxti10\\relax",
      "\\font\\FonttwlBI=cmbxti10 scaled \\magstep1\\relax",
  });
}
const std::string kTrailer = Lines({"%", "\\end{picture}"});

TEST(ExportEepic, EmptyDrawingBothModes) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  EXPECT_EQ(Eepic(d, false), Header100x40(false) + kTrailer);
  EXPECT_EQ(Eepic(d, true), Header100x40(true) + kTrailer);
}

TEST(ExportEepic, FixtureDrawingPlainEepic) {
  Drawing d;
  d.settings.Eepicsup = false;
  d.settings.SyncDerived();
  d.Extents(0, 100, 0, 40);
  d.Line(2, {{0, 40}, {50, 40}, {50, -10}, {60, -10}, {60, 40}}, 0, 2);
  d.Line(1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 1, 0);
  d.Line(1, {{10, 10}, {20, 10}}, 2, 1);
  d.Arrow(2, 1, {{18, 8}, {20, 10}, {18, 12}}, 2);
  d.Line(3, {{0, 0}, {10, 0}, {20, 0}}, 0, 2);
  d.Circle(50, 20, 10);
  d.Arc(50, 20, 10, 0, pi / 2);
  d.Ellipse(50, 20, 20, 0.5f);
  d.Box(0, 0, 30, 40, 0, 0, 2);
  d.Box(60, 10, 70, 12, 0, 1, 1);
  d.Box(60, 30, 80, 10, 0, 3);
  d.String(20, 30, u"a-b");
  d.String(0, 0, u"\u3042", 12, 1);
  std::vector<std::string> hatch;
  for (int i = 1; i <= 12; ++i) {
    const std::string y = std::to_string(40 - 3 * i);
    hatch.push_back("%\\dottedline{3}(2," + y + ")(28," + y + ")");
  }
  std::string hatchText;
  for (const auto& h : hatch) hatchText += h + "\r\n";
  const std::string expected = Header100x40(false) +
                               Lines({
                                   "% object # 0  (line)",
                                   "\\dashline[60]{10}(0,0)(50,0)(50,50)",
                                   "\\dashline[0]{10}(50,50)(60,50)",
                                   "\\dashline[60]{10}(60,50)(60,0)",
                                   "% object # 1  (line)",
                                   "\\thicklines",
                                   "\\path (0,40)(1,40)(2,40)(3,40)(4,40)",
                                   "(5,40)",
                                   "\\thinlines",
                                   "% object # 2  (line)",
                                   "\\Thicklines",
                                   "\\dottedline{3}(10,30)(20,30)",
                                   "\\thinlines",
                                   "% object # 3  (arrow of # 2 at 1)",
                                   "\\Thicklines",
                                   "\\shadingwithoutoutline",
                                   "\\blacken",
                                   "\\path (18,32)(20,30)(18,28)",
                                   "(18.667,30)(18,32)",
                                   "\\outlinedshading",
                                   "\\thinlines",
                                   "% object # 4  (curve)",
                                   "\\dashline[0]{10}(0,40)(2.5,40)(5,40)(7.5,40)(10,40)",
                                   "(12.5,40)(15,40)(17.5,40)(20,40)",
                                   "% object # 5  (circle)",
                                   "\\put(50,20){\\circle{20}}",
                                   "% object # 6  (arc)",
                                   "\\put(50,20){\\arc{20}{4.712}{6.283}}",
                                   "% object # 7  (ellipse)",
                                   "\\put(50,20){\\ellipse{40}{20}}",
                                   "% object # 8  (rectangle) with filling",
                                   "% \\shadingwithoutoutline",
                                   "\\shade\\path (0,40)(0,0)",
                                   "(30,0)(30,40)(0,40)",
                                   "% \\outlinedshading",
                                   "%\\thinlines     % substitute for shade pattern",
                               }) +
                               hatchText +
                               Lines({
                                   "% object # 9  (rectangle) with filling",
                                   "% \\shadingwithoutoutline",
                                   "\\shade\\dottedline{3}(60,30)(60,28)",
                                   "(70,28)(70,30)(60,30)",
                                   "% \\outlinedshading",
                                   "%\\thinlines     % substitute for shade pattern",
                                   "%\\dottedline{4}(62,29)(68,29)",
                                   "% object # 10  (rectangle)",
                                   "\\dashline[60]{10}[2](60,10)(60,30)",
                                   "(80,30)(80,10)(60,10)",
                                   "% object # 11  (string)",
                                   "\\put(20,2){{\\xpt\\rm a$-$b}}",
                                   "% object # 12  (string)",
                                   "\\put(0,28.004){{\\xiipt\\bf \\twelvedg \xe3\x81\x82}}",
                               }) +
                               kTrailer;
  EXPECT_EQ(Eepic(d, false), expected);
}

TEST(ExportEepic, EepicsupCommands) {
  Drawing d;  // Eepicsup is on by default
  d.Extents(0, 100, 0, 40);
  d.Line(2, {{0, 40}, {50, 40}, {50, -10}, {60, -10}, {60, 40}}, 0, 2);
  d.Box(0, 0, 30, 40, 0, 0, 2);
  d.Line(1, {{10, 10}, {20, 10}}, 0, 3);
  const std::string text = Eepic(d, false);
  EXPECT_EQ(Section(text, "% object # 0"),
            Lines({"% object # 0  (line)", "\\DashLine[0.1 0.03 0.03 0.03](0,0)(50,0)(50,50)",
                   "\\DashLine[0.1 0.03 0.03 0.03](50,50)(60,50)",
                   "\\DashLine[0.1 0.03 0.03 0.03](60,50)(60,0)"}));
  EXPECT_NE(text.find("\r\n\\shade[0.4]\\path (0,40)(0,0)\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n\\DashLine[0.1 0.03 0.03 0.03 0.03 0.03](10,30)(20,30)\r\n"),
            std::string::npos)
      << text;
}

TEST(ExportEepic, ArrowHeadsBlackenedOnlyWithEepicarrow) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(1, {{10, 10}, {20, 10}});
  d.Arrow(0, 1, {{18, 8}, {20, 10}, {18, 12}});
  EXPECT_NE(Eepic(d, false).find("\r\n\\blacken\r\n"), std::string::npos);
  d.settings.Eepicarrow = false;
  EXPECT_EQ(Section(Eepic(d, false), "% object # 1"),
            Lines({"% object # 1  (arrow of # 0 at 1)", "\\path (18,32)(20,30)(18,28)"}));
}

TEST(ExportEepic, DashRunsBreakAfterFiveSegments) {
  Drawing d;
  d.settings.Eepicsup = false;
  d.settings.SyncDerived();
  d.Extents(0, 100, 0, 40);
  // Seven short segments then one long: a break after the fifth point pair,
  // then the long run starts without an empty line.
  d.Line(1, {{0, 40}, {1, 40}, {2, 40}, {3, 40}, {4, 40}, {5, 40}, {6, 40}, {7, 40}, {57, 40}}, 0,
         3);
  // Five short segments then a long one: the break after the fifth resets the
  // count, so the new command follows that break directly.
  d.Line(1, {{0, 40}, {1, 40}, {2, 40}, {3, 40}, {4, 40}, {5, 40}, {55, 40}}, 0, 3);
  const std::string text = Eepic(d, false);
  EXPECT_EQ(Section(text, "% object # 0"),
            Lines({"% object # 0  (line)", "\\dashline[0]{10}[2](0,0)(1,0)(2,0)(3,0)(4,0)(5,0)",
                   "(6,0)(7,0)", "\\dashline[60]{10}[2](7,0)(57,0)"}));
  EXPECT_EQ(Section(text, "% object # 1"),
            Lines({"% object # 1  (line)", "\\dashline[0]{10}[2](0,0)(1,0)(2,0)(3,0)(4,0)(5,0)",
                   "\\dashline[60]{10}[2](5,0)(55,0)"}));
}

TEST(ExportEepic, CurvePointsPerParabola) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(3, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
  EXPECT_EQ(Section(Eepic(d, false), "\\path "),
            Lines({"\\path (0,40)(2.5,40)(5,40)(7.5,40)", "(10,40)(12.5,40)(15,40)(17.5,40)",
                   "(20,40)(22.5,40)(25,40)(27.5,40)(30,40)", "(32.5,40)(35,40)(37.5,40)(40,40)"}));
}

TEST(ExportEepic, EmulatedMode) {
  Drawing d;  // Eepicsup on: emulated mode ignores it
  d.settings.InterpolAng = 4;
  d.Extents(0, 100, 0, 40);
  d.Arc(50, 20, 10, 0, pi / 2);
  d.Arc(50, 20, 10, 0, 0.5f);
  d.Ellipse(50, 20, 20, 0.5f);
  d.Line(1, {{10, 10}, {20, 10}}, 0, 2);
  d.Arrow(3, 1, {{18, 8}, {20, 10}, {18, 12}});
  d.Box(60, 10, 70, 12, 0, 0, 1);
  d.Circle(50, 20, 15);
  const std::string text = Eepic(d, true);
  EXPECT_EQ(Section(text, "% object # 0"),
            Lines({"% object # 0  (arc)", "%\\put(50,20){\\arc{20}{4.712}{6.283}}",
                   "\\path(60,20)(57.071,27.071)(50,30)"}));
  // Too short to divide: the chord from the start edge to the end edge.
  EXPECT_EQ(Section(text, "% object # 1"),
            Lines({"% object # 1  (arc)", "%\\put(50,20){\\arc{20}{5.783}{6.283}}",
                   "\\path(60,20)(58.776,24.794)"}));
  d.settings.InterpolAng = 2;
  const std::string two = Eepic(d, true);
  EXPECT_EQ(Section(two, "% object # 2"),
            Lines({"% object # 2  (ellipse)", "%\\put(50,20){\\ellipse{40}{20}}",
                   "\\path(70,20)(50,30)(30,20)(50,10)(70,20)"}));
  // A wide \\circle would come out as eepicemu's rounded square: a polyline
  // as the arcs', whole, closed, four points a line.
  EXPECT_EQ(Section(two, "% object # 6"),
            Lines({"% object # 6  (circle)", "%\\put(50,20){\\circle{30}}",
                   "\\path(65,20)(50,35)(35,20)(50,5)", "(65,20)"}));
  // The dash commands of plain eepic, never eepicsup's; the arrow not
  // blackened.
  EXPECT_NE(text.find("\r\n\\dashline[0]{10}(10,30)(20,30)\r\n"), std::string::npos) << text;
  EXPECT_EQ(Section(text, "% object # 4"),
            Lines({"% object # 4  (arrow of # 3 at 1)", "\\path (18,32)(20,30)(18,28)"}));
  EXPECT_EQ(
      Section(text, "% object # 5"),
      Lines({"% object # 5  (rectangle) with filling", "% \\shadingwithoutoutline",
             "\\shade\\path (60,30)(60,28)", "(70,28)(70,30)(60,30)", "% \\outlinedshading",
             "\\thinlines     % substitute for shade pattern", "\\dottedline{4}(62,29)(68,29)"}));
  EXPECT_TRUE(d.settings.Eepicsup);
}

TEST(ExportEepic, EmulatedArcLineBreaks) {
  Drawing d;
  d.settings.InterpolAng = 4;
  d.Extents(0, 100, 0, 100);
  // floor(6.28118 / 0.7853975) = 7 steps: 8 points, a break after the 4th only.
  d.Arc(50, 50, 10, 0.001f, 2 * pi - 0.001f);
  const std::string text = Section(Eepic(d, true), "\\path");
  const auto first = text.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  const std::string line1 = text.substr(0, first);
  const std::string line2 = text.substr(first + 2);
  auto count = [](const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '(';
    return n;
  };
  EXPECT_EQ(count(line1), 4) << text;
  EXPECT_EQ(count(line2), 4) << text;
  EXPECT_EQ(line2.find("\r\n"), line2.size() - 2) << text;
}

TEST(ExportEepic, StringBaselineAndJapaneseDeclaration) {
  Drawing d;
  d.settings.Xpt = false;
  d.settings.SyncDerived();
  d.Extents(0, 100, 0, 40);
  d.String(0, 0, u"\u3042", 12, 1);
  d.String(10, 20, u"x^2", 10, 1);
  const std::string text = Eepic(d, false);
  // No Japanese declaration without Xpt.
  EXPECT_NE(text.find("\r\n\\put(0,28.004){{\\large\\bf \xe3\x81\x82}}\r\n"), std::string::npos)
      << text;
  // Bold cap height 0.711: 40 - 20 - 9.99666.
  EXPECT_NE(text.find("\r\n\\put(10,10.003){{\\normalsize\\bf "
                      "x$^{\\mbox{\\scriptsize 2}}$}}\r\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace vexo
