// SPDX-License-Identifier: MIT
// The recent files: their order, their limit and their lines in Vexo.ini.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "settings/settings.h"

namespace vexo {
namespace {

using testing::TempDir;
using Files = std::vector<std::string>;

constexpr ScreenTwips kScreen{19200, 11520};

TEST(RecentFiles, TheLatestComesFirstOnceAndTheOldestFallsOff) {
  struct Case {
    const char* what;
    Files before;
    std::string path;
    Files after;
  };
  const Files eight = {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
  const Case cases[] = {
      {"first", {}, "/a.vxg", {"/a.vxg"}},
      {"new in front", {"/a.vxg"}, "/b.vxg", {"/b.vxg", "/a.vxg"}},
      {"known moves up", {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
      {"ninth drops the oldest", eight, "/9", {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
      {"known among eight", eight, "/5", {"/5", "/1", "/2", "/3", "/4", "/6", "/7", "/8"}},
      {"a line end would break the file", {"/a"}, "/x\nTop=1", {"/a"}},
      {"nothing", {"/a"}, "", {"/a"}},
  };
  for (const Case& c : cases) {
    Settings s;
    s.RecentFiles = c.before;
    RememberRecentFile(s, c.path);
    EXPECT_EQ(s.RecentFiles, c.after) << c.what;
  }
}

TEST(RecentFiles, KeptInTheFileOnlyWhenThereAreAnyBeforeTheEndLines) {
  TempDir dir;
  const std::string ini = dir.File("Vexo.ini");
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  ASSERT_TRUE(WriteSettings(s, ini));
  EXPECT_EQ(TempDir::Read(ini).find("Recent"), std::string::npos);

  RememberRecentFile(s, "/home/u/old fig.vxg");
  RememberRecentFile(s, "/tmp/a=b.vxg");
  ASSERT_TRUE(WriteSettings(s, ini));
  const std::string text = TempDir::Read(ini);
  const std::string tail =
      "[Recent files, the latest first]\r\nRecent1=/tmp/a=b.vxg\r\nRecent2=/home/u/old fig.vxg\r\n"
      "[End: Do NOT remove these two last lines.]\r\nEND\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  Settings back;
  ReadSettings(back, ini, "/opt/vexo/", kScreen);
  EXPECT_EQ(back.RecentFiles, s.RecentFiles);
}

TEST(RecentFiles, HandEditedLinesAreReadInKeyOrderWithoutGaps) {
  TempDir dir;
  const std::string ini = dir.File("Vexo.ini");
  TempDir::Write(ini,
                 "Recent3=/c\nrecent1=/a\nRecent9=/ignored\nRecent0=/ignored\nRecent5=\n"
                 "Recent12=/ignored\nEND\nRecent2=/after-end\n");
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  EXPECT_EQ(s.RecentFiles, (Files{"/a", "/c"}));
}

}  // namespace
}  // namespace vexo
