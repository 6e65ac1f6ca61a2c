// SPDX-License-Identifier: MIT
#include "export/pictex.h"

#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"

namespace vexo {
namespace {

using testing::Drawing;
using testing::Lines;

std::string Pictex(const Drawing& d) {
  return testing::Run(d, [](const ExportContext& c, std::ostream& o) { ExportPictex(c, o); });
}

const std::string kHeader100x40 = Lines({
    "% Output of vexo in PiCTeX format",
    "% \\hspace{25mm}",
    "% \\vspace{12mm}",
    "\\mbox{\\beginpicture",
    "\\setcoordinatesystem units <.25mm,.25mm>",
    "\\unitlength=.25mm",
    "\\linethickness = .5pt",
    "\\setplotsymbol({\\fiverm .})",
    "\\setplotarea x from 0 to 100, y from 0 to 50",
    "\\typeout{\\space\\space\\space Picture exported by 'vexo'.}%",
    "\\font\\FonttenBI=cmbxti10\\relax",
    "\\font\\FonttwlBI=cmbxti10 scaled \\magstep1\\relax",
});
// The box TeX makes is the plot area, whatever ink reaches past it.
const std::string kPlotArea100x40 = Lines({
    "\\csname !xleft\\endcsname=0\\unitlength \\csname !xright\\endcsname=100\\unitlength",
    "\\csname !ybot\\endcsname=0pt \\csname !ytop\\endcsname=50\\unitlength",
});
const std::string kTrailer = kPlotArea100x40 + Lines({"%", "\\endpicture}"});

TEST(ExportPictex, EmptyDrawing) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  EXPECT_EQ(Pictex(d), kHeader100x40 + kTrailer);
}

TEST(ExportPictex, FractionalFrame) {
  Drawing d;
  d.Extents(-10.25f, 90.5f, 3, 45.5f);
  const std::string text = Pictex(d);
  // W = 100.75, H + 10 = 52.5.
  EXPECT_NE(text.find("% \\hspace{25mm}\r\n% \\vspace{13mm}\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n\\setplotarea x from -10.25 to 90.5, y from 0 to 52.5\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n\\csname !xleft\\endcsname=-10.25\\unitlength \\csname "
                      "!xright\\endcsname=90.5\\unitlength\r\n\\csname !ybot\\endcsname=0pt "
                      "\\csname !ytop\\endcsname=52.5\\unitlength\r\n%\r\n"),
            std::string::npos)
      << text;
}

TEST(ExportPictex, FixtureDrawing) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(1, {{10, 10}, {20, 10}, {25, 30}}, 1, 2);
  d.Line(3, {{0, 0}, {10, 0}, {20, 0}}, 0, 1);
  d.Arrow(1, 0, {{5, -3}, {0, 0}, {5, 3}}, 2);
  d.Circle(50, 20, 10);
  const int arc = d.Begin(6, 4, 2, -1, 0, 0, 0);
  d.Nodes(arc, {{60, 20}, {50, 20}, {50, 10}, {10, 5.5f}, {0, 0.5f}});
  d.Ellipse(50, 20, 20, 0.5f);
  d.Ellipse(50, 20, 20, 2);
  d.Box(0, 0, 40, 20, 1, 0, 2);
  d.Box(60, 30, 80, 10, 0, 3);
  d.String(20, 30, u"x^2@ 50%", 10, 3);
  d.String(0.5f, -0.25f, u"\u3042", 12, 1);
  const std::string expected =
      kHeader100x40 +
      Lines({
          "% object # 0  (line)",
          "\\linethickness = 1 pt",
          "\\setplotsymbol({\\makebox(0,0)[l]{\\tencirc\\symbol{'160}}})",
          "\\setdashpattern < 10pt, 3pt, 2pt, 3pt >",
          "\\setlinear",
          "\\putrule from 10 30 to 20 30",
          "\\plot 20 30 25 10 /",
          "\\linethickness = .5pt",
          "\\setplotsymbol({\\fiverm .})",
          "\\setsolid",
          "% object # 1  (curve)",
          "\\setdashpattern < 6pt, 3pt >",
          "\\setquadratic",
          "\\plot 0 40 3.333 40 6.667 40 10 40 13.333 40 ",
          "16.667 40 20 40  /",
          "\\setsolid",
          "% object # 2  (arrow of # 1 at 0)",
          "\\linethickness = 2 pt",
          "\\setplotsymbol({\\makebox(0,0)[l]{\\tencirc\\symbol{'161}}})",
          "\\setlinear",
          "\\plot 5 43 0 40 /",
          "\\plot 0 40 5 37 /",
          "\\linethickness = .5pt",
          "\\setplotsymbol({\\fiverm .})",
          "% object # 3  (circle)",
          "\\circulararc 360 degrees from 60 20 center at 50 20",
          "% object # 4  (arc)",
          "\\circulararc 73.521 degrees from 60 20 center at 50 20",
          "% object # 5  (ellipse)",
          "\\ellipticalarc axes ratio 2:1 360 degrees from 70 20",
          "center at 50 20",
          "% object # 6  (ellipse)",
          "\\ellipticalarc axes ratio 1:2 360 degrees from 50 40",
          "center at 50 20",
          "% object # 7  (rectangle) with filling",
          "\\linethickness = 1 pt",
          "\\setshadegrid span <1.414pt>",
          "\\shaderectangleson",
          "\\putrectangle corners at 0 40 and 40 20",
          "\\shaderectanglesoff",
          "\\linethickness = .5pt",
          "\\setplotsymbol({\\fiverm .})",
          "% object # 8  (rectangle)",
          "\\setdashpattern < 10pt, 3pt, 2pt, 3pt, 2pt, 3pt >",
          "\\putrectangle corners at 60 10 and 80 30",
          "\\setsolid",
          "% object # 9  (string)",
          "\\put{{\\xpt\\FonttenBI x$^{\\mbox{\\viipt 2}}$ 50\\%}}[lt] at 20 "
          "10",
          "% object # 10  (string)",
          "\\put{{\\xiipt\\bf \\twelvedg \xe3\x81\x82}}[lt] at 0.5 40.25",
      }) +
      kTrailer;
  EXPECT_EQ(Pictex(d), expected);
}

TEST(ExportPictex, ShadeSpansByFill) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Box(0, 0, 10, 10, 0, 0, 1);
  d.Box(0, 0, 10, 10, 0, 0, 3);
  const std::string text = Pictex(d);
  EXPECT_NE(text.find("\\setshadegrid span <2pt>"), std::string::npos);
  EXPECT_NE(text.find("\\setshadegrid span <1pt>"), std::string::npos);
}

TEST(ExportPictex, CurveLineBreaksPerParabola) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.Line(3, {{0, 0}, {30, 0}, {60, 0}, {90, 0}});
  const std::string body = testing::Section(Pictex(d), "\\plot ");
  // m = 5 on both: 5 points, then 11 with breaks after the 5th and 10th.
  EXPECT_EQ(body, Lines({"\\plot 0 40 6 40 12 40 18 40 24 40 ", "30 40 36 40 42 40 48 40 54 40 ",
                         "60 40 66 40 72 40 78 40 84 40 ", "90 40  /"}) +
                      kPlotArea100x40);
}

TEST(ExportPictex, StringDeclarations) {
  struct Case {
    bool xpt, ntt;
    int size, style;
    std::u16string text;
    std::string put;
  } cases[] = {
      {true, true, 10, 0, u"a", "\\put{{\\xpt\\rm a}}"},
      {true, true, 12, 3, u"a", "\\put{{\\xiipt\\FonttwlBI a}}"},
      {false, true, 10, 1, u"a", "\\put{{\\normalsize\\bf a}}"},
      {false, true, 12, 2, u"a", "\\put{{\\large\\it a}}"},
      // The Japanese declaration whenever a wide character is there.
      {true, true, 10, 0, u"\u3042", "\\put{{\\xpt\\rm \\tendm \xe3\x81\x82}}"},
      {true, false, 10, 3, u"\u3042", "\\put{{\\xpt\\FonttenBI \\tengt \xe3\x81\x82}}"},
      {false, false, 12, 2, u"\u3042", "\\put{{\\large\\it \\twlmin \xe3\x81\x82}}"},
      {false, true, 12, 1, u"\u3042", "\\put{{\\large\\bf \\twelvedg \xe3\x81\x82}}"},
      {true, true, 10, 0, u"x^2", "\\put{{\\xpt\\rm x$^{\\mbox{\\viipt 2}}$}}"},
  };
  for (const auto& c : cases) {
    Drawing d;
    d.settings.Xpt = c.xpt;
    d.settings.NTTJTeX = c.ntt;
    d.settings.SyncDerived();
    d.Extents(0, 100, 0, 40);
    d.String(0, 0, c.text, c.size, c.style);
    EXPECT_EQ(testing::Section(Pictex(d), "\\put{{"),
              Lines({c.put + "[lt] at 0 40"}) + kPlotArea100x40)
        << "case " << (&c - cases);
  }
}

}  // namespace
}  // namespace vexo
