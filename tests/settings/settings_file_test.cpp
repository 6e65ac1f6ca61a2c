// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::TempDir;

constexpr ScreenTwips kScreen{19200, 11520};

// The file written from defaults, one entry per line (CR LF added below).
const std::vector<std::string> kDefaultLines = {
    "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]",
    "[   Setting may be changed by directly editing this file.]",
    "[   To retrieve default settings, remove this file.]",
    "[Top]",
    "Top=1000",
    "[Left]",
    "Left=1000",
    "[Height]",
    "Height=5600",
    "[Width]",
    "Width=8000",
    "[MaxObject = (maximum number of the objects)-1]",
    "MaxObject=255",
    "[MaxNode = (max. # of nodes in one obj)-1 and max. string length]",
    "MaxNode=31",
    "[LoadingPath]",
    "LoadingPath=/opt/vexo/",
    "[StringTop]",
    "StringTop=65",
    "[StringLeft]",
    "StringLeft=65",
    "[PreviewTop]",
    "PreviewTop=1000",
    "[PreviewLeft]",
    "PreviewLeft=1000",
    "[Sound]",
    "Sound=False",
    "[Voice]",
    "Voice=False",
    "[Language]",
    "Japanese=False",
    "[Character Pitch]",
    "NgraphPitch=False",
    "[Font Size Set]",
    "Xpt=True",
    "[Japanese TeX]",
    "NTTJTeX=True",
    "[Style File]",
    "Eepicsup=True",
    "[Arrow Head]",
    "Eepicarrow=True",
    "[Arrow Head Proportion]",
    "[  length = (arrowhead + darrowhead * thickness) times 0.25mm]",
    "arrowhead=8",
    "darrowhead=1.5",
    "[  angle = Pi / narrowdirect]",
    "narrowdirect=9",
    "[  inward correction angle for arcs = Pi / narcarrowd]",
    "narcarrowd=30",
    "[DashLimit: use \\dashline[0] if distance < DashLimit in eepic.sty]",
    "DashLimit=41",
    "[InterpolLimit : no interpolation if distance < interpollimit]",
    "InterpolLimit=5",
    "[InterpolCurve = # of interpolation points between two nodes]",
    "InterpolCurve=10",
    "[Pi / InterpolAng = interpol. pts. at every this angle]",
    "InterpolAng=36",
    "[End: Do NOT remove these two last lines.]",
    "END",
};

std::string Joined(const std::vector<std::string>& lines, const char* eol = "\r\n") {
  std::string out;
  for (const auto& l : lines) out += l + eol;
  return out;
}

// Compares every field the file carries, plus the derived values.
void ExpectSameSettings(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.MainTop, b.MainTop);
  EXPECT_EQ(a.MainLeft, b.MainLeft);
  EXPECT_EQ(a.MainHeight, b.MainHeight);
  EXPECT_EQ(a.MainWidth, b.MainWidth);
  EXPECT_EQ(a.MaxObject, b.MaxObject);
  EXPECT_EQ(a.MaxNode, b.MaxNode);
  EXPECT_EQ(a.LoadingPath, b.LoadingPath);
  EXPECT_EQ(a.StringTop, b.StringTop);
  EXPECT_EQ(a.StringLeft, b.StringLeft);
  EXPECT_EQ(a.PreviewTop, b.PreviewTop);
  EXPECT_EQ(a.PreviewLeft, b.PreviewLeft);
  EXPECT_EQ(a.Sound, b.Sound);
  EXPECT_EQ(a.Voice, b.Voice);
  EXPECT_EQ(a.Japanese, b.Japanese);
  EXPECT_EQ(a.NgraphPitch, b.NgraphPitch);
  EXPECT_EQ(a.Xpt, b.Xpt);
  EXPECT_EQ(a.NTTJTeX, b.NTTJTeX);
  EXPECT_EQ(a.Eepicsup, b.Eepicsup);
  EXPECT_EQ(a.Eepicarrow, b.Eepicarrow);
  EXPECT_EQ(a.arrowhead, b.arrowhead);
  EXPECT_EQ(a.darrowhead, b.darrowhead);
  EXPECT_EQ(a.narrowdirect, b.narrowdirect);
  EXPECT_EQ(a.narcarrowd, b.narcarrowd);
  EXPECT_EQ(a.DashLimit, b.DashLimit);
  EXPECT_EQ(a.InterpolLimit, b.InterpolLimit);
  EXPECT_EQ(a.InterpolCurve, b.InterpolCurve);
  EXPECT_EQ(a.InterpolAng, b.InterpolAng);
  EXPECT_EQ(a.MainBackColor, b.MainBackColor);
  EXPECT_EQ(a.MainForeColor, b.MainForeColor);
  EXPECT_EQ(a.ColorGiven, b.ColorGiven);
  EXPECT_EQ(a.PitchFamily, b.PitchFamily);
  EXPECT_EQ(a.SizeDeclSet, b.SizeDeclSet);
  EXPECT_EQ(a.JTeXType, b.JTeXType);
  EXPECT_EQ(a.StyleFileIndex, b.StyleFileIndex);
  EXPECT_EQ(a.ArrowAngle, b.ArrowAngle);
  EXPECT_EQ(a.ArcArrowCorrection, b.ArcArrowCorrection);
}

class SettingsFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string ini = dir.File("Vexo.ini");

  // Reads a file made of the marker and the given lines (LF ended).
  Settings ReadLines(const std::vector<std::string>& lines, ScreenTwips screen = kScreen) {
    TempDir::Write(ini, Joined(lines, "\n"));
    Settings s;
    ReadSettings(s, ini, "/opt/vexo", screen);
    return s;
  }
};

TEST_F(SettingsFileTest, DefaultsWithoutFile) {
  Settings s;
  s.Sound = true;  // leftovers from before must not survive
  s.MaxNode = 99;
  ReadSettings(s, ini, "/opt/vexo", kScreen);
  EXPECT_TRUE(s.FirstRun);
  EXPECT_EQ(s.AppDir, "/opt/vexo/");
  EXPECT_EQ(s.LoadingPath, "/opt/vexo/");
  EXPECT_FALSE(s.Sound);
  EXPECT_EQ(s.MaxNode, 31);
  EXPECT_EQ(s.PreviewTop, 1000);
  EXPECT_EQ(s.PreviewLeft, 1000);
  EXPECT_EQ(s.ArrowAngle, 3.14159f / 9.0f);
  EXPECT_EQ(s.ArcArrowCorrection, 3.14159f / 30.0f);
  EXPECT_EQ(s.StyleFileIndex, 1);
  EXPECT_EQ(s.SizeDeclSet, 0);
  EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(SettingsFileTest, DefaultsWriteExactlyTheDocumentedLines) {
  ASSERT_EQ(kDefaultLines.size(), 59u);
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  ASSERT_TRUE(WriteSettings(s, ini));
  EXPECT_EQ(TempDir::Read(ini), Joined(kDefaultLines));
  EXPECT_FALSE(std::filesystem::exists(ini + ".vexo-tmp"));

  // Reading that file back gives the defaults, except that the marker was found.
  Settings back;
  ReadSettings(back, ini, "/opt/vexo/", kScreen);
  EXPECT_FALSE(back.FirstRun);
  ExpectSameSettings(back, s);
}

TEST_F(SettingsFileTest, RoundTripOfChangedValues) {
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  s.MainTop = -120;
  s.MainLeft = 30;
  s.MainHeight = 7000;
  s.MainWidth = 9000;
  s.MaxObject = 1000;
  s.MaxNode = 200;
  s.LoadingPath = "/home/u/figures with blanks/";
  s.StringTop = 1;
  s.StringLeft = 2;
  s.PreviewTop = 3;
  s.PreviewLeft = 4;
  s.Sound = true;
  s.Voice = true;
  s.Japanese = true;
  s.NgraphPitch = true;
  s.Xpt = false;
  s.NTTJTeX = false;
  s.Eepicsup = true;
  s.Eepicarrow = false;
  s.arrowhead = 0.1f;
  s.darrowhead = 1234567.0f;
  s.narrowdirect = 7;
  s.narcarrowd = 32767;
  s.DashLimit = 0.000123f;
  s.InterpolLimit = -2.5f;
  s.InterpolCurve = 1;
  s.InterpolAng = 72;
  s.MainBackColor = 0;
  s.MainForeColor = 16777215;
  s.ColorGiven = true;
  s.SyncDerived();
  ASSERT_TRUE(WriteSettings(s, ini));

  const std::string text = TempDir::Read(ini);
  EXPECT_NE(text.find("\r\narrowhead=0.1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nDashLimit=0.000123\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n[MainBackColor]\r\nMainBackColor=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n[MainForeColor]\r\nMainForeColor=16777215\r\n"), std::string::npos);

  Settings back;
  ReadSettings(back, ini, "/elsewhere/", kScreen);
  ExpectSameSettings(back, s);
  EXPECT_EQ(back.PitchFamily, 1);
  EXPECT_EQ(back.SizeDeclSet, 1);
  EXPECT_EQ(back.JTeXType, 1);
}

TEST_F(SettingsFileTest, AValueWithALineEndIsLeftOutAndCannotSetOtherKeys) {
  // A directory name can hold any byte but the slash and NUL.
  for (const std::string& path :
       {std::string("/tmp/x\nMaxObject=4\nEND\n"), std::string("/tmp/x\r\nMaxObject=4\r\nEND"),
        std::string("/tmp/x\rMaxObject=4"), std::string("/tmp/x\0MaxObject=4", 18)}) {
    Settings s;
    ReadSettings(s, ini, "/opt/vexo/", kScreen);
    s.MaxObject = 1000;
    s.LoadingPath = path;
    s.InterpolAng = 72;  // a key after LoadingPath and the injected END
    ASSERT_TRUE(WriteSettings(s, ini));
    Settings back;
    ReadSettings(back, ini, "/opt/vexo/", kScreen);
    SCOPED_TRACE(path);
    EXPECT_EQ(back.MaxObject, 1000);
    EXPECT_EQ(back.InterpolAng, 72);
    EXPECT_EQ(back.LoadingPath, "/opt/vexo/") << "the default";
  }
}

TEST_F(SettingsFileTest, ColourLinesOnlyForSetColours) {
  struct Case {
    bool given;
    int32_t back, fore;
    bool backLine, foreLine;
  };
  const Case cases[] = {
      {false, 255, 255, false, false},  // not given: nothing written, whatever the values
      {true, -1, -1, false, false},
      {true, 65280, -1, true, false},
      {true, -1, 0, false, true},
  };
  for (const Case& c : cases) {
    Settings s;
    ReadSettings(s, ini, "/opt/vexo/", kScreen);
    s.ColorGiven = c.given;
    s.MainBackColor = c.back;
    s.MainForeColor = c.fore;
    ASSERT_TRUE(WriteSettings(s, ini));
    const std::string text = TempDir::Read(ini);
    EXPECT_EQ(text.find("[MainBackColor]") != std::string::npos, c.backLine) << c.back;
    EXPECT_EQ(text.find("[MainForeColor]") != std::string::npos, c.foreLine) << c.fore;
    // The colour lines sit just before the end lines.
    const std::string tail = "[End: Do NOT remove these two last lines.]\r\nEND\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  }
}

TEST_F(SettingsFileTest, SnapModesAreWrittenOnlyWhileOnAndReadBack) {
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  ASSERT_TRUE(WriteSettings(s, ini));
  EXPECT_EQ(TempDir::Read(ini).find("Snap"), std::string::npos);

  s.Snap.nodes = true;
  s.Snap.intersections = true;
  s.Snap.angles = true;
  ASSERT_TRUE(WriteSettings(s, ini));
  const std::string text = TempDir::Read(ini);
  EXPECT_NE(text.find("\r\nSnapNodes=True\r\nSnapIntersections=True\r\nSnapAngles=True\r\n"
                      "[End: Do NOT remove these two last lines.]\r\nEND\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("SnapCentres"), std::string::npos);
  Settings back;
  ReadSettings(back, ini, "/opt/vexo/", kScreen);
  EXPECT_TRUE(back.Snap.nodes);
  EXPECT_FALSE(back.Snap.centres);
  EXPECT_FALSE(back.Snap.onObjects);
  EXPECT_TRUE(back.Snap.intersections);
  EXPECT_TRUE(back.Snap.angles);
  // A hand-edited False reads as off.
  EXPECT_FALSE(ReadLines({"snapnodes=False", "SnapOnObjects=TRUE"}).Snap.nodes);
  EXPECT_TRUE(ReadLines({"snapnodes=False", "SnapOnObjects=TRUE"}).Snap.onObjects);
}

TEST_F(SettingsFileTest, BackColourMinusOneAloneIsGivenButNotWritten) {
  Settings s = ReadLines({"MainBackColor=-1"});
  EXPECT_TRUE(s.ColorGiven);
  EXPECT_EQ(s.MainBackColor, -1);
  ASSERT_TRUE(WriteSettings(s, ini));
  EXPECT_EQ(TempDir::Read(ini).find("Color"), std::string::npos);
}

TEST_F(SettingsFileTest, MarkerAnywhereAndMissingMarker) {
  EXPECT_TRUE(ReadLines({"Sound=True"}).FirstRun);
  Settings s =
      ReadLines({"Sound=True", "[comment]",
                 "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]", "Voice=True"});
  EXPECT_FALSE(s.FirstRun);
  EXPECT_TRUE(s.Sound);
  EXPECT_TRUE(s.Voice);
  // Only the exact line counts as the marker.
  EXPECT_TRUE(ReadLines({"[Vexo.Ini for Vexo.Exe: very first line cannot be removed.] "}).FirstRun);
  EXPECT_TRUE(ReadLines({"[vexo.ini for vexo.exe: very first line cannot be removed.]"}).FirstRun);
}

// One hand-edited line and what it does to one setting.
struct LineCase {
  std::string line;
  std::function<bool(const Settings&)> check;
  const char* what;
};

TEST_F(SettingsFileTest, HandEditedLines) {
  const std::vector<LineCase> cases = {
      {"sound=true", [](const Settings& s) { return s.Sound; }, "lower-case key and value"},
      {"Sound =True", [](const Settings& s) { return !s.Sound; }, "blank before = hides the key"},
      {"Sound= True", [](const Settings& s) { return !s.Sound; }, "blank after = is kept"},
      {"Sound=TRUE ", [](const Settings& s) { return !s.Sound; }, "trailing blank is False"},
      {"Xpt=", [](const Settings& s) { return !s.Xpt && s.SizeDeclSet == 1; }, "empty flag"},
      {"Xpt=yes", [](const Settings& s) { return !s.Xpt; }, "other text is False"},
      {"NgraphPitch=tRuE", [](const Settings& s) { return s.NgraphPitch && s.PitchFamily == 1; },
       "flag sets its index"},
      {"Eepicsup=False", [](const Settings& s) { return s.StyleFileIndex == 0 && !s.Eepicarrow; },
       "arrow needs eepicsup"},
      {"NTTJTeX=false", [](const Settings& s) { return s.JTeXType == 1; }, "JTeX index"},
      {"Voice=True", [](const Settings& s) { return !s.Voice; }, "voice needs sound"},
      {"MaxNode=", [](const Settings& s) { return s.MaxNode == 31; }, "empty reads 0, restored"},
      {"MaxNode=31.5", [](const Settings& s) { return s.MaxNode == 32; }, "half to even up"},
      {"MaxNode=30.5", [](const Settings& s) { return s.MaxNode == 30; }, "half to even down"},
      {"MaxNode=4", [](const Settings& s) { return s.MaxNode == 4; }, "lowest capacity"},
      {"MaxNode=3.4", [](const Settings& s) { return s.MaxNode == 31; }, "below 4"},
      {"MaxObject=32767", [](const Settings& s) { return s.MaxObject == 32767; }, "top capacity"},
      {"MaxObject=32766.5", [](const Settings& s) { return s.MaxObject == 32766; },
       "rounds to even"},
      {"MaxObject=32768", [](const Settings& s) { return s.MaxObject == 255; }, "above top"},
      {"MaxObject=99999", [](const Settings& s) { return s.MaxObject == 255; }, "too big"},
      {"MaxObject=-5", [](const Settings& s) { return s.MaxObject == 255; }, "negative"},
      {"MaxObject=1e999", [](const Settings& s) { return s.MaxObject == 255; }, "overflow"},
      {"MaxObject=2e3xyz", [](const Settings& s) { return s.MaxObject == 2000; }, "exponent"},
      {"narrowdirect=9.9", [](const Settings& s) { return s.narrowdirect == 9; }, "floored"},
      {"narrowdirect=0.5", [](const Settings& s) { return s.narrowdirect == 9; }, "floors to 0"},
      {"narrowdirect=0", [](const Settings& s) { return s.narrowdirect == 9 && s.ArrowAngle > 0; },
       "zero divisor"},
      {"narcarrowd=-3", [](const Settings& s) { return s.narcarrowd == 30; }, "negative divisor"},
      {"narcarrowd=32767.9", [](const Settings& s) { return s.narcarrowd == 32767; }, "top"},
      {"narcarrowd=32768", [](const Settings& s) { return s.narcarrowd == 30; }, "too big"},
      {"InterpolCurve=1", [](const Settings& s) { return s.InterpolCurve == 1; }, "lowest count"},
      {"InterpolAng=72abc", [](const Settings& s) { return s.InterpolAng == 72; }, "number prefix"},
      {"InterpolAng=abc", [](const Settings& s) { return s.InterpolAng == 36; }, "no number is 0"},
      {"arrowhead=  -2.25e1", [](const Settings& s) { return s.arrowhead == -22.5f; }, "real"},
      {"darrowhead=.5", [](const Settings& s) { return s.darrowhead == 0.5f; }, "leading point"},
      {"DashLimit=1e39", [](const Settings& s) { return s.DashLimit == 41; }, "beyond float"},
      {"InterpolLimit=x", [](const Settings& s) { return s.InterpolLimit == 0; },
       "real without number"},
      {"Top=12.5", [](const Settings& s) { return s.MainTop == 12; }, "long half to even"},
      {"Left=-13.5", [](const Settings& s) { return s.MainLeft == -14; }, "negative half"},
      {"StringTop=+7", [](const Settings& s) { return s.StringTop == 7; }, "plus sign"},
      {"PreviewLeft=3000000000", [](const Settings& s) { return s.PreviewLeft == 1000; },
       "not a long"},
      {"LoadingPath= /a b/=c ", [](const Settings& s) { return s.LoadingPath == " /a b/=c "; },
       "path verbatim after the first ="},
      {"LoadingPath=", [](const Settings& s) { return s.LoadingPath.empty(); }, "empty path"},
      {"MainForeColor=16777215",
       [](const Settings& s) { return s.MainForeColor == 16777215 && s.ColorGiven; }, "white"},
      {"MainForeColor=16777216",
       [](const Settings& s) { return s.MainForeColor == -1 && !s.ColorGiven; }, "beyond white"},
      {"MainBackColor=-2", [](const Settings& s) { return s.MainBackColor == -1 && !s.ColorGiven; },
       "below -1"},
      {"zoom=400", [](const Settings& s) { return s.Zoom == 400; }, "a zoom step"},
      {"Zoom=50", [](const Settings& s) { return s.Zoom == 50; }, "the smallest zoom step"},
      {"Zoom=250", [](const Settings& s) { return s.Zoom == 100; }, "not a zoom step"},
      {"Zoom=-400", [](const Settings& s) { return s.Zoom == 100; }, "negative zoom"},
      {"Zoom=800x", [](const Settings& s) { return s.Zoom == 800; }, "zoom number prefix"},
      {"Unknown=5", [](const Settings& s) { return s.MaxObject == 255 && s.FirstRun; },
       "unknown key"},
      {"=True", [](const Settings& s) { return !s.Sound; }, "empty key"},
      {"", [](const Settings& s) { return s.MaxObject == 255; }, "empty line"},
  };
  for (const LineCase& c : cases) {
    const Settings s = ReadLines({c.line});
    EXPECT_TRUE(c.check(s)) << c.what << ": \"" << c.line << "\"";
  }
}

TEST_F(SettingsFileTest, LaterLineWins) {
  Settings s = ReadLines({"MaxObject=1000", "MaxObject=500", "MaxObject=99999"});
  EXPECT_EQ(s.MaxObject, 500);  // the out-of-range line keeps the value before it
}

TEST_F(SettingsFileTest, EndLineInAnyCaseStopsReading) {
  for (const char* end : {"END", "end", "End of my notes", "eNd"}) {
    Settings s = ReadLines({"Sound=True", end, "Voice=True", "MaxObject=1000"});
    EXPECT_TRUE(s.Sound) << end;
    EXPECT_FALSE(s.Voice) << end;
    EXPECT_EQ(s.MaxObject, 255) << end;
  }
  // "=" makes it a key line, and "EN" is too short: neither ends the reading.
  Settings s = ReadLines({"END=1", "EN", " END", "MaxObject=1000"});
  EXPECT_EQ(s.MaxObject, 1000);
}

TEST_F(SettingsFileTest, FileWithoutEndIsReadToItsEnd) {
  TempDir::Write(ini, "MaxObject=1000\r\nMaxNode=40");  // no final line break either
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  EXPECT_EQ(s.MaxObject, 1000);
  EXPECT_EQ(s.MaxNode, 40);
}

TEST_F(SettingsFileTest, LineEndsCrLfAndLf) {
  // A CR left on the value would make "True" unreadable.
  for (const char* eol : {"\r\n", "\n"}) {
    TempDir::Write(ini, Joined({"[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]",
                                "Sound=True", "LoadingPath=/x/", "END"},
                               eol));
    Settings s;
    ReadSettings(s, ini, "/opt/vexo/", kScreen);
    EXPECT_FALSE(s.FirstRun);
    EXPECT_TRUE(s.Sound);
    EXPECT_EQ(s.LoadingPath, "/x/");
  }
}

TEST_F(SettingsFileTest, ScreenFitWhenTheLineIsRead) {
  // 11520 twips high, 19200 wide: limits 10368 and 17280.
  Settings s = ReadLines({"Top=50", "Height=99999", "Width=17280", "Left=40"});
  EXPECT_EQ(s.MainHeight, 9216);
  EXPECT_EQ(s.MainTop, 1152);
  EXPECT_EQ(s.MainWidth, 17280);  // exactly 0.9 x is not more than it
  EXPECT_EQ(s.MainLeft, 40);

  s = ReadLines({"Width=17281", "Left=40", "Height=99999", "Top=7"});
  EXPECT_EQ(s.MainWidth, 15360);
  EXPECT_EQ(s.MainLeft, 40);  // a later position line overrides the adjusted one
  EXPECT_EQ(s.MainTop, 7);

  // An odd screen size rounds half to even: 0.8 x 1001 = 800.8, 0.1 x 1005 = 100.5.
  s = ReadLines({"Height=5000", "Width=5000"}, ScreenTwips{1005, 1001});
  EXPECT_EQ(s.MainHeight, 801);
  EXPECT_EQ(s.MainTop, 100);
  EXPECT_EQ(s.MainWidth, 804);
  EXPECT_EQ(s.MainLeft, 100);

  // Defaults are never compared with the screen.
  s = ReadLines({"Sound=True"}, ScreenTwips{1000, 1000});
  EXPECT_EQ(s.MainHeight, 5600);
  EXPECT_EQ(s.MainWidth, 8000);
}

TEST_F(SettingsFileTest, TooManyNodeSlotsFallBackToDefaults) {
  // 4096 x 4096 = 2^24 slots is allowed, one more object is not.
  Settings s = ReadLines({"MaxObject=4095", "MaxNode=4095"});
  EXPECT_EQ(s.MaxObject, 4095);
  EXPECT_EQ(s.MaxNode, 4095);
  s = ReadLines({"MaxObject=4096", "MaxNode=4095"});
  EXPECT_EQ(s.MaxObject, 255);
  EXPECT_EQ(s.MaxNode, 31);
}

TEST_F(SettingsFileTest, UnreadableFileGivesDefaults) {
  // A directory where the file should be, and a file full of binary junk.
  std::filesystem::create_directory(ini);
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  EXPECT_TRUE(s.FirstRun);
  EXPECT_EQ(s.MaxObject, 255);

  const std::string junk = dir.File("junk.ini");
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 256);
  TempDir::Write(junk, bytes);
  ReadSettings(s, junk, "/opt/vexo/", kScreen);
  EXPECT_GE(s.MaxObject, 4);
  EXPECT_GE(s.narrowdirect, 1);
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFile) {
  Settings s;
  ReadSettings(s, ini, "/opt/vexo/", kScreen);
  EXPECT_FALSE(WriteSettings(s, dir.File("no/such/dir/Vexo.ini")));

  // The target is a directory: rename cannot replace it.
  const std::string blocked = dir.File("blocked");
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(WriteSettings(s, blocked));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(std::filesystem::exists(blocked + ".vexo-tmp"));

  // The temporary cannot be created in a directory that cannot be written
  // to: the old file stays as it was. Root may write there anyway; then the
  // file must be the whole new one, and no temporary is left either way.
  const std::string reference = dir.File("reference.ini");
  ASSERT_TRUE(WriteSettings(s, reference));
  TempDir::Write(ini, "old\r\n");
  const auto before = std::distance(std::filesystem::directory_iterator(dir.Dir()),
                                    std::filesystem::directory_iterator());
  std::filesystem::permissions(dir.Dir(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const bool ok = WriteSettings(s, ini);
  std::filesystem::permissions(dir.Dir(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(TempDir::Read(ini), ok ? TempDir::Read(reference) : "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()),
                          std::filesystem::directory_iterator()),
            before);
}

}  // namespace
}  // namespace vexo
