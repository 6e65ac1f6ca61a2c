// SPDX-License-Identifier: MIT
// Clearing the drawing, leaving the program, and the settings file it writes.
#include <QDir>
#include <QFileInfo>

#include "main_fixture.h"

namespace vexo::test {
namespace {

// The file an untouched first run writes: the defaults and the placed window.
std::vector<std::string> DefaultIni(const std::string& appDir, long top, long left, long height,
                                    long width) {
  // clang-format off
  return {
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]",
      "[   Setting may be changed by directly editing this file.]",
      "[   To retrieve default settings, remove this file.]",
      "[Top]", "Top=" + std::to_string(top),
      "[Left]", "Left=" + std::to_string(left),
      "[Height]", "Height=" + std::to_string(height),
      "[Width]", "Width=" + std::to_string(width),
      "[MaxObject = (maximum number of the objects)-1]", "MaxObject=255",
      "[MaxNode = (max. # of nodes in one obj)-1 and max. string length]", "MaxNode=31",
      "[LoadingPath]", "LoadingPath=" + appDir,
      "[StringTop]", "StringTop=65",
      "[StringLeft]", "StringLeft=65",
      "[PreviewTop]", "PreviewTop=1000",
      "[PreviewLeft]", "PreviewLeft=1000",
      "[Sound]", "Sound=False",
      "[Voice]", "Voice=False",
      "[Language]", "Japanese=False",
      "[Character Pitch]", "NgraphPitch=False",
      "[Font Size Set]", "Xpt=True",
      "[Japanese TeX]", "NTTJTeX=True",
      "[Style File]", "Eepicsup=True",
      "[Arrow Head]", "Eepicarrow=True",
      "[Arrow Head Proportion]",
      "[  length = (arrowhead + darrowhead * thickness) times 0.25mm]",
      "arrowhead=8", "darrowhead=1.5",
      "[  angle = Pi / narrowdirect]", "narrowdirect=9",
      "[  inward correction angle for arcs = Pi / narcarrowd]", "narcarrowd=30",
      "[DashLimit: use \\dashline[0] if distance < DashLimit in eepic.sty]", "DashLimit=41",
      "[InterpolLimit : no interpolation if distance < interpollimit]", "InterpolLimit=5",
      "[InterpolCurve = # of interpolation points between two nodes]", "InterpolCurve=10",
      "[Pi / InterpolAng = interpol. pts. at every this angle]", "InterpolAng=36",
      "[End: Do NOT remove these two last lines.]",
      "END",
  };
  // clang-format on
}

TEST_F(MainWindowTest, ExitWithEmptyStoreEndsAtOnceAndWritesTheFile) {
  Start();
  Click("cmdVexoend");
  EXPECT_TRUE(ended_);
  EXPECT_TRUE(W().Unloaded());
  EXPECT_FALSE(W().isVisible());
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
  EXPECT_EQ(TopLevel("frmVclosing"), nullptr);
  // An untouched window writes back exactly the twips it was placed with.
  EXPECT_EQ(IniLines(), DefaultIni(AppDir(), 1000, 1000, 5600, 8000));
}

TEST_F(MainWindowTest, WrittenGeometryIsTheWindowsRealFrame) {
  WriteIni(
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\n"
      "Top=1000\r\nLeft=1000\r\nHeight=5600\r\nWidth=8000\r\nEND\r\n");
  Start();
  const QRect before = W().frameGeometry();
  W().move(before.x() + 10, before.y() + 20);
  W().resize(W().width() + 7, W().height());
  QCoreApplication::processEvents();
  const QRect f = W().frameGeometry();
  W().close();  // the close box: no question
  EXPECT_TRUE(ended_);
  const auto lines = IniLines();
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[4], "Top=" + std::to_string(f.top() * 15));
  EXPECT_EQ(lines[6], "Left=" + std::to_string(f.left() * 15));
  EXPECT_EQ(lines[8], "Height=5600");  // untouched
  EXPECT_EQ(lines[10], "Width=" + std::to_string(f.width() * 15));

  // The next run starts from those values and, untouched, writes them again.
  Restart();
  Click("cmdVexoend");
  EXPECT_EQ(IniLines(), lines);
}

TEST_F(MainWindowTest, ExitWithUnsavedObjectsAsksFirst) {
  Start();
  AddZigzags(2);
  ASSERT_TRUE(S().Dirty);
  Click("cmdVexoend");
  EXPECT_FALSE(ended_);
  EXPECT_EQ(Status(), "DISCARD DATA?");
  QWidget* panel = TopLevel("frmVok");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("lblVok_0")->text(), "Self-Destruction?");
  EXPECT_FALSE(W().isEnabled());
  EXPECT_EQ(W().State().AlertCode, 99);

  Answer(false);
  EXPECT_FALSE(ended_);
  EXPECT_EQ(Status(), "Mission Continues");
  EXPECT_TRUE(W().isEnabled());
  EXPECT_EQ(S().ObjCount, 2);

  Click("cmdVexoend");
  Answer(true);
  EXPECT_TRUE(ended_);
  EXPECT_EQ(IniLines(), DefaultIni(AppDir(), 1000, 1000, 5600, 8000));
}

TEST_F(MainWindowTest, ExitAfterSavingDoesNotAsk) {
  Start();
  AddZigzags(2);
  S().Dirty = false;
  Click("cmdVexoend");
  EXPECT_TRUE(ended_);
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
}

TEST_F(MainWindowTest, CloseBoxNeverAsks) {
  Start();
  AddZigzags(3);
  W().close();
  EXPECT_TRUE(ended_);
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
  EXPECT_EQ(IniLines().size(), DefaultIni(AppDir(), 0, 0, 0, 0).size());
  // Ending twice writes once and ends once.
  int ends = 0;
  QObject::connect(&W(), &frmVexo::ended, [&ends] { ++ends; });
  W().close();
  EXPECT_EQ(ends, 0);
}

// A settings file that cannot be written does not keep the program from
// ending, whichever way it ends, and nothing is put in its place.
TEST_F(MainWindowTest, UnwritableSettingsFileStillEnds) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("Vexo.ini/keep"));
  for (const char* way : {"exit", "close box"}) {
    ended_ = false;
    Restart();
    if (std::string(way) == "exit") {
      Click("cmdVexoend");
    } else {
      W().close();
    }
    EXPECT_TRUE(ended_) << way;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(IniPath())).isDir()) << way;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 0) << way;
  }
}

TEST_F(MainWindowTest, ZapAsksAndClearsOnlyOnEngage) {
  Start();
  AddZigzags(3);
  W().State().grid.GridOn = false;
  Click("cmdVkill_1");
  EXPECT_EQ(Status(), "All CLEAR?");
  QWidget* panel = TopLevel("frmVok");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("lblVok_0")->text(), "Clear All Memory?");
  EXPECT_FALSE(W().isEnabled());
  EXPECT_EQ(W().State().CurCommand, Command::None);
  EXPECT_EQ(Count(Cue::Alert), 1);

  Answer(false);
  EXPECT_EQ(Status(), "Data Secured!");
  EXPECT_TRUE(W().isEnabled());
  EXPECT_EQ(S().ObjCount, 3);
  EXPECT_TRUE(S().Dirty);

  const int16_t nextGroup = S().NextGroup;
  Click("cmdVgrid");  // the grid comes back after clearing
  Click("cmdVkill_1");
  Answer(true);
  EXPECT_EQ(Status(), "All Cleared!");
  EXPECT_TRUE(W().isEnabled());
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_EQ(S().CurNode, 0);
  EXPECT_FALSE(S().Dirty);
  EXPECT_FALSE(S().MemoryFull);
  EXPECT_EQ(S().NextGroup, nextGroup);
  EXPECT_TRUE(Text("lblVobj_0").endsWith("000"));
  // Only the grid is left on the area.
  const QImage cleared = AreaImage();
  W().RedrawNeeded();
  EXPECT_EQ(AreaImage(), cleared);
  EXPECT_FALSE(ended_);
}

TEST_F(MainWindowTest, NearlyFullStoreRaisesTheAlarm) {
  Start();
  W().NearlyFull();
  EXPECT_EQ(Status(), "Memory Full!");
  ASSERT_NE(TopLevel("frmVok"), nullptr);
  EXPECT_FALSE(W().isEnabled());
  Answer(false);
  EXPECT_EQ(Status(), "Memory Full!");
  EXPECT_TRUE(W().isEnabled());
}

}  // namespace
}  // namespace vexo::test
