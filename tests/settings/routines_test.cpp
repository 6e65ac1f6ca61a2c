#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/routines.h"
#include "temp_dir.h"

namespace vexo {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(FileIsAbsent, MissingEmptyAndNonEmptyFiles) {
  TempDir dir;
  const std::string missing = dir.File("missing.vxg");
  EXPECT_TRUE(FileIsAbsent(missing));
  EXPECT_FALSE(fs::exists(missing));  // the test creates nothing

  const std::string empty = dir.File("empty.vxg");
  TempDir::Write(empty, "");
  ASSERT_TRUE(fs::exists(empty));
  EXPECT_TRUE(FileIsAbsent(empty));
  EXPECT_FALSE(fs::exists(empty));  // and removes an empty file

  const std::string full = dir.File("full.vxg");
  TempDir::Write(full, "% Output of vexo\r\n");
  EXPECT_FALSE(FileIsAbsent(full));
  EXPECT_EQ(TempDir::Read(full), "% Output of vexo\r\n");
}

TEST(FileIsAbsent, PathsThatCannotBeOpenedDoNotFail) {
  TempDir dir;
  EXPECT_FALSE(FileIsAbsent(dir.Dir()));  // a directory is there
  EXPECT_TRUE(fs::is_directory(dir.Dir()));
  EXPECT_TRUE(FileIsAbsent(""));
  const std::string file = dir.File("plain");
  TempDir::Write(file, "x");
  EXPECT_TRUE(FileIsAbsent(file + "/below-a-file"));

  // An empty file in a directory that forbids deleting it: still absent, no throw.
  const std::string locked = dir.File("locked");
  fs::create_directory(locked);
  TempDir::Write(locked + "/empty", "");
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_TRUE(FileIsAbsent(locked + "/empty"));
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

TEST(WriteFileReplacing, ReplacesOrLeavesTheOldFile) {
  TempDir dir;
  const std::string file = dir.File("out.txt");
  ASSERT_TRUE(WriteFileReplacing(file, "first"));
  ASSERT_TRUE(WriteFileReplacing(file, "second"));
  EXPECT_EQ(TempDir::Read(file), "second");
  std::string reason;
  EXPECT_FALSE(WriteFileReplacing(dir.File("nope/out.txt"), "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(WriteFileReplacing(dir.Dir(), "x", &reason));  // a directory in the way
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(WriteFileReplacing("", "x"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Dir())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"out.txt"});  // no temporary left behind
}

TEST(BusyDelay, ZeroAndNegativePausesReturn) {
  for (int i = 0; i < 1000; ++i) BusyDelay(std::chrono::microseconds{0});
  BusyDelay(std::chrono::microseconds{-5});
}

// Hands out the given numbers in order and counts how many were taken.
struct Sequence {
  std::vector<double> values;
  std::size_t next = 0;
  std::function<double()> Source() {
    return [this] { return next < values.size() ? values[next++] : 0.0; };
  }
};

TEST(ObjectCountLabels, TextsAndColoursFromTheDrawnNumbers) {
  struct Case {
    int objCount, curNode;
    std::vector<double> r;  // letter 0, colour 0, letter 1, digit, colour 1
    const char* text0;
    int32_t color0;
    const char* text1;
    int32_t color1;
  };
  const int32_t blue = 65536 * 255;
  const std::vector<Case> cases = {
      {17, 0, {0.5, 0, 0.5, 0, 0}, "N017", blue, "N000", blue},
      {0, 7, {0, 0.999, 0.9999, 0.35, 0.5}, "A000", blue + 255, "Z307", blue + 128},
      {5, 31, {0.04, 0.1, 0.96, 0.99, 0.9}, "B005", blue + 26, "Y931", blue + 230},
      {1234, 12, {0.999999, 0.5 / 255, 0.0385, 0.1, 1.5 / 255}, "Z234", blue + 0, "B112",
       blue + 2},
      {999, 99, {0.25, 2.5 / 255, 0.75, 0.95, 3.5 / 255}, "G999", blue + 2, "T999", blue + 4},
  };
  for (const Case& c : cases) {
    Sequence seq{c.r};
    const ObjectCountLabels l = ComputeObjectCountLabels(c.objCount, c.curNode, seq.Source());
    EXPECT_EQ(l.text0, c.text0);
    EXPECT_EQ(l.color0, c.color0) << c.text0;
    EXPECT_EQ(l.text1, c.text1);
    EXPECT_EQ(l.color1, c.color1) << c.text1;
    EXPECT_EQ(seq.next, 5u);
  }
}

TEST(ObjectCountLabels, StaysInTheAlphabetForAnyDraw) {
  for (double r : {0.0, 0.3, 0.999999999, 1.0, 1.5, -0.2}) {
    Sequence seq{{r, r, r, r, r}};
    const ObjectCountLabels l = ComputeObjectCountLabels(42, 3, seq.Source());
    ASSERT_EQ(l.text0.size(), 4u);
    ASSERT_EQ(l.text1.size(), 4u);
    EXPECT_GE(l.text0[0], 'A');
    EXPECT_LE(l.text0[0], 'Z');
    EXPECT_EQ(l.text0.substr(1), "042");
    EXPECT_EQ(l.text1.substr(2), "03");
    EXPECT_GE(l.color0, 65536 * 255);
    EXPECT_LE(l.color0, 65536 * 255 + 255);
  }
}

}  // namespace
}  // namespace vexo
