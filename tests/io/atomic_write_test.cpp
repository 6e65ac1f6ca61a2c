// SPDX-License-Identifier: MIT
#include "io/atomic_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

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

}  // namespace
}  // namespace vexo
