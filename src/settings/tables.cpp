// SPDX-License-Identifier: MIT
// The constant tables of the exporters and of the string renderer.
#include <cstddef>

#include "settings/settings.h"

namespace vexo {

namespace {

// Widths of the character codes 32..126 in 1/1000 em; every style of a family
// uses the same row.
constexpr float kTeXWidths[95] = {
    333, 278, 500, 833, 500, 833, 778, 250,  389, 389, 500, 778, 167, 778, 278, 500,  // 32-47
    500, 500, 500, 500, 500, 500, 500, 500,  500, 500, 278, 278, 778, 778, 778, 472,  // 48-63
    778, 750, 708, 722, 764, 681, 653, 785,  750, 386, 514, 778, 625, 917, 750, 778,  // 64-79
    681, 778, 736, 556, 722, 750, 750, 1028, 750, 750, 611, 278, 333, 278, 525, 360,  // 80-95
    333, 500, 556, 444, 556, 444, 292, 500,  556, 278, 306, 528, 278, 833, 556, 525,  // 96-111
    556, 528, 392, 394, 389, 556, 528, 722,  528, 528, 444, 500, 278, 500, 525,       // 112-126
};

constexpr float kNgraphWidths[95] = {
    256, 327, 415, 497, 497, 839, 782, 330, 327, 327, 497, 568, 244, 568, 256, 284,  // 32-47
    497, 500, 497, 497, 497, 497, 500, 497, 497, 497, 284, 273, 568, 568, 568, 440,  // 48-63
    927, 725, 668, 671, 725, 611, 554, 725, 728, 327, 384, 725, 611, 899, 725, 725,  // 64-79
    554, 725, 671, 554, 611, 725, 725, 941, 725, 725, 611, 327, 273, 327, 469, 497,  // 80-95
    256, 440, 500, 440, 497, 440, 327, 500, 497, 284, 284, 497, 273, 782, 497, 497,  // 96-111
    497, 500, 327, 384, 284, 497, 500, 725, 497, 497, 440, 486, 199, 483, 540,       // 112-126
};

void FillTables(Tables& t) {
  // Every declaration ends with one blank so that the text can follow at once.
  auto& tex = t.TeXSizeDecl;
  tex[0][0] = {"\\xpt\\rm ", "\\xpt\\bf ", "\\xpt\\it ", "\\xpt\\FonttenBI "};
  tex[0][1] = {"\\xiipt\\rm ", "\\xiipt\\bf ", "\\xiipt\\it ", "\\xiipt\\FonttwlBI "};
  tex[1][0] = {"\\normalsize\\rm ", "\\normalsize\\bf ", "\\normalsize\\it ",
               "\\normalsize\\FonttenBI "};
  tex[1][1] = {"\\large\\rm ", "\\large\\bf ", "\\large\\it ", "\\large\\FonttwlBI "};

  auto& jtex = t.JTeXFontDecl;
  jtex[0][0] = {"\\tendm ", "\\tendg "};
  jtex[0][1] = {"\\twelvedm ", "\\twelvedg "};
  jtex[1][0] = {"\\tenmin ", "\\tengt "};
  jtex[1][1] = {"\\twlmin ", "\\twlgt "};

  t.GraFillCode = {0, 2, 6, 1};

  t.PictexDashPattern = {"", "6pt, 3pt", "10pt, 3pt, 2pt, 3pt", "10pt, 3pt, 2pt, 3pt, 2pt, 3pt"};

  t.EepicDashCmd[0] = {"",
                       "\\dottedline{3}",
                       "\\dashline[0]{10}",
                       "\\dashline[0]{10}[2]",
                       "\\dashline[60]{10}",
                       "\\dashline[60]{10}[2]"};
  t.EepicDashCmd[1] = {"",
                       "\\DashLine",
                       "\\DashLine[0.1 0.03 0.03 0.03]",
                       "\\DashLine[0.1 0.03 0.03 0.03 0.03 0.03]",
                       "\\DashLine[0.1 0.03 0.03 0.03]",
                       "\\DashLine[0.1 0.03 0.03 0.03 0.03 0.03]"};
  t.ShadeDensity = {"", "[0.1]", "[0.4]", "[0.7]"};

  t.CurveDash = {"", "[1pt]{0,6,3,6}", "[1pt]{0,10,3,2,3,10}", "[1pt]{0,10,3,2,3,2,3,10}"};

  for (std::size_t style = 0; style < 4; ++style) {
    for (std::size_t c = 0; c < 95; ++c) {
      t.CharWidth[0][style][c] = kTeXWidths[c];
      t.CharWidth[1][style][c] = kNgraphWidths[c];
    }
  }
  t.WideCharWidth = {915, 1010};
  t.CapHeight[0] = {0.68333f, 0.68611f, 0.68333f, 0.68611f};
  t.CapHeight[1] = {0.569f, 0.711f, 0.569f, 0.569f};
  t.WideHeight = {0.77088f, 0.711f};
  t.ScriptShift[0] = {0.0f, 0.5f, -0.2f};
  t.ScriptShift[1] = {0.0f, 0.528f, -0.268f};
}

}  // namespace

const Tables& ConstantTables() {
  static const Tables tables = [] {
    Tables t;
    FillTables(t);
    return t;
  }();
  return tables;
}

const Tables& Settings::tables = ConstantTables();

}  // namespace vexo
