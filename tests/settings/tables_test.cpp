// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace vexo {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  const Tables& t = ConstantTables();
};

TEST_F(TablesTest, FontDeclarations) {
  EXPECT_EQ(t.TeXSizeDecl[0][0][0], "\\xpt\\rm ");
  EXPECT_EQ(t.TeXSizeDecl[0][1][3], "\\xiipt\\FonttwlBI ");
  EXPECT_EQ(t.TeXSizeDecl[1][0][3], "\\normalsize\\FonttenBI ");
  EXPECT_EQ(t.TeXSizeDecl[1][1][2], "\\large\\it ");
  EXPECT_EQ(t.JTeXFontDecl[0][0][1], "\\tendg ");
  EXPECT_EQ(t.JTeXFontDecl[0][1][0], "\\twelvedm ");
  EXPECT_EQ(t.JTeXFontDecl[1][0][0], "\\tenmin ");
  EXPECT_EQ(t.JTeXFontDecl[1][1][1], "\\twlgt ");
  // Every declaration ends in exactly one blank.
  for (const auto& set : t.TeXSizeDecl)
    for (const auto& size : set)
      for (const auto& d : size) {
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d.back(), ' ') << d;
        EXPECT_NE(d[d.size() - 2], ' ') << d;
      }
  for (const auto& type : t.JTeXFontDecl)
    for (const auto& size : type)
      for (const auto& d : size) EXPECT_EQ(d.back(), ' ') << d;
}

TEST_F(TablesTest, ExporterTables) {
  EXPECT_EQ(t.GraFillCode, (std::array<int, 4>{0, 2, 6, 1}));
  EXPECT_EQ(t.PictexDashPattern[1], "6pt, 3pt");
  EXPECT_EQ(t.PictexDashPattern[3], "10pt, 3pt, 2pt, 3pt, 2pt, 3pt");
  EXPECT_EQ(t.EepicDashCmd[0][1], "\\dottedline{3}");
  EXPECT_EQ(t.EepicDashCmd[0][3], "\\dashline[0]{10}[2]");
  EXPECT_EQ(t.EepicDashCmd[0][4], "\\dashline[60]{10}");
  EXPECT_EQ(t.EepicDashCmd[1][1], "\\DashLine");
  EXPECT_EQ(t.EepicDashCmd[1][2], "\\DashLine[0.1 0.03 0.03 0.03]");
  EXPECT_EQ(t.EepicDashCmd[1][5], "\\DashLine[0.1 0.03 0.03 0.03 0.03 0.03]");
  EXPECT_EQ(t.ShadeDensity[1], "[0.1]");
  EXPECT_EQ(t.ShadeDensity[3], "[0.7]");
  EXPECT_EQ(t.CurveDash[1], "[1pt]{0,6,3,6}");
  EXPECT_EQ(t.CurveDash[2], "[1pt]{0,10,3,2,3,10}");
  EXPECT_EQ(t.CurveDash[3], "[1pt]{0,10,3,2,3,2,3,10}");
}

TEST_F(TablesTest, TextMetrics) {
  EXPECT_EQ(t.WideCharWidth[0], 915.0f);
  EXPECT_EQ(t.WideCharWidth[1], 1010.0f);
  EXPECT_EQ(t.CapHeight[0][1], 0.68611f);
  EXPECT_EQ(t.CapHeight[0][2], 0.68333f);
  EXPECT_EQ(t.CapHeight[1][1], 0.711f);
  EXPECT_EQ(t.CapHeight[1][3], 0.569f);
  EXPECT_EQ(t.WideHeight[0], 0.77088f);
  EXPECT_EQ(t.WideHeight[1], 0.711f);
  EXPECT_EQ(t.ScriptShift[0][1], 0.5f);
  EXPECT_EQ(t.ScriptShift[0][2], -0.2f);
  EXPECT_EQ(t.ScriptShift[1][1], 0.528f);
  EXPECT_EQ(t.ScriptShift[1][2], -0.268f);
}

// The width rows as published, codes 32 to 126, for the TeX and Ngraph families.
const char* const kWidthText[2] = {
    "333 278 500 833 500 833 778 250 389 389 500 778 167 778 278 500 "
    "500 500 500 500 500 500 500 500 500 500 278 278 778 778 778 472 "
    "778 750 708 722 764 681 653 785 750 386 514 778 625 917 750 778 "
    "681 778 736 556 722 750 750 1028 750 750 611 278 333 278 525 360 "
    "333 500 556 444 556 444 292 500 556 278 306 528 278 833 556 525 "
    "556 528 392 394 389 556 528 722 528 528 444 500 278 500 525",
    "256 327 415 497 497 839 782 330 327 327 497 568 244 568 256 284 "
    "497 500 497 497 497 497 500 497 497 497 284 273 568 568 568 440 "
    "927 725 668 671 725 611 554 725 728 327 384 725 611 899 725 725 "
    "554 725 671 554 611 725 725 941 725 725 611 327 273 327 469 497 "
    "256 440 500 440 497 440 327 500 497 284 284 497 273 782 497 497 "
    "497 500 327 384 284 497 500 725 497 497 440 486 199 483 540",
};

TEST_F(TablesTest, CharWidthRowsOfEveryStyle) {
  for (int fam = 0; fam < 2; ++fam) {
    std::istringstream in(kWidthText[fam]);
    std::vector<float> row;
    for (float w; in >> w;) row.push_back(w);
    ASSERT_EQ(row.size(), 95u);
    for (int style = 0; style < 4; ++style)
      for (int c = 0; c < 95; ++c)
        EXPECT_EQ(t.CharWidth[fam][style][c], row[c])
            << "family " << fam << " style " << style << " code " << c + 32;
  }
  EXPECT_EQ(t.CharWidth[0][2]['W' - 32], 1028.0f);
  EXPECT_EQ(t.CharWidth[1][1]['|' - 32], 199.0f);
}

// A settings object that was never read (as in every test) sees the filled tables.
TEST(SettingsTables, FilledWithoutReading) {
  const Settings s;
  EXPECT_EQ(s.tables.CurveDash[1], "[1pt]{0,6,3,6}");
  EXPECT_EQ(s.tables.CharWidth[1][3][0], 256.0f);
}

}  // namespace
}  // namespace vexo
