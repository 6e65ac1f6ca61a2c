// SPDX-License-Identifier: MIT
#include "io/file_presence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/temp_dir.h"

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
  EXPECT_TRUE(FileIsEmpty(empty));
  EXPECT_TRUE(fs::exists(empty));  // a file the program did not create stays

  const std::string full = dir.File("full.vxg");
  TempDir::Write(full, "% Output of vexo\r\n");
  EXPECT_FALSE(FileIsAbsent(full));
  EXPECT_FALSE(FileIsEmpty(full));
  EXPECT_FALSE(FileIsEmpty(missing));
  EXPECT_FALSE(FileIsEmpty(dir.Dir()));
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

  // An empty file in a directory that forbids deleting it: absent, no throw.
  const std::string locked = dir.File("locked");
  fs::create_directory(locked);
  TempDir::Write(locked + "/empty", "");
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_TRUE(FileIsAbsent(locked + "/empty"));
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace vexo
