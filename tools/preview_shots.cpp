// SPDX-License-Identifier: MIT
// Pictures of the preview over a started main window, for looking at; not
// part of the test suite. Run under a real X server (xvfb-run -a) to see
// real fonts and window placement:
//
//   VEXO_SHOT_DIR=DIR build/vexo_preview_shots
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "files/native_file.h"
#include "ui/panels/preview_panel.h"
#include "ui_main/main_fixture.h"

namespace vexo::test {
namespace {

class PreviewShots : public MainWindowTest {
 protected:
  void TearDown() override {
    if (QWidget* p = TopLevel("frmVpreview")) p->close();
    MainWindowTest::TearDown();
  }
  void Shot(const char* name) {
    for (int i = 0; i < 20; ++i) {
      QCoreApplication::processEvents();
      QTest::qWait(10);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->grabWindow(0).save(QDir(dir).filePath(name))) << name;
  }
  QString dir = qEnvironmentVariable("VEXO_SHOT_DIR");
};

TEST_F(PreviewShots, FullPageThenAChangeThenBeamUp) {
  ASSERT_FALSE(dir.isEmpty()) << "set VEXO_SHOT_DIR to the directory for the pictures";
  ASSERT_TRUE(QDir().mkpath(dir)) << dir.toStdString();
  WriteIni(
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nTop=600\r\n"
      "Left=300\r\nHeight=9000\r\nWidth=11000\r\nPreviewTop=600\r\nPreviewLeft=11700\r\nEND\r\n");
  program_.BusyPause = std::chrono::microseconds(0);
  MakeWindow();
  root_->AddViewPanels();
  window_->Start();
  const ReadResult r =
      ReadNativeFile(S(), std::string(VEXO_SOURCE_DIR) + "/tests/ui_main/full_page.vxg", false);
  ASSERT_EQ(r.status, ReadResult::Whole) << r.detail;
  W().RedrawNeeded();
  W().ShowObjectCount();
  Click("cmdVpre");
  QWidget* preview = TopLevel("frmVpreview");
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  Shot("preview_full_page.png");

  // The drawing changes and scrolls: the preview keeps its picture.
  ClickLabel("lblVdeck_2");
  AddZigzags(3);
  auto* box = static_cast<frmVpreview*>(preview)->CommandBox();
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFrom(preview, QPoint(150, 300)));
  Shot("preview_before_beam_up.png");
  QTest::mouseClick(preview->findChild<QPushButton*>("cmdVpre_1"), Qt::LeftButton);
  Shot("preview_after_beam_up.png");
}

}  // namespace
}  // namespace vexo::test
