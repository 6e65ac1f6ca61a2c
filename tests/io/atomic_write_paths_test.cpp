// SPDX-License-Identifier: MIT
// The shared file writer on the paths a careless user or a script gives it:
// links, pipes, protected files, leftovers of its own naming, failures.
#include "io/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/pipe_reader.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::PipeReader;
using testing::TempDir;
namespace fs = std::filesystem;

int ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return static_cast<int>(st.st_mode & 07777);
}

// Every name in the directory: the writer leaves no temporary behind.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Dir())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileReplacingPaths, AnExistingFileKeepsItsModeAndANewOneTakesTheUmask) {
  TempDir dir;
  const std::string secret = dir.File("secret.vxg");
  TempDir::Write(secret, "old");
  ::chmod(secret.c_str(), 0600);
  ASSERT_TRUE(WriteFileReplacing(secret, "new"));
  EXPECT_EQ(TempDir::Read(secret), "new");
  EXPECT_EQ(ModeOf(secret), 0600);

  ::chmod(secret.c_str(), 0640);
  ASSERT_TRUE(WriteFileReplacing(secret, "newer"));
  EXPECT_EQ(ModeOf(secret), 0640);

  const mode_t mask = ::umask(022);
  ::umask(mask);
  const std::string fresh = dir.File("fresh.tex");
  ASSERT_TRUE(WriteFileReplacing(fresh, "x"));
  EXPECT_EQ(ModeOf(fresh), static_cast<int>(0666 & ~mask));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"fresh.tex", "secret.vxg"}));
}

TEST(WriteFileReplacingPaths, FilesNamedLikeTheOldTemporaryAreLeftAlone) {
  TempDir dir;
  const std::string out = dir.File("out.gra");
  TempDir::Write(out + ".vexo-tmp", "the user's own");
  fs::create_directory(out + ".tmp");
  ASSERT_TRUE(WriteFileReplacing(out, "drawing"));
  ASSERT_TRUE(WriteFileReplacing(out, "drawing again"));
  EXPECT_EQ(TempDir::Read(out), "drawing again");
  EXPECT_EQ(TempDir::Read(out + ".vexo-tmp"), "the user's own");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"out.gra", "out.gra.tmp", "out.gra.vexo-tmp"}));
}

TEST(WriteFileReplacingPaths, ALinkIsFollowedAndKept) {
  TempDir dir;
  fs::create_directory(dir.File("real"));
  const std::string target = dir.File("real/pic.tex");
  TempDir::Write(target, "old");
  ::chmod(target.c_str(), 0604);
  fs::create_symlink("real/pic.tex", dir.File("near"));      // relative to the link's directory
  fs::create_symlink(dir.File("near"), dir.File("far"));     // a link to a link
  fs::create_symlink("real/new.tex", dir.File("dangling"));  // names a file not there yet

  ASSERT_TRUE(WriteFileReplacing(dir.File("far"), "through two links"));
  EXPECT_TRUE(fs::is_symlink(dir.File("far")));
  EXPECT_TRUE(fs::is_symlink(dir.File("near")));
  EXPECT_EQ(TempDir::Read(target), "through two links");
  EXPECT_EQ(ModeOf(target), 0604);

  ASSERT_TRUE(WriteFileReplacing(dir.File("dangling"), "made"));
  EXPECT_TRUE(fs::is_symlink(dir.File("dangling")));
  EXPECT_EQ(TempDir::Read(dir.File("real/new.tex")), "made");

  std::vector<std::string> real;
  for (const auto& e : fs::directory_iterator(dir.File("real")))
    real.push_back(e.path().filename());
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"new.tex", "pic.tex"})) << "no temporary left";
}

TEST(WriteFileReplacingPaths, APipeIsWrittenIntoAndStaysAPipe) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PipeReader reader(fifo);
  std::string big(300000, 'x');  // more than a pipe holds at once
  big += "end";
  const bool ok = WriteFileReplacing(fifo, big);
  EXPECT_TRUE(ok);
  EXPECT_EQ(reader.Wait(), big);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"pipe"}));
}

TEST(WriteFileReplacingPaths, FailuresSayWhyAndLeaveTheOldFile) {
  TempDir dir;
  const std::string out = dir.File("out.vxg");
  TempDir::Write(out, "precious");
  const struct {
    const char* what;
    std::string path;
    std::function<void(std::ostream&)> body;
    const char* reason;
  } cases[] = {
      {"no such directory", dir.File("no/such/out.vxg"), [](std::ostream& o) { o << "x"; },
       "No such file or directory"},
      {"a directory", dir.Dir(), [](std::ostream& o) { o << "x"; }, "Is a directory"},
      {"the writer gives up", out,
       [](std::ostream& o) {
         o << std::string(200000, 'y');
         throw std::runtime_error("out of luck");
       },
       "out of luck"},
      {"no name", "", [](std::ostream& o) { o << "x"; }, "no file name"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(WriteFileReplacing(c.path, c.body, &reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
  EXPECT_EQ(TempDir::Read(out), "precious");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"out.vxg"}));
}

TEST(WriteFileReplacingPaths, ALinkLoopAndAReadOnlyFileAreRefusedAndLeftAsTheyWere) {
  TempDir dir;
  const std::string a = dir.File("a.tex"), b = dir.File("b.tex");
  fs::create_symlink("b.tex", a);
  fs::create_symlink("a.tex", b);
  const std::string locked = dir.File("locked.tex");
  TempDir::Write(locked, "precious");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {{a, "Too many levels of symbolic links"}, {locked, "the file is read-only"}};
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(WriteFileReplacing(c.path, "new", &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_TRUE(fs::is_symlink(a));
  EXPECT_EQ(fs::read_symlink(a), "b.tex");
  EXPECT_EQ(TempDir::Read(locked), "precious");

  // Asked to, the read-only file is replaced and keeps its mode.
  ReplaceReadOnlyFiles(true);
  EXPECT_TRUE(WriteFileReplacing(locked, "new"));
  ReplaceReadOnlyFiles(false);
  EXPECT_EQ(TempDir::Read(locked), "new");
  EXPECT_EQ(ModeOf(locked), 0444);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.tex", "b.tex", "locked.tex"}));
}

TEST(WriteFileReplacingPaths, WhileTheContentIsWrittenNoOtherNameIsInTheDirectory) {
  // With no name there is nothing a kill could leave behind, and nobody can
  // open the file before it is whole.
  TempDir dir;
  const std::string out = dir.File("out.svg");
  for (bool existed : {false, true}) {
    std::vector<std::string> during;
    ASSERT_TRUE(WriteFileReplacing(out, [&](std::ostream& o) {
      o << "content";
      during = Names(dir);
    }));
    EXPECT_EQ(during, existed ? std::vector<std::string>{"out.svg"} : std::vector<std::string>{})
        << "existed " << existed;
  }
}

TEST(WriteFileReplacingPaths, AWriteThatFailsHalfwayIsReported) {
  // The reader goes away early: every later write fails, as on a full disk.
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN);
  std::string reason;
  bool ok = true;
  {
    PipeReader reader(fifo, 10);
    ok = WriteFileReplacing(fifo, std::string(4 << 20, 'z'), &reason);
  }
  std::signal(SIGPIPE, oldPipeAction);
  EXPECT_FALSE(ok);
  EXPECT_EQ(reason, "Broken pipe");
}

}  // namespace
}  // namespace vexo
