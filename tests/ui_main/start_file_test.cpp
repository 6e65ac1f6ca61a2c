// SPDX-License-Identifier: MIT
// vexo FILE.vxg in the window: the status label tells what the reader found,
// and the Save panel opens on the file so that it is written back.
#include "app/start_file.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "files/native_file.h"
#include "ui/panels/io_panel.h"
#include "ui_main/io_panel_fixture.h"

namespace vexo::test {
namespace {

using StartFileTest = IoPanelFixture;

TEST_F(StartFileTest, ADamagedDrawingIsToldAndSavedBackWhole) {
  QTemporaryDir elsewhere;
  const std::string file = elsewhere.path().toStdString() + "/cut.vxg";
  {
    std::ofstream out(file, std::ios::binary);
    out << "% Output of vexo\r\n 0  0  0  0 \r\n 1  1  1  1  0  0  0 \r\n 10  20 \r\n 50  60 \r\n"
           " 8  1  1 -1  0  0  0 \r\n 100 ";
  }
  cues_.clear();
  OpenDrawingAtStart(W(), file);
  EXPECT_EQ(W().Status(), " `cut.vxg' is damaged: only the first 1 objects were input.");
  EXPECT_EQ(cues_, std::vector<Cue>{Cue::Unable});
  EXPECT_EQ(S().ObjCount, 1);
  // Too long for the label: the name gives way, the count of objects stays
  // whole, and all of it is under the pointer.
  auto* status = Find<QLabel>("lblVexo");
  EXPECT_EQ(status->toolTip().toStdString(), W().Status());
  EXPECT_TRUE(status->text().endsWith(" 1 objects were input.")) << status->text().toStdString();
  EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()),
            status->contentsRect().width());

  Click("cmdVfilesave");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->findChild<QLineEdit*>("txtViosave")->text(), "cut.vxg");
  EXPECT_EQ(Panel()->Logic().Directory(), elsewhere.path().toStdString());
  AltKey(Qt::Key_S);
  EXPECT_EQ(Panel()->Logic().Question(), IoQuestion::Save);
  AltKey(Qt::Key_O);
  Store back(255, 31);
  EXPECT_EQ(ReadNativeFile(back, file, false).status, ReadResult::Whole);
  EXPECT_EQ(back.ObjCount, 1);
}

TEST_F(StartFileTest, AnAbsentDrawingIsToldAndTheProgramGoesOn) {
  const std::string file = AppDir() + "new.vxg";
  cues_.clear();
  OpenDrawingAtStart(W(), file);
  EXPECT_EQ(W().Status(), " `new.vxg' is not found.");
  EXPECT_EQ(cues_, std::vector<Cue>{Cue::Unable});
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_TRUE(W().isVisible());
  EXPECT_TRUE(Find("cmdVfileload")->isEnabled());
  // The first figure drawn goes to the file named on the command line.
  AddZigzags(1);
  Click("cmdVfilesave");
  ASSERT_NE(Panel(), nullptr);
  AltKey(Qt::Key_S);
  EXPECT_EQ(Panel()->Logic().Message(), " Data saved onto `new.vxg' successfully.");
  EXPECT_TRUE(std::filesystem::exists(file));
  AltKey(Qt::Key_D);
  Click("cmdVdraw_0");
  EXPECT_EQ(W().Status(), "Zigzag Lines");
  EXPECT_EQ(Find<QLabel>("lblVexo")->toolTip(), "");
}

// A drawing named without the native extension is still the file Save
// writes back to, through the panel's Save and its overwrite question.
TEST_F(StartFileTest, ANameWithoutTheExtensionIsSavedBackToItself) {
  QTemporaryDir elsewhere;
  const std::string file = elsewhere.path().toStdString() + "/figure";
  {
    std::ofstream out(file, std::ios::binary);
    out << "% Output of vexo\r\n 0  0  0  0 \r\n 1  1  1  1  0  0  0 \r\n 10  20 \r\n 50  60 \r\n";
  }
  OpenDrawingAtStart(W(), file);
  EXPECT_EQ(W().Status(), " `figure' is successfully input into memory.");
  AddZigzags(1);
  Click("cmdVfilesave");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->findChild<QLineEdit*>("txtViosave")->text(), "figure");
  AltKey(Qt::Key_S);
  EXPECT_EQ(Panel()->Logic().Message(), " May I overwrite onto `figure'?");
  AltKey(Qt::Key_O);
  EXPECT_EQ(Panel()->Logic().Message(), " Data saved onto `figure' successfully.");
  EXPECT_FALSE(std::filesystem::exists(file + ".vxg"));
  Store back(255, 31);
  EXPECT_EQ(ReadNativeFile(back, file, false).status, ReadResult::Whole);
  EXPECT_EQ(back.ObjCount, 2);
}

}  // namespace
}  // namespace vexo::test
