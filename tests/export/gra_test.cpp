// SPDX-License-Identifier: MIT
#include "export/gra.h"

#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"

namespace vexo {
namespace {

using testing::Drawing;
using testing::Lines;

std::string Gra(const Drawing& d, const std::string& codeset = "UTF-8") {
  return testing::Run(
      d, [](const ExportContext& c, std::ostream& o) { ExportGra(c, o); }, codeset);
}

// The object records between the header and the trailer.
std::string Body(const std::string& gra) {
  const std::string begin = "%,-1,graphics begin,\r\n";
  auto b = gra.find(begin);
  b = gra.find("\r\n", b + begin.size()) + 2;  // past the V record
  const auto e = gra.find("%,-1,graphics end,");
  return gra.substr(b, e - b);
}

TEST(ExportGra, EmptyDrawingHeaderAndTrailer) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  EXPECT_EQ(Gra(d),
            Lines({" Ngraph GRA file", "Creator: vexo", "I,3,0,4000,2675,",
                   "%,-1,width(1/10mm) 267,", "%,-1,height(1/10mm) 117,", "%,-1,graphics begin,",
                   "V,5,0,4000,2675,5175,1,", "%,-1,graphics end,", "E,0,"}));
}

TEST(ExportGra, TallDrawingTakesTheHeightForS) {
  Drawing d;
  d.Extents(10, 30.5f, -4, 200);
  const std::string gra = Gra(d);
  // W1 = 27.5, H1 = 211: S = 211.
  EXPECT_NE(gra.find("\r\nI,3,0,4000,5275,\r\n"), std::string::npos) << gra;
  EXPECT_NE(gra.find("\r\n%,-1,width(1/10mm) 68,\r\n"), std::string::npos) << gra;
  EXPECT_NE(gra.find("\r\nV,5,0,4000,687,9275,1,\r\n"), std::string::npos) << gra;
}

TEST(ExportGra, FixtureDrawing) {
  Drawing d;
  d.settings.InterpolAng = 2;
  d.Extents(0, 100, 0, 40);
  d.Line(1, {{10, 10}, {20, 10}, {20, 30}}, 1, 2);
  d.Box(0, 0, 40, 20, 0, 0, 2);
  d.Circle(50, 20, 10, 2);
  d.Arrow(0, 2, {{18, 25}, {20, 30}, {22, 25}}, 1);
  d.Line(3, {{0, 0}, {10, 0}, {20, 0}});
  d.Ellipse(50, 20, 20, 0.5f);
  d.Box(60, 30, 80, 10, 0, 3);
  const std::string expected = Lines({
      "A,4,2,40,0,0,",
      "O,1,0,",
      "M,2,325,325,",
      "T,2,575,325,",
      "T,2,575,825,",
      "A,4,0,20,0,0,",
      "O,1,0,",
      //
      "A,4,0,20,0,0,",
      "O,1,6,",
      "B,5,75,75,1075,575,1,",
      "A,4,0,20,0,0,",
      "O,1,0,",
      //
      "A,4,0,80,0,0,",
      "O,1,0,",
      "C,4,1325,575,250,0,",
      "A,4,0,20,0,0,",
      "O,1,0,",
      // The arrow head's Style slot holds its owner, never a line style.
      "A,4,0,40,0,0,",
      "O,1,0,",
      "M,2,525,700,",
      "T,2,575,825,",
      "T,2,625,700,",
      "A,4,0,20,0,0,",
      "O,1,0,",
      // m = 2 on the only parabola: 4m points at t = 1/4 .. 2.
      "A,4,0,20,0,0,",
      "O,1,0,",
      "M,2,75,75,",
      "T,2,137,75,",
      "T,2,200,75,",
      "T,2,262,75,",
      "T,2,325,75,",
      "T,2,387,75,",
      "T,2,450,75,",
      "T,2,512,75,",
      "T,2,575,75,",
      "A,4,0,20,0,0,",
      "O,1,0,",
      // Floors of points a hair off the axes: sin(3.14159) > 0, cos(3 x 3.14159
      // / 2) < 0.
      "A,4,0,20,0,0,",
      "O,1,0,",
      "M,2,1825,575,",
      "T,2,1325,325,",
      "T,2,825,574,",
      "T,2,1324,825,",
      "T,2,1825,575,",
      "A,4,0,20,0,0,",
      "O,1,0,",
      //
      "A,4,3,20,0,0,",
      "O,1,0,",
      "B,5,1575,825,2075,325,0,",
      "A,4,0,20,0,0,",
      "O,1,0,",
  });
  EXPECT_EQ(Body(Gra(d)), expected);
}

TEST(ExportGra, ArcPointsAndShortArc) {
  Drawing d;
  d.settings.InterpolAng = 4;
  d.Extents(0, 100, 0, 100);
  // A quarter arc around (50, 50), radius 20, from angle 0 to pi/2: two steps.
  d.Arc(50, 50, 20, 0, pi / 2);
  // A sweep below pi / 4 gives no steps: the move record only.
  d.Arc(50, 50, 20, 0, 0.5f);
  // The start angle above the end angle: the arc passes through angle 0.
  d.Arc(50, 50, 20, 3 * pi / 2, pi / 2 - 0.001f);
  const std::string body = Body(Gra(d));
  EXPECT_NE(body.find(Lines({"M,2,1825,1325,", "T,2,1678,971,", "T,2,1325,825,", "A,4,0,20,0,0,"})),
            std::string::npos)
      << body;
  EXPECT_NE(body.find(Lines({"O,1,0,", "M,2,1825,1325,", "A,4,0,20,0,0,"})), std::string::npos)
      << body;
  // From 3 pi/2 - 2 pi to pi/2 - 0.001: a sweep of pi - 0.001, floor(3.14059 /
  // (pi / 4)) = 3.
  const auto third = body.rfind("M,2,");
  ASSERT_NE(third, std::string::npos);
  int steps = 0;
  for (auto p = body.find("T,2,", third); p != std::string::npos; p = body.find("T,2,", p + 1))
    ++steps;
  EXPECT_EQ(steps, 3);
}

TEST(ExportGra, StringWorkedExamples) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  d.String(20, 30, u"ab");
  EXPECT_EQ(Body(Gra(d)), Lines({"M,2,575,1065,", "F,8,0,0,10,0,0,0,1000,0,", "S,-1,ab,"}));
}

TEST(ExportGra, StringMarkupTable) {
  struct Case {
    std::u16string typed;
    int size, style;
    std::string body;  // after the M record
  } cases[] = {
      {u"a^2@b", 10, 0,
       Lines({"F,8,0,0,10,0,0,0,1000,0,", "S,-1,a,", "F,8,0,0,7,0,0,0,700,0,", "N,2,0,-125,",
              "S,-1,2,", "F,8,0,0,10,0,0,0,1000,0,", "N,2,0,125,", "S,-1,b,"})},
      // Subscript at 12 points in bold, left open: closed after the last run.
      // -0.2 x 12 in single precision lies just below -2.4, so the way back
      // floors to -61 while the way down is 60.
      {u"H_2", 12, 1,
       Lines({"F,8,0,1,12,0,0,0,1200,0,", "S,-1,H,", "F,8,0,0,8,0,0,0,800,0,", "N,2,0,60,",
              "S,-1,2,", "F,8,0,1,12,0,0,0,1200,0,", "N,2,0,-61,"})},
      // A direct switch: back to normal, then the new script, no empty run.
      {u"x^2_3@", 10, 0,
       Lines({"F,8,0,0,10,0,0,0,1000,0,", "S,-1,x,", "F,8,0,0,7,0,0,0,700,0,", "N,2,0,-125,",
              "S,-1,2,", "F,8,0,0,10,0,0,0,1000,0,", "N,2,0,125,", "F,8,0,0,7,0,0,0,700,0,",
              "N,2,0,50,", "S,-1,3,", "F,8,0,0,10,0,0,0,1000,0,", "N,2,0,-50,", "S,-1,,"})},
      // Redundant markup, escapes, the doubled backslash, control characters.
      {u"@a^^b__", 10, 2,
       Lines({"F,8,0,2,10,0,0,0,1000,0,", "S,-1,a,", "F,8,0,0,7,0,0,0,700,0,", "N,2,0,-125,",
              "S,-1,b,", "F,8,0,2,10,0,0,0,1000,0,", "N,2,0,125,", "F,8,0,0,7,0,0,0,700,0,",
              "N,2,0,50,", "S,-1,,", "F,8,0,2,10,0,0,0,1000,0,", "N,2,0,-50,"})},
      {u"\\^\\\\\\@\\_\\q\t\u00e9\\", 10, 0,
       Lines({"F,8,0,0,10,0,0,0,1000,0,", "S,-1,^\\\\@_q  ,"})},
      // Single-byte to double-byte and back; the font of a wide run is style
      // + 2.
      {u"a\u3042\u3044b", 10, 1,
       Lines({"F,8,0,1,10,0,0,0,1000,0,", "S,-1,a,", "F,8,3,0,10,0,0,0,1000,0,",
              "K,-1,\x82\xa0\x82\xa2,", "F,8,0,1,10,0,0,0,1000,0,", "S,-1,b,"})},
      // A wide run inside a superscript uses face field 2 and the small size.
      {u"^\u3042@", 10, 0,
       Lines({"F,8,0,0,10,0,0,0,1000,0,", "S,-1,,", "F,8,0,0,7,0,0,0,700,0,", "N,2,0,-125,",
              "S,-1,,", "F,8,2,0,7,0,0,0,700,0,", "K,-1,\x82\xa0,", "F,8,0,0,7,0,0,0,700,0,",
              "S,-1,,", "F,8,0,0,10,0,0,0,1000,0,", "N,2,0,125,", "S,-1,,"})},
  };
  for (const auto& c : cases) {
    Drawing d;
    d.Extents(0, 100, 0, 40);
    d.String(20, 30, c.typed, c.size, c.style);
    const std::string body = Body(Gra(d));
    const auto eol = body.find("\r\n");
    EXPECT_EQ(body.substr(eol + 2), c.body) << "case " << (&c - cases);
  }
}

TEST(ExportGra, StringBaselineByFirstCharacter) {
  Drawing d;
  d.Extents(0, 100, 0, 40);
  // First character wide: WideHeight 0.77088 x 12 x 0.3515 / 0.25 = 13.0061...
  // below.
  d.String(20, 30, u"\u3042a", 12);
  // First character narrow, a wide one later: the cap height of the style.
  d.String(20, 30, u"a\u3042", 12, 1);
  const std::string body = Body(Gra(d));
  EXPECT_EQ(body.find("M,2,575,1150,\r\nF,8,2,0,12,0,0,0,1200,0,\r\nK,-1,"), 0u) << body;
  // 0.68611 x 12 x 1.406 = 11.576 below 30: (33 + 11.576) x 25 = 1114.4.
  EXPECT_NE(body.find("\r\nM,2,575,1114,\r\nF,8,0,1,12,"), std::string::npos) << body;
}

// Ngraph reads K text as Shift_JIS and takes a backslash as "next byte
// literally", whatever the locale the export was written in.
TEST(ExportGra, WideTextInShiftJisWithBackslashTrailBytesDoubled) {
  const std::string normal = "F,8,0,0,10,0,0,0,1000,0,";
  const std::string wide = "F,8,2,0,10,0,0,0,1000,0,";
  struct Case {
    const char* what;
    std::u16string typed;
    std::string body;  // after the M record
  } cases[] = {
      {"trail bytes 0x5C: \u8868 \u30bd \u5341 \u80fd", u"\u8868\u30bd\u5341\u80fd",
       Lines({wide, "K,-1,\x95\\\\\x83\\\\\x8f\\\\\x94\\\\,"})},
      {"fullwidth backslash (0x815F) and a plain kanji", u"\uff3c\u6f22",
       Lines({wide, "K,-1,\x81\x5f\x8a\xbf,"})},
      {"mixed runs with a narrow backslash between wide ones", u"\u8868a\\\\b\u80fd",
       Lines({wide, "K,-1,\x95\\\\,", normal, "S,-1,a\\\\b,", wide, "K,-1,\x94\\\\,"})},
      {"markup between wide characters", u"\u8868^\u30bd@\u5341",
       Lines({wide, "K,-1,\x95\\\\,", normal, "S,-1,,", "F,8,0,0,7,0,0,0,700,0,", "N,2,0,-125,",
              "S,-1,,", "F,8,2,0,7,0,0,0,700,0,", "K,-1,\x83\\\\,", "F,8,0,0,7,0,0,0,700,0,",
              "S,-1,,", normal, "N,2,0,125,", "S,-1,,", wide, "K,-1,\x8f\\\\,"})},
      {"outside code page 932: U+0100, a lone surrogate, an emoji pair",
       std::u16string(u"\u3042\u0100") + char16_t{0xD800} + u"a\U0001F600",
       Lines({wide, "K,-1,\x82\xa0??,", normal, "S,-1,a,", wide, "K,-1,?,"})},
  };
  for (const char* locale : {"UTF-8", "SHIFT_JIS", "ISO-8859-1"}) {
    for (const auto& c : cases) {
      Drawing d;
      d.Extents(0, 100, 0, 40);
      d.String(20, 30, c.typed);
      const std::string body = Body(Gra(d, locale));
      const auto eol = body.find("\r\n");
      EXPECT_EQ(body.substr(eol + 2), c.body) << c.what << " in a " << locale << " locale";
    }
  }
}

}  // namespace
}  // namespace vexo
