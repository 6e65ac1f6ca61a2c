// SPDX-License-Identifier: MIT
// The converter as a user runs it: the real executable, its exit status, what
// it prints and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_vexo.h"
#include "files/native_file.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::Outcome;
using testing::RunCommand;
using testing::TempDir;
using testing::VexoCommand;

// Runs the executable with no display at all: a platform that would need one
// is named on purpose, so only the converter's own choice keeps it headless.
Outcome Vexo(const TempDir& dir, const std::vector<std::string>& args) {
  return RunCommand(dir, VexoCommand("QT_QPA_PLATFORM=xcb", args));
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A zigzag, a box, a circle and a string with an arrow head on the zigzag.
const char* const kDrawing =
    "% Output of vexo\r\n 0  0  0  0 \r\n"
    " 1  2  2  2  1  2  0 \r\n 10  20 \r\n 30.5  40.25 \r\n 50  60 \r\n"
    " 8  1  1 -1  0  0  0 \r\n 100  100 \r\n 150  120 \r\n"
    " 5  2  1 -1  2  0  0 \r\n 200  200 \r\n 220  200 \r\n 20  0 \r\n"
    " 10  2  0 -1  10  0  0 \r\n 300  300 \r\n 65  0 \r\n 94  0 \r\n"
    " 11  2 -1 -2  1  0  2 \r\n 45  52 \r\n 50  60 \r\n 52  51 \r\n";

class Converter : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = dir_.File("in.vxg");
    TempDir::Write(in_, kDrawing);
    settings_ = dir_.File("settings.ini");
    TempDir::Write(settings_,
                   "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nEND\r\n");
  }
  Store Load(const std::string& path) {
    Store s(255, 31);
    const ReadResult r = ReadNativeFile(s, path, false);
    EXPECT_EQ(r.status, ReadResult::Whole) << r.detail;
    return s;
  }
  TempDir dir_;
  std::string in_;
  std::string settings_;
};

TEST_F(Converter, HelpAndBadUsage) {
  Outcome r = Vexo(dir_, {"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("Usage: vexo --export TYPE IN.vxg OUT", 0), 0u) << r.out;
  EXPECT_TRUE(r.err.empty());

  const std::string out = dir_.File("out");
  const std::vector<std::vector<std::string>> bad = {
      {"--export"},
      {"--export", "gra", in_},
      {"--export", "tiff", in_, out},
      {"--export", "gra", in_, out, "extra"},
      {"--save", in_},
      {"--save", "--export", "gra", in_, out},
      {"--export", "gra", "--export", "xbm", in_, out},
      {"--save", in_, out, "--scale"},
      {"--save", in_, out, "--scale", "49"},
      {"--save", in_, out, "--scale", "49.9"},
      {"--save", in_, out, "--scale", "201"},
      {"--save", in_, out, "--scale", "1e2"},
      {"--save", in_, out, "--scale", ""},
      {"--save", in_, out, "--scale", "100", "--scale", "100"},
      {"--export", "gra", in_, out, "--scale", "100"},
      {"--save", in_, out, "--settings"},
      {"--save", in_, out, "--frob"},
      // Converter options without --export or --save: not a silent start of the window program.
      {"--scale", "150", in_, out},
      {"--settings", "x.ini", in_, out},
  };
  for (const auto& args : bad) {
    r = Vexo(dir_, args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_NE(r.err.find("Usage: vexo"), std::string::npos) << shown << r.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << shown;
  }
}

TEST_F(Converter, BadInputIsOneLineAndLeavesOutAlone) {
  const std::string out = dir_.File("out.vxg");
  struct Case {
    std::string name;
    bool present;
    std::string content;
    const char* says;
    std::vector<std::string> extra;
  };
  const std::string tooMany =
      std::string(kDrawing) + " 8  1  1 -1  0  0  0 \r\n 1  1 \r\n 2  2 \r\n";
  const Case cases[] = {
      {"absent.vxg", false, "", "cannot open", {}},
      {"zero.vxg", true, "", "not a Vexo drawing: the file is empty", {}},
      {"letter.vxg", true, "Dear Sir,\r\n", "not a Vexo drawing", {}},
      {"damaged.vxg",
       true,
       std::string(kDrawing) + " 1  1  1  1  9  0  0 \r\n 1  1 \r\n 2  2 \r\n",
       "damaged after 5 objects",
       {}},
      {"empty.vxg", true, "% Output of vexo\r\n 0  0  0  0 \r\n", "no objects", {}},
      {"many.vxg", true, tooMany, "more objects than the store holds", {"--settings", "small.ini"}},
  };
  TempDir::Write(dir_.File("small.ini"), "MaxObject=4\r\n");
  for (const Case& c : cases) {
    const std::string path = dir_.File(c.name);
    if (c.present) TempDir::Write(path, c.content);
    for (const char* type : {"--save", "gra", "xbm"}) {
      TempDir::Write(out, "precious");
      std::vector<std::string> args;
      if (std::string(type) == "--save") {
        args = {"--save", path, out};
      } else {
        args = {"--export", type, path, out};
      }
      for (const std::string& e : c.extra) args.push_back(e == "small.ini" ? dir_.File(e) : e);
      const Outcome r = Vexo(dir_, args);
      SCOPED_TRACE(c.name + " " + type);
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(Lines(r.err), 1) << r.err;
      EXPECT_EQ(r.err.rfind("vexo: " + path + ": ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_EQ(TempDir::Read(out), "precious");
      EXPECT_FALSE(std::filesystem::exists(out + ".vexo-tmp"));
    }
  }
  EXPECT_TRUE(std::filesystem::exists(dir_.File("zero.vxg"))) << "the converter deletes nothing";

  const Outcome r = Vexo(dir_, {"--save", in_, dir_.File("no/such/dir/out.vxg")});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("no/such/dir/out.vxg"), std::string::npos) << r.err;

  const Outcome s = Vexo(dir_, {"--save", in_, out, "--settings", dir_.File("absent.ini")});
  EXPECT_EQ(s.code, 1);
  EXPECT_NE(s.err.find("absent.ini: cannot read the settings file"), std::string::npos) << s.err;
}

TEST_F(Converter, SaveRecomputesTheExtentsAndScales) {
  const std::string out = dir_.File("out.vxg");
  TempDir::Write(out, "old");
  Outcome r = Vexo(dir_, {"--save", in_, out, "--settings", settings_});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.out.empty() && r.err.empty()) << r.out << r.err;
  const std::string text = TempDir::Read(out);
  // Drawn: the zigzag from (10, 20), the circle out to (220, 220), the string at 300.
  std::istringstream lines(text);
  std::string header, extents;
  std::getline(lines, header);
  std::getline(lines, extents);
  EXPECT_EQ(header, "% Output of vexo\r");
  EXPECT_EQ(extents.rfind(" 10  3", 0), 0u) << extents;
  Store saved = Load(out);
  Store original = Load(in_);
  ASSERT_EQ(saved.ObjCount, 5);
  for (int o = 0; o < 5; ++o) {
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(saved.Head(o, slot), original.Head(o, slot));
    for (int n = 0; n <= original.Head(o, LastNode); ++n) {
      EXPECT_EQ(saved.NodeX(o, n), original.NodeX(o, n));
      EXPECT_EQ(saved.NodeY(o, n), original.NodeY(o, n));
    }
  }

  for (const char* scale : {"200", "150.7", "50"}) {
    r = Vexo(dir_, {"--save", in_, out, "--scale", scale, "--settings", settings_});
    ASSERT_EQ(r.code, 0) << r.err;
    const float f = std::stoi(scale) / 100.0f;
    Store scaled = Load(out);
    EXPECT_EQ(scaled.NodeX(0, 1), 30.5f * f) << scale;
    EXPECT_EQ(scaled.NodeX(2, 2), 20 * f) << "radius, " << scale;
    EXPECT_EQ(scaled.Head(3, Width), 10) << "font size kept, " << scale;
    EXPECT_EQ(scaled.NodeX(3, 1), 65) << "characters kept, " << scale;
    EXPECT_EQ(scaled.BoxMinX, std::floor(saved.BoxMinX * f)) << scale;
    EXPECT_EQ(scaled.BoxMaxY, std::floor(saved.BoxMaxY * f)) << scale;
  }
}

TEST_F(Converter, SettingsFileIsReadAndNeverWritten) {
  const std::string out = dir_.File("out.tex");
  const std::string appIni = std::filesystem::path(VEXO_EXE).parent_path() / "Vexo.ini";
  const bool appIniBefore = std::filesystem::exists(appIni);

  ASSERT_EQ(Vexo(dir_, {"--export", "pictex", in_, out, "--settings", settings_}).code, 0);
  EXPECT_NE(TempDir::Read(out).find("\\xpt\\rm "), std::string::npos);

  const std::string latex =
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nXpt=False\r\n";
  TempDir::Write(settings_, latex);
  ASSERT_EQ(Vexo(dir_, {"--settings", settings_, "--export", "pictex", in_, out}).code, 0);
  EXPECT_NE(TempDir::Read(out).find("\\normalsize\\rm "), std::string::npos);
  EXPECT_EQ(TempDir::Read(settings_), latex);

  TempDir::Write(settings_, "MaxNode=4\r\n");
  TempDir::Write(dir_.File("long.vxg"),
                 "% Output of vexo\r\n0 0 0 0\r\n1 5 5 5 0 0 0\r\n0 0 1 1 2 2 3 3 4 4 5 5\r\n");
  const Outcome r =
      Vexo(dir_, {"--export", "gra", dir_.File("long.vxg"), out, "--settings", settings_});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("LastNode 5 is outside 0..4"), std::string::npos) << r.err;
  EXPECT_EQ(TempDir::Read(settings_), "MaxNode=4\r\n");

  TempDir::Write(settings_, "");
  EXPECT_EQ(Vexo(dir_, {"--export", "gra", in_, out, "--settings", settings_}).code, 0);
  EXPECT_TRUE(std::filesystem::exists(settings_)) << "an empty settings file stays";
  EXPECT_EQ(std::filesystem::exists(appIni), appIniBefore);
}

TEST_F(Converter, EveryExportTypeWritesItsFormat) {
  const std::pair<const char*, const char*> types[] = {
      {"gra", " Ngraph GRA file\r\n"},
      {"pictex", "\\beginpicture"},
      {"eepic", "\\begin{picture}"},
      {"eepicemu", "\\begin{picture}"},
      {"curves", "curves.sty"},
      {"xbm", "#define vexo_width "},
      {"tikz", "\\begin{tikzpicture}"},
      {"svg", "<svg xmlns="},
      {"pdf", "%PDF-"},
  };
  std::vector<std::string> outputs;
  for (const auto& [type, marker] : types) {
    const std::string out = dir_.File(std::string("out.") + type);
    const Outcome r = Vexo(dir_, {"--export", type, in_, out, "--settings", settings_});
    ASSERT_EQ(r.code, 0) << type << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::string text = TempDir::Read(out);
    EXPECT_NE(text.find(marker), std::string::npos) << type;
    if (std::string(type) != "pdf") {
      EXPECT_NE(text.find("\r\n"), std::string::npos) << type;
    }
    EXPECT_FALSE(std::filesystem::exists(out + ".vexo-tmp"));
    outputs.push_back(text);
  }
  EXPECT_NE(outputs[2], outputs[3]) << "eepic and eepicemu differ";
  // The bitmap frame comes from the extents of the redraw, not from the file's 0 0 0 0.
  EXPECT_EQ(outputs[5].find("#define vexo_width  16 "), std::string::npos);
}

// A Latin and a Japanese string take two fonts, which the PDF lists in the
// order of a hash table: with SOURCE_DATE_EPOCH every run gives the same bytes.
TEST_F(Converter, PdfWithAFixedDateIsTheSameOnEveryRun) {
  const std::string in = dir_.File("two_fonts.vxg");
  TempDir::Write(in,
                 "% Output of vexo\r\n0 0 0 0\r\n10 2 0 -1 10 0 0\r\n40 40\r\n120 0\r\n"
                 "65 0\r\n10 2 0 -1 10 0 0\r\n40 80\r\n229 101\r\n44 103\r\n");
  std::string first;
  for (int run = 0; run < 4; ++run) {
    const std::string out = dir_.File("run.pdf");
    const Outcome r =
        RunCommand(dir_, VexoCommand("QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=1700000000",
                                     {"--export", "pdf", in, out, "--settings", settings_}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string pdf = TempDir::Read(out);
    if (run == 0) first = pdf;
    EXPECT_EQ(pdf, first) << "run " << run;
  }
}

}  // namespace
}  // namespace vexo
