// SPDX-License-Identifier: MIT
#include "export/write_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "export/xbm.h"
#include "export_fixture.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::Drawing;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class WriteExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vexo-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    d_.Extents(0, 100, 0, 40);
    d_.String(20, 30, u"\u3042");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  Drawing d_;
};

TEST_F(WriteExportTest, EachTypeRunsItsExporter) {
  const struct {
    int type;
    const char* first;
  } cases[] = {
      {0, " Ngraph GRA file\r\n"},
      {1, "% Output of vexo in PiCTeX format\r\n"},
      {2, "% Output of vexo in eepic format\r\n"},
      {3, "% Output of vexo in eepic format\r\n"},
      {4, "% Output of vexo in curves.sty format\r\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(WriteExport(out, d_.store, d_.settings, c.type, "UTF-8", error)) << error;
    EXPECT_EQ(out.str().rfind(c.first, 0), 0u) << c.type;
    EXPECT_EQ(out.str().find("(emulated)") != std::string::npos, c.type == 3);
  }
}

TEST_F(WriteExportTest, UnknownTypesAndAFailedStreamAreErrors) {
  for (int type : {-1, 5, 8, 9}) {
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteExport(out, d_.store, d_.settings, type, "UTF-8", error));
    EXPECT_FALSE(error.empty());
  }
  std::ostringstream bad;
  bad.setstate(std::ios::badbit);
  std::string error;
  EXPECT_FALSE(WriteExport(bad, d_.store, d_.settings, 1, "UTF-8", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(WriteExportTest, PathGetsTheStreamTextInTheGivenSet) {
  const fs::path out = dir_ / "pic.tex";
  std::string error;
  ASSERT_TRUE(WriteExport(out.string(), d_.store, d_.settings, 1, error, nullptr, "EUC-JP"))
      << error;
  const std::string text = ReadAll(out);
  EXPECT_NE(text.find("\\tendm \xa4\xa2}}[lt] at 20 10\r\n"), std::string::npos) << text;
  std::ostringstream direct;
  ASSERT_TRUE(WriteExport(direct, d_.store, d_.settings, 1, "EUC-JP", error));
  EXPECT_EQ(text, direct.str());
  // A three-byte EUC-JP code (JIS X 0212), which no Japanese engine reads.
  Drawing caron;
  caron.String(20, 10, u"\u02c7");
  std::ostringstream euc;
  ASSERT_TRUE(WriteExport(euc, caron.store, caron.settings, 1, "EUC-JP", error));
  EXPECT_NE(euc.str().find(" ?}}[lt] at 20 "), std::string::npos) << euc.str();
  // Shift_JIS can end a character in a backslash byte: TeX gets UTF-8.
  std::ostringstream sjis;
  ASSERT_TRUE(WriteExport(sjis, d_.store, d_.settings, 1, "SHIFT_JIS", error));
  EXPECT_NE(sjis.str().find("\\tendm \xe3\x81\x82}}[lt] at 20 10\r\n"), std::string::npos);
  // Only the file itself is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(WriteExportTest, FailedWriteIsReportedAndLeavesTheOldFile) {
  std::string error;
  EXPECT_FALSE(
      WriteExport((dir_ / "missing" / "pic.gra").string(), d_.store, d_.settings, 0, error));
  EXPECT_EQ(error, "cannot write: No such file or directory");

  // A directory in the way cannot be replaced: it stays as it was.
  const fs::path blocked = dir_ / "blocked.tex";
  fs::create_directories(blocked / "inside");
  error.clear();
  EXPECT_FALSE(WriteExport(blocked.string(), d_.store, d_.settings, 4, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
}

TEST_F(WriteExportTest, AnExportOfMoreThanAGibibyteIsRefusedBeforeTheFileIsTouched) {
  // Settings the reader accepts: every node interval of a curve split into
  // 16 383 steps, which the interpolating exports write as points.
  Drawing d;
  d.store.Allocate(255, 31);
  d.Extents(0, 300, 0, 300);
  for (int i = 0; i < 250; ++i) {
    const float y = static_cast<float>(i);
    d.Line(kCurve, {{10, y},
                    {30, y + 30},
                    {50, y},
                    {70, y + 30},
                    {90, y},
                    {110, y + 30},
                    {130, y},
                    {150, y + 30},
                    {170, y},
                    {190, y + 30},
                    {210, y}});
  }
  d.settings.InterpolCurve = 32767;
  d.settings.InterpolLimit = 0.001f;
  const fs::path out = dir_ / "pic.out";
  for (const int type : {kExportGra, kExportEepic, kExportEepicemu, kExportCurves}) {
    std::ofstream(out) << "old";
    std::string error;
    EXPECT_FALSE(WriteExport(out.string(), d.store, d.settings, type, error)) << type;
    EXPECT_EQ(error.rfind("would be 1.", 0), 0u) << error;
    EXPECT_NE(error.find(" GB: "), std::string::npos) << error;
    EXPECT_EQ(ReadAll(out), "old") << type;
  }
  // Exports that write curves as curves, and the same drawing at the usual
  // settings, are written.
  for (const int type : {kExportPictex, kExportTikz, kExportSvg}) {
    std::string error;
    EXPECT_TRUE(WriteExport(out.string(), d.store, d.settings, type, error)) << error;
  }
  d.settings = Settings{};
  std::string error;
  EXPECT_TRUE(WriteExport(out.string(), d.store, d.settings, kExportGra, error)) << error;
  EXPECT_LT(fs::file_size(out), 1u << 20);
  // The most steps the settings allow would come to more than a gibibyte, but
  // at these distances each interval takes one step.
  d.settings.InterpolCurve = 32767;
  d.settings.InterpolLimit = 1000;
  for (const int type : {kExportEepic, kExportCurves}) {
    EXPECT_TRUE(WriteExport(out.string(), d.store, d.settings, type, error)) << error;
    EXPECT_LT(fs::file_size(out), 1u << 20);
  }
}

TEST_F(WriteExportTest, OverwritesAnOldFile) {
  const fs::path out = dir_ / "pic.gra";
  std::ofstream(out) << "old";
  std::string error;
  ASSERT_TRUE(WriteExport(out.string(), d_.store, d_.settings, 0, error, nullptr, "UTF-8"));
  EXPECT_EQ(ReadAll(out).rfind(" Ngraph GRA file\r\n", 0), 0u);
}

class BlankPixels : public PixelSource {
 public:
  Rgb PixelAt(int, int) const override { return Rgb{}; }
  Rgb BackColor() const override { return Rgb{}; }
};

TEST_F(WriteExportTest, BitmapNeedsPixels) {
  const fs::path out = dir_ / "pic.xbm";
  std::string error;
  EXPECT_FALSE(WriteExport(out.string(), d_.store, d_.settings, 5, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(out));
  BlankPixels pixels;
  error.clear();
  ASSERT_TRUE(WriteExport(out.string(), d_.store, d_.settings, 5, error, &pixels)) << error;
  EXPECT_EQ(ReadAll(out).rfind("#define vexo_width  120 \r\n", 0), 0u) << ReadAll(out);
}

}  // namespace
}  // namespace vexo
