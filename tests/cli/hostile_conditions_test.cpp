// SPDX-License-Identifier: MIT
// The converter and the window program under conditions a script or a
// careless user creates: unreadable and cut input, special output paths,
// many writers at once, endless settings, no display.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/run_vexo.h"
#include "common/pipe_reader.h"
#include "common/sanitizers.h"
#include "common/temp_dir.h"

extern char** environ;

namespace vexo {
namespace {

using testing::Outcome;
using testing::PipeReader;
using testing::Quote;
using testing::RunCommand;
using testing::TempDir;
using testing::VexoCommand;
namespace fs = std::filesystem;

// Runs the executable through the shell; env is put before it ("A=1 B=2").
Outcome Vexo(const TempDir& dir, const std::vector<std::string>& args,
             const std::string& env = "") {
  // In the scratch directory, so that a relative name written by mistake lands there.
  return RunCommand(dir, "cd " + Quote(dir.Dir()) + " && " + VexoCommand(env, args));
}

int ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return static_cast<int>(st.st_mode & 07777);
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A zigzag with fractional nodes and a box; a save at 100 % of it must not drift.
const char* const kDrawing =
    "% Output of vexo\r\n 0  0  0  0 \r\n"
    " 1  2  2  2  1  2  0 \r\n 655.422  20.1 \r\n 30.5  655.499 \r\n 655.583  60 \r\n"
    " 8  1  1 -1  0  0  0 \r\n 100  100 \r\n 150  120 \r\n";

std::string Boxes(int count) {
  std::string text = "% Output of vexo\r\n 0  0  0  0 \r\n";
  for (int i = 0; i < count; ++i) text += " 8  1  1 -1  0  0  0 \r\n 10  10 \r\n 20  20 \r\n";
  return text;
}

class Hostile : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = dir_.File("in.vxg");
    TempDir::Write(in_, kDrawing);
    ini_ = dir_.File("settings.ini");
    TempDir::Write(ini_, "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nEND\r\n");
  }
  // The converter's output for in_ written to a plain new file.
  std::string Expected(const std::vector<std::string>& what) {
    const std::string plain = dir_.File("plain.out");
    std::vector<std::string> args = what;
    args.insert(args.end(), {in_, plain, "--settings", ini_});
    EXPECT_EQ(Vexo(dir_, args).code, 0);
    const std::string text = TempDir::Read(plain);
    fs::remove(plain);
    return text;
  }
  std::vector<std::string> Args(const std::vector<std::string>& what, const std::string& out) {
    std::vector<std::string> args = what;
    args.insert(args.end(), {in_, out, "--settings", ini_});
    return args;
  }
  TempDir dir_;
  std::string in_;
  std::string ini_;
};

const std::vector<std::vector<std::string>> kKinds = {
    {"--save"}, {"--export", "gra"}, {"--export", "eepic"}, {"--export", "xbm"}};

// ---- what the converter reads ---------------------------------------------

TEST_F(Hostile, ReaderUnreadableOrCutInputIsRefusedInOneLine) {
  const std::string cut = dir_.File("cut.vxg");
  const std::string text = kDrawing;
  TempDir::Write(cut, text.substr(0, text.size() - 5));  // "150  120" cut to "150  1"
  const struct {
    std::string in;
    const char* says;
  } cases[] = {
      {"/proc/self/mem", "cannot read: Input/output error"},
      {cut,
       "damaged after 1 object: line 9: object 1: the last line has no line end, so the file "
       "was cut"},
  };
  const std::string out = dir_.File("out");
  for (const auto& c : cases) {
    if (!fs::exists(c.in)) continue;  // a system without /proc
    for (const auto& kind : kKinds) {
      TempDir::Write(out, "precious");
      std::vector<std::string> args = kind;
      args.insert(args.end(), {c.in, out, "--settings", ini_});
      const Outcome r = Vexo(dir_, args);
      SCOPED_TRACE(c.in + " " + kind.back());
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.err, "vexo: " + c.in + ": " + c.says + "\n");
      EXPECT_EQ(TempDir::Read(out), "precious");
    }
  }
}

TEST_F(Hostile, ReaderEndlessSettingsAreReadOnlyInPart) {
  // A pipe that never ends: the converter reads its first MiB and goes on.
  // (timeout only keeps a converter that would read for ever from hanging the test.)
  const std::string out = dir_.File("out.tex");
  const std::string text = dir_.File("text.vxg");
  TempDir::Write(text,
                 "% Output of vexo\r\n 0  0  0  0 \r\n"
                 " 10  2  0 -1  10  0  0 \r\n 300  300 \r\n 65  0 \r\n 94  0 \r\n");
  const std::string command = "yes Xpt=False | timeout 120 " + Quote(VEXO_EXE) +
                              " --export pictex " + Quote(text) + " " + Quote(out) +
                              " --settings /dev/stdin";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(TempDir::Read(out).find("\\normalsize\\rm "), std::string::npos) << "the start is read";

  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this system";
  const std::string gra = dir_.File("out.gra");
  const Outcome r = Vexo(dir_, {"--export", "gra", in_, gra, "--settings", "/dev/zero"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(TempDir::Read(gra), Expected({"--export", "gra"}));
}

TEST_F(Hostile, ReaderTinyDrawingOfHugeFilledBoxesGivesASmallPdfInLittleMemory) {
  // Three boxes of the finest fill as large as the frame allows: 162 bytes of
  // drawing, once enough to exhaust the memory of the machine.
  if (vexo_test::kAddressSanitizer) {
    GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room for its shadow memory";
  }
  std::string text = "% Output of vexo\r\n 0  0  0  0 \r\n";
  for (int i = 0; i < 3; ++i) text += " 9  1  1 -1  0  0  3 \r\n 5  5 \r\n 19995  19995 \r\n";
  const std::string boxes = dir_.File("boxes.vxg");
  TempDir::Write(boxes, text);
  const std::string pdf = dir_.File("boxes.pdf");
  const Outcome r = RunCommand(
      dir_, "ulimit -v 1000000 && timeout 60 " +
                VexoCommand("QT_QPA_PLATFORM=offscreen", {"--export", "pdf", boxes, pdf}));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(TempDir::Read(pdf).rfind("%PDF-", 0), 0u);
  EXPECT_LT(fs::file_size(pdf), 1u << 20);
}

TEST_F(Hostile, ReaderPipesAsSettingsAndInputAreReadFromOneOpen) {
  // Each writer blocks until the converter opens its pipe; a second open of
  // the settings pipe would wait for ever (timeout ends such a run).
  const std::string settings = dir_.File("settings.fifo");
  const std::string drawing = dir_.File("drawing.fifo");
  ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(drawing.c_str(), 0600), 0);
  TempDir::Write(dir_.File("boxes.vxg"), Boxes(10));
  const std::string out = dir_.File("out.gra");
  const Outcome r = RunCommand(
      dir_, "(printf 'MaxObject=4\\r\\nEND\\r\\n' >" + Quote(settings) + " &) && (cat " +
                Quote(dir_.File("boxes.vxg")) + " >" + Quote(drawing) + " &) && timeout 20 " +
                VexoCommand("", {"--export", "gra", drawing, out, "--settings", settings}));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("(MaxObject 4)"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));
}

// ---- where the converter writes -------------------------------------------

TEST_F(Hostile, WriterDashIsStandardOutput) {
  for (const auto& kind : kKinds) {
    const Outcome r = Vexo(dir_, Args(kind, "-"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Expected(kind)) << kind.back();
    EXPECT_FALSE(fs::exists(dir_.File("-")));
  }
}

TEST_F(Hostile, WriterRefusesAClosedStandardOutputALinkLoopAndAReadOnlyFile) {
  const std::string loop = dir_.File("loop.gra");
  fs::create_symlink("loop.gra", loop);
  const std::string locked = dir_.File("locked.gra");
  TempDir::Write(locked, "precious");
  ::chmod(locked.c_str(), 0444);
  const struct {
    std::string out, shell, says;
  } cases[] = {
      {"-", " >&-", "-: cannot write: standard output is closed"},
      {"/dev/stdout", " >&-", "/dev/stdout: cannot write: standard output is closed"},
      {loop, "", loop + ": cannot write: Too many levels of symbolic links"},
      {locked, "", locked + ": cannot write: the file is read-only"},
  };
  for (const auto& c : cases) {
    // The message goes to standard error, caught after the closing of 1.
    const std::string err = dir_.File("err.txt");
    const int status = std::system(
        (VexoCommand("", Args({"--export", "gra"}, c.out)) + c.shell + " 2>" + Quote(err)).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.out;
    EXPECT_EQ(TempDir::Read(err), "vexo: " + c.says + "\n");
  }
  EXPECT_TRUE(fs::is_symlink(loop));
  EXPECT_EQ(TempDir::Read(locked), "precious");
  const Outcome forced = Vexo(dir_, Args({"--export", "gra", "--force"}, locked));
  EXPECT_EQ(forced.code, 0) << forced.err;
  EXPECT_EQ(TempDir::Read(locked), Expected({"--export", "gra"}));
  EXPECT_EQ(ModeOf(locked), 0444);
}

TEST_F(Hostile, WriterStandardOutputByNameIsWrittenInPlace) {
  // A name of standard output (as /dev/stdout is) leads to the file the shell
  // opened: that very file is written, not a new one renamed over its name.
  // The name under /proc is used because a writer that got this wrong could
  // not create its temporary file there, while it would replace /dev/stdout.
  const std::string name = "/proc/self/fd/1";
  if (!fs::exists(name)) GTEST_SKIP() << "no " << name << " on this system";
  const std::string file = dir_.File("shell.out");
  TempDir::Write(file, "old text that is longer than nothing");
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const std::string command = Quote(VEXO_EXE) + " --export gra " + Quote(in_) + " " + name +
                              " --settings " + Quote(ini_) + " >" + Quote(file);
  ASSERT_EQ(std::system(command.c_str()), 0);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(TempDir::Read(file), Expected({"--export", "gra"}));
}

TEST_F(Hostile, WriterPipeIsWrittenIntoAndStaysAPipe) {
  const std::string fifo = dir_.File("pipe.tex");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& kind : kKinds) {
    PipeReader reader(fifo);
    const Outcome r = Vexo(dir_, Args(kind, fifo));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(reader.Wait(), Expected(kind)) << kind.back();
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
}

TEST_F(Hostile, WriterLinkKeptModeKeptOwnTemporaryNamesLeftAlone) {
  fs::create_directory(dir_.File("figs"));
  const std::string target = dir_.File("figs/pic.out");
  const std::string link = dir_.File("pic.out");
  fs::create_symlink("figs/pic.out", link);
  TempDir::Write(target, "old");
  ::chmod(target.c_str(), 0600);
  TempDir::Write(link + ".vexo-tmp", "mine");
  TempDir::Write(target + ".vexo-tmp", "mine too");
  for (const auto& kind : kKinds) {
    const Outcome r = Vexo(dir_, Args(kind, link));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(link)) << kind.back();
    EXPECT_EQ(TempDir::Read(target), Expected(kind)) << kind.back();
    EXPECT_EQ(ModeOf(target), 0600) << kind.back();
  }
  EXPECT_EQ(TempDir::Read(link + ".vexo-tmp"), "mine");
  EXPECT_EQ(TempDir::Read(target + ".vexo-tmp"), "mine too");
  EXPECT_EQ(Names(dir_.File("figs")), (std::vector<std::string>{"pic.out", "pic.out.vexo-tmp"}));
}

TEST_F(Hostile, WriterTwentyConvertersOnOneFileEachWriteItWhole) {
  const std::string out = dir_.File("shared.gra");
  const std::string expected = Expected({"--export", "gra"});
  const std::vector<std::string> args = Args({"--export", "gra"}, out);
  std::vector<char*> argv;
  std::string exe = VEXO_EXE;
  argv.push_back(exe.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<pid_t> pids;
  for (int i = 0; i < 20; ++i) {
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, VEXO_EXE, nullptr, nullptr, argv.data(), environ), 0);
    pids.push_back(pid);
  }
  int failed = 0;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(TempDir::Read(out), expected);
  std::vector<std::string> names = Names(dir_.Dir());
  std::erase(names, "in.vxg");
  std::erase(names, "settings.ini");
  EXPECT_EQ(names, std::vector<std::string>{"shared.gra"}) << "no temporary file left";
}

// ---- what the converter says and saves ------------------------------------

TEST_F(Hostile, ConverterSaveAtFullScaleIsStable) {
  const std::string once = dir_.File("once.vxg");
  const std::string twice = dir_.File("twice.vxg");
  ASSERT_EQ(Vexo(dir_, {"--save", in_, once, "--settings", ini_}).code, 0);
  ASSERT_EQ(Vexo(dir_, {"--save", once, twice, "--settings", ini_}).code, 0);
  const std::string text = TempDir::Read(once);
  EXPECT_NE(text.find(" 655.422  20.1 \r\n 30.5  655.499 \r\n 655.583  60 "), std::string::npos)
      << text;
  EXPECT_EQ(TempDir::Read(twice), text);
}

TEST_F(Hostile, ConverterNamesTheLimitAndTheFileThatApplied) {
  const std::string many = dir_.File("many.vxg");
  TempDir::Write(many, Boxes(251));
  const std::string huge = dir_.File("huge.vxg");
  TempDir::Write(huge,
                 "% Output of vexo\r\n 0  0  0  0 \r\n"
                 " 8  1  1 -1  0  0  0 \r\n 10  10 \r\n 3e38  20 \r\n");
  const std::string out = dir_.File("out.vxg");
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"--save", many, out},
       1,
       "vexo: " + many +
           ": more objects than the store holds: it is full at 250 objects (MaxObject 255); "
           "nothing written\n"},
      {{"--save", many, out, "--settings", dir_.File("roomy.ini")}, 0, ""},
      {{"--save", huge, out, "--scale", "200"},
       1,
       "vexo: " + huge + ": a value is too large to be saved at 200%; nothing written\n"},
      {{"--save", huge, out}, 0, ""},
  };
  TempDir::Write(dir_.File("roomy.ini"), "MaxObject=300\r\n");
  for (const auto& c : cases) {
    TempDir::Write(out, "precious");
    std::vector<std::string> args = c.args;
    if (std::find(args.begin(), args.end(), "--settings") == args.end())
      args.insert(args.end(), {"--settings", ini_});
    const Outcome r = Vexo(dir_, args);
    EXPECT_EQ(r.code, c.code) << args[1];
    EXPECT_EQ(r.err, c.err);
    if (c.code != 0) {
      EXPECT_EQ(TempDir::Read(out), "precious");
    }
  }
  EXPECT_NE(TempDir::Read(out).find(" 3" + std::string(38, '0') + " "), std::string::npos)
      << "at 100 % the value as it is";
}

// ---- the window program -----------------------------------------------------

TEST_F(Hostile, NoDisplayIsAMessageNotACore) {
  const std::string message =
      "vexo: cannot open the display\nvexo: the converter needs none: see vexo --help\n";
  for (const char* env : {"-u QT_QPA_PLATFORM", "QT_QPA_PLATFORM=xcb"}) {
    const Outcome r = Vexo(dir_, {}, env);
    EXPECT_EQ(r.code, 1) << env;
    EXPECT_EQ(r.err, message) << env;
  }
  // A display that is named but not there: Qt's start fails, the same message ends it.
  const Outcome r = Vexo(dir_, {}, "QT_QPA_PLATFORM=xcb DISPLAY=:4711");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vexo
