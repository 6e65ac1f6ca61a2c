// SPDX-License-Identifier: MIT
#include "program/program.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::TempDir;

constexpr ScreenTwips kScreen{19200, 11520};

TEST(ProgramStart, SizesTheStoreAndResetsTheStartValues) {
  TempDir dir;
  const std::string ini = dir.File("Vexo.ini");
  TempDir::Write(ini, "MaxObject=100\nMaxNode=20\n");
  Program p;
  p.StringFontChoice = 0;
  p.AngleDivisor = 9;
  p.RememberedString = u"left over";
  p.Start(ini, dir.Dir(), kScreen, true);
  EXPECT_EQ(p.settings.MaxObject, 100);
  EXPECT_EQ(p.store.MaxObject, 100);
  EXPECT_EQ(p.store.MaxNode, 20);
  EXPECT_TRUE(p.store.Allocated());
  EXPECT_EQ(p.StringSizeChoice, 0);
  EXPECT_EQ(p.StringFontChoice, 2);
  EXPECT_TRUE(p.RememberedString.empty());
  EXPECT_EQ(p.AngleDivisor, 4);
}

TEST(ProgramStart, JapaneseOptionNeedsTheJapaneseFont) {
  struct Case {
    const char* line;
    bool fontFound;
    bool japanese;
  };
  const Case cases[] = {
      {"Japanese=True\n", true, true},
      {"Japanese=True\n", false, false},
      {"Japanese=False\n", true, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string ini = dir.File("Vexo.ini");
    TempDir::Write(ini, c.line);
    Program p;
    p.Start(ini, dir.Dir(), kScreen, c.fontFound);
    EXPECT_EQ(p.settings.JapaneseFontsOK, c.fontFound) << c.line;
    EXPECT_EQ(p.settings.Japanese, c.japanese) << c.line << " font " << c.fontFound;
  }
}

}  // namespace
}  // namespace vexo
