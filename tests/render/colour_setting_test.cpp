// SPDX-License-Identifier: MIT
#include "render/colour_setting.h"

#include <gtest/gtest.h>

#include <vector>

#include "settings/settings.h"

namespace vexo {
namespace {

TEST(ColourSetting, SplitAndBarsRoundTrip) {
  struct Case {
    Rgb c;
    int r, g, b;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {RgbOf(0, 192, 192), 0, 192, 192},
      {RgbOf(255, 1, 254), 255, 1, 254},
      {0xFFFFFF, 255, 255, 255},
  };
  for (const Case& c : cases) {
    const RgbParts p = SplitRgb(c.c);
    EXPECT_EQ(p.red, c.r) << c.c;
    EXPECT_EQ(p.green, c.g) << c.c;
    EXPECT_EQ(p.blue, c.b) << c.c;
    const ColourBars bars = ColourBars::Showing(c.c, c.c);
    EXPECT_EQ(bars.position[0], 255 - c.r) << c.c;
    EXPECT_EQ(bars.position[5], 255 - c.b) << c.c;
    EXPECT_EQ(bars.Back(), c.c);
    EXPECT_EQ(bars.Fore(), c.c);
  }
  // The top of a bar is full intensity; a bar holds its ends.
  EXPECT_EQ(ComponentOfBar(0), 255);
  EXPECT_EQ(ComponentOfBar(255), 0);
  EXPECT_EQ(ComponentOfBar(300), 0);
  EXPECT_EQ(BarOfComponent(-5), 255);
}

TEST(ColourSetting, GridPenIsWhiteXorBothColours) {
  EXPECT_EQ(GridPenFor(RgbOf(0, 192, 192), 0), RgbOf(255, 63, 63));
  EXPECT_EQ(GridPenFor(0, 0), 0xFFFFFF);
  EXPECT_EQ(GridPenFor(0xFFFFFF, 0), 0);
}

class FakeArea : public ColourTarget {
 public:
  Rgb back = RgbOf(0, 192, 192), fore = 0, pen = -1;
  int redraws = 0;
  std::vector<const char*> calls;
  Rgb AreaBackColor() const override { return back; }
  Rgb AreaForeColor() const override { return fore; }
  void SetAreaBackColor(Rgb c) override {
    back = c;
    calls.push_back("back");
  }
  void SetAreaForeColor(Rgb c) override {
    fore = c;
    calls.push_back("fore");
  }
  void SetGridPen(Rgb c) override { pen = c; }
  void RedrawArea() override { ++redraws; }
};

TEST(ColourSetting, EnergizeWithUnchangedColoursKeepsColorGivenButRedraws) {
  for (const bool given : {false, true}) {
    FakeArea area;
    Settings s;
    s.ColorGiven = given;
    const ColourBars bars = ColourBars::Showing(area.back, area.fore);
    const Rgb pen = Energize(bars, s, area);
    EXPECT_EQ(s.ColorGiven, given);
    EXPECT_TRUE(area.calls.empty());
    EXPECT_EQ(area.redraws, 1);
    EXPECT_EQ(pen, GridPenFor(area.back, area.fore));
    EXPECT_EQ(area.pen, pen);
    EXPECT_EQ(s.MainBackColor, area.back);
    EXPECT_EQ(s.MainForeColor, area.fore);
  }
}

TEST(ColourSetting, EnergizeGivesOnlyTheChangedColourToTheArea) {
  struct Case {
    const char* name;
    Rgb back, fore;
    std::vector<const char*> calls;
  };
  const Case cases[] = {
      {"background", RgbOf(10, 20, 30), 0, {"back"}},
      {"drawing colour", RgbOf(0, 192, 192), RgbOf(255, 0, 0), {"fore"}},
      {"black on black", 0, 0, {"back"}},
  };
  for (const Case& c : cases) {
    FakeArea area;
    Settings s;
    Energize(ColourBars::Showing(c.back, c.fore), s, area);
    EXPECT_EQ(area.calls, c.calls) << c.name;
    EXPECT_TRUE(s.ColorGiven) << c.name;
    EXPECT_EQ(area.back, c.back) << c.name;
    EXPECT_EQ(area.fore, c.fore) << c.name;
    EXPECT_EQ(area.pen, GridPenFor(c.back, c.fore)) << c.name;
    EXPECT_EQ(area.redraws, 1) << c.name;
  }
}

}  // namespace
}  // namespace vexo
