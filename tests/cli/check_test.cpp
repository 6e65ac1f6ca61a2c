// SPDX-License-Identifier: MIT
// The converter's --check as a user runs it: the real executable compiling
// its export with the TeX on PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_vexo.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::Outcome;
using testing::Quote;
using testing::RunCommand;
using testing::TempDir;
using testing::VexoCommand;

std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  }
  return {};
}

// Runs the converter headless with the given PATH.
Outcome Vexo(const TempDir& dir, const std::string& path, const std::vector<std::string>& args) {
  return RunCommand(dir, VexoCommand("QT_QPA_PLATFORM=xcb PATH=" + Quote(path), args));
}

// A zigzag with an arrow head, a dashed box, a filled box and strings with
// markup; the Japanese drawing adds a string of kana.
const char* const kLatin =
    "% Output of vexo\r\n 0  0  0  0 \r\n"
    " 1  2  2  2  1  2  0 \r\n 10  20 \r\n 30.5  40.25 \r\n 50  60 \r\n"
    " 8  1  1 -1  0  2  0 \r\n 100  100 \r\n 150  120 \r\n"
    " 9  1  1 -1  1  0  2 \r\n 160  100 \r\n 200  140 \r\n"
    " 10  5  0 -1  12  3  0 \r\n 300  300 \r\n 120  0 \r\n 94  0 \r\n 50  0 \r\n 64  0 \r\n 37  0 "
    "\r\n"
    " 11  2 -1 -2  1  0  2 \r\n 45  52 \r\n 50  60 \r\n 52  51 \r\n";
const char* const kJapaneseString =
    " 10  2  0 -1  10  1  0 \r\n 300  340 \r\n 66  48 \r\n 130  48 \r\n";

class Check : public ::testing::Test {
 protected:
  void SetUp() override {
    latin_ = dir_.File("latin.vxg");
    TempDir::Write(latin_, kLatin);
    japanese_ = dir_.File("japanese.vxg");
    TempDir::Write(japanese_, std::string(kLatin) + kJapaneseString);
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  }
  TempDir dir_;
  std::string latin_, japanese_, path_;
};

TEST_F(Check, GoodExportsCompileAndSaySo) {
  if (OnPath("latex").empty()) GTEST_SKIP() << "latex (TeX Live) is not installed";
  for (const char* type : {"pictex", "eepic", "eepicemu", "curves"}) {
    const std::string out = dir_.File(std::string(type) + " figure.tex");
    const Outcome r = Vexo(dir_, path_, {"--export", type, latin_, out, "--check"});
    EXPECT_EQ(r.code, 0) << type << ": " << r.err;
    EXPECT_EQ(r.out, out + " compiles with latex\n") << type;
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
  for (const char* type : {"gra", "xbm"}) {
    const std::string out = dir_.File(std::string("figure.") + type);
    const Outcome r = Vexo(dir_, path_, {"--export", type, latin_, out, "--check"});
    EXPECT_EQ(r.code, 0) << type << ": " << r.err;
    EXPECT_NE(r.out.find("has nothing to compile"), std::string::npos) << r.out;
  }
  if (OnPath("uplatex").empty()) GTEST_SKIP() << "uplatex (texlive-lang-japanese) is not installed";
  const std::string out = dir_.File("japanese.tex");
  const Outcome r = Vexo(dir_, path_, {"--export", "eepic", japanese_, out, "--check"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, out + " compiles with uplatex\n");
}

// --check=ENGINE compiles in that engine, with dvipdfmx after the engines
// that write DVI; a page that would not show the figure (Japanese text in
// XeLaTeX's Latin fonts) is a failure with the reason. eepic's specials are
// drawn by the support package in PDF output.
TEST_F(Check, ChosenEngineCompilesAndNamesWhatWouldNotShow) {
  const struct {
    const char* type;
    const char* engine;
    bool japanese;
    int code;
    const char* said;  // the start of the message after OUT
  } cases[] = {
      {"eepic", "pdflatex", false, 0, " compiles with pdflatex\n"},
      {"eepic", "lualatex", false, 0, " compiles with lualatex\n"},
      {"eepicemu", "pdflatex", false, 0, " compiles with pdflatex\n"},
      {"eepic", "xelatex", false, 0, " compiles with xelatex\n"},
      {"tikz", "lualatex", false, 0, " compiles with lualatex\n"},
      {"pictex", "platex", true, 0, " compiles with platex and dvipdfmx\n"},
      {"tikz", "uplatex", true, 0, " compiles with uplatex and dvipdfmx\n"},
      {"tikz", "xelatex", true, 1, " compiles with xelatex, but the figure would lack text: no "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.engine);
    if (OnPath(c.engine).empty() || OnPath("dvipdfmx").empty()) {
      std::cout << "[  SKIPPED ] not installed: " << c.engine << "\n";
      continue;
    }
    const std::string out = dir_.File(std::string(c.type) + "-" + c.engine + ".tex");
    const Outcome r = Vexo(dir_, path_,
                           {"--export", c.type, c.japanese ? japanese_ : latin_, out,
                            std::string("--check=") + c.engine});
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    const std::string message = c.code == 0 ? r.out : r.err;
    const std::string expected = (c.code == 0 ? "" : "vexo: ") + out + c.said;
    EXPECT_EQ(message.substr(0, expected.size()), expected);
  }
  const Outcome bad =
      Vexo(dir_, path_, {"--export", "eepic", latin_, dir_.File("x.tex"), "--check=tex"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("unknown engine \"tex\" for --check"), std::string::npos) << bad.err;
}

// A latex that damages the picture file before compiling it, as a hand edit
// of the export would: the check names the file and the line of the error,
// and the export itself is written all the same.
TEST_F(Check, DamagedExportGivesTheFirstErrorWithItsLine) {
  const std::string latex = OnPath("latex");
  if (latex.empty()) GTEST_SKIP() << "latex (TeX Live) is not installed";
  const std::string bin = dir_.File("bin");
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  TempDir::Write(bin + "/latex",
                 "#!/bin/sh\n"
                 "for a; do doc=$a; done\n"
                 "for f in *.tex; do [ \"$f\" = \"$doc\" ] || printf '\\\\undefinedbyhand\\n' >> "
                 "\"$f\"; done\n"
                 "exec " +
                     Quote(latex) + " \"$@\"\n");
  ASSERT_EQ(::chmod((bin + "/latex").c_str(), 0755), 0);

  const std::string plain = dir_.File("plain.tex");
  ASSERT_EQ(Vexo(dir_, path_, {"--export", "eepic", latin_, plain}).code, 0);
  const std::string exported = TempDir::Read(plain);
  int lines = 0;
  for (char c : exported) lines += c == '\n';

  const std::string out = dir_.File("figure.tex");
  const Outcome r = Vexo(dir_, bin + ":" + path_, {"--export", "eepic", latin_, out, "--check"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(r.err, "vexo: " + out + " does not compile with latex: " + out + ":" +
                       std::to_string(lines + 1) + ": Undefined control sequence.\n");
  EXPECT_EQ(TempDir::Read(out), exported);
}

TEST_F(Check, WithoutTexOnPathTheExportIsWrittenAndTheStatusIsThree) {
  const std::string empty = dir_.File("empty");
  ASSERT_EQ(::mkdir(empty.c_str(), 0755), 0);
  struct Case {
    const char* vxg;
    const char* engine;
  } cases[] = {{"latin.vxg", "latex"}, {"japanese.vxg", "uplatex"}};
  for (const Case& c : cases) {
    const std::string out = dir_.File(std::string(c.engine) + ".tex");
    const Outcome r = Vexo(dir_, empty, {"--export", "curves", dir_.File(c.vxg), out, "--check"});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(
        r.err.rfind("vexo: " + out + ": written, but not checked: " + c.engine + " is not on PATH",
                    0),
        0u)
        << r.err;
    EXPECT_NE(TempDir::Read(out).find("\\end{picture}"), std::string::npos);
  }
  // --check belongs to --export, and reads back what it wrote: not from
  // standard output (a file named "-" would be checked in its place), nor from
  // a pipe, where it would wait for ever.
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Refused {
    std::vector<std::string> args;
    const char* says;
  };
  const Refused refused[] = {
      {{"--save", dir_.File("latin.vxg"), dir_.File("copy.vxg"), "--check"},
       "--check applies to --export only"},
      {{"--export", "eepic", dir_.File("latin.vxg"), "-", "--check"},
       "--check needs OUT to be a regular file"},
      {{"--export", "eepic", dir_.File("latin.vxg"), fifo, "--check"},
       "--check needs OUT to be a regular file"},
      {{"--export", "eepic", dir_.File("latin.vxg"), "/dev/stdout", "--check"},
       "--check needs OUT to be a regular file"},
  };
  for (const Refused& c : refused) {
    const Outcome r = Vexo(dir_, empty, c.args);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace vexo
