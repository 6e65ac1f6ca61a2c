// SPDX-License-Identifier: MIT
// The window program's own command line, as a user types it: the version,
// and the arguments it refuses before any window opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/run_vexo.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::Outcome;
using testing::RunCommand;
using testing::TempDir;
using testing::VexoCommand;

Outcome RunVexo(const TempDir& dir, const std::string& env, const std::string& args) {
  return RunCommand(dir, VexoCommand(env, {}) + " " + args);
}

TEST(WindowCommandLine, VersionNeedsNoDisplay) {
  TempDir dir;
  const Outcome r = RunVexo(dir, "QT_QPA_PLATFORM=xcb", "--version");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Vexo Version ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
}

// Of --version and --help the first asked for is given, whatever follows.
TEST(WindowCommandLine, FirstOfVersionAndHelpIsGiven) {
  struct Row {
    const char* args;
    const char* outStart;
  };
  for (const Row& row :
       {Row{"--version --help", "Vexo Version "}, Row{"--help --version", "Usage: vexo"},
        Row{"--version --save a.vxg", "Vexo Version "},
        Row{"--help --version --export gra", "Usage: vexo"}}) {
    SCOPED_TRACE(row.args);
    TempDir dir;
    const Outcome r = RunVexo(dir, "QT_QPA_PLATFORM=xcb", row.args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(row.outStart, 0), 0u) << r.out;
  }
}

TEST(WindowCommandLine, RefusedWithTheUsageText) {
  struct Row {
    const char* args;
    const char* reason;
  };
  for (const Row& row :
       {Row{"a.vxg b.vxg", "give one drawing to open, not 2"}, Row{"-x a.vxg", "unknown option -x"},
        Row{"--versio", "unknown option --versio"}}) {
    // Offscreen, so a window that opened by mistake would keep the test
    // waiting; and with no display at all, where bad usage still comes first.
    for (const char* env : {"QT_QPA_PLATFORM=offscreen", "QT_QPA_PLATFORM=xcb"}) {
      SCOPED_TRACE(std::string(row.args) + " with " + env);
      TempDir dir;
      const Outcome r = RunVexo(dir, env, row.args);
      EXPECT_EQ(r.code, 2);
      EXPECT_NE(r.err.find(std::string("vexo: ") + row.reason + "\n"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("vexo [FILE.vxg]"), std::string::npos) << r.err;
      EXPECT_FALSE(std::filesystem::exists(dir.File("Vexo.ini")));
    }
  }
}

}  // namespace
}  // namespace vexo
