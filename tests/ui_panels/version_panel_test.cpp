// SPDX-License-Identifier: MIT
#include "ui/panels/version_panel.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "settings/settings.h"
#include "ui/panels/closing_panel.h"
#include "ui/panels/opening_panel.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

// The window that opens the panel.
struct FakeMain {
  QWidget window;
};

void SendMouse(QWidget* w, QEvent::Type type, QPoint at = QPoint(5, 5)) {
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  if (type == QEvent::MouseMove) {
    QMouseEvent move(type, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    return;
  }
  QApplication::sendEvent(w, &e);
}

class VersionPanelTest : public ::testing::Test {
 protected:
  VersionPanelTest() : cues(settings) { log.Attach(cues); }
  ~VersionPanelTest() override {
    if (panel) delete panel.data();
    test::Settle();
  }
  Settings settings;
  SoundCues cues;
  test::CueLog log;
  FakeMain main;
  QPointer<frmVver> panel;
};

TEST_F(VersionPanelTest, LoadsAtTheTopRightWithItsTextsAndOpenCue) {
  panel = new frmVver(cues, {}, &main.window);
  EXPECT_EQ(panel->windowTitle(), "Vexo: Version Display Panel");
  EXPECT_EQ(panel->findChild<QLabel*>("lblVversion")->text(), "Version 1.21.0006");
  EXPECT_EQ(panel->findChild<QLabel*>("lblVvstar")->text(), "[-30]6775.94");
  EXPECT_EQ(log.Cues(), std::vector<Cue>{Cue::Open});
  const int screenW = ScreenWidthTwips(panel);
  EXPECT_EQ(panel->x(), TwipsToPixels(screenW - panel->width() * kTwipsPerPixel - 65));
  EXPECT_EQ(panel->y(), TwipsToPixels(65));
  EXPECT_EQ(panel->PictureLeftTwips(), 4840);
}

TEST_F(VersionPanelTest, PictureSlidesInFiftyStepsOfEightyTwips) {
  std::vector<int> atPause;
  panel = new frmVver(
      cues, [&] { atPause.push_back(panel->PictureLeftTwips()); }, &main.window);
  panel->show();
  panel->SlideIn();
  // One pause before the first step, then one after each step.
  ASSERT_EQ(atPause.size(), 51u);
  for (int i = 0; i <= 50; ++i) EXPECT_EQ(atPause[static_cast<size_t>(i)], 4840 - 80 * i) << i;
  EXPECT_EQ(panel->PictureLeftTwips(), 840);
  EXPECT_EQ(panel->findChild<QWidget*>("picVversion")->x(), TwipsToPixels(840));
  EXPECT_EQ(frmVver::SlideLeft(50), 840);
}

TEST_F(VersionPanelTest, SlideStopsWhenThePanelClosesMidway) {
  int pauses = 0;
  panel = new frmVver(
      cues,
      [&] {
        if (++pauses == 10) panel->close();
      },
      &main.window);
  panel->show();
  panel->SlideIn();
  EXPECT_EQ(pauses, 10);
}

TEST_F(VersionPanelTest, CloseAreaFramesOnHoverAndClosesOnClick) {
  panel = new frmVver(cues, {}, &main.window);
  panel->show();
  auto* closeArea = panel->findChild<QFrame*>("picVvok");
  ASSERT_NE(closeArea, nullptr);
  EXPECT_EQ(closeArea->frameShape(), QFrame::NoFrame);
  SendMouse(closeArea, QEvent::MouseMove);
  EXPECT_EQ(closeArea->frameShape(), QFrame::Box);
  SendMouse(panel->findChild<QWidget*>("picVversion"), QEvent::MouseMove);
  EXPECT_EQ(closeArea->frameShape(), QFrame::NoFrame);
  SendMouse(closeArea, QEvent::MouseMove);
  SendMouse(panel, QEvent::MouseMove, QPoint(panel->width() - 3, 3));
  EXPECT_EQ(closeArea->frameShape(), QFrame::NoFrame);

  // The opener is told once, and gives back its Who button then (the main
  // window's side is tested with the window).
  int closes = 0;
  panel->SetClosedHook([&] { ++closes; });
  log.events.clear();
  QTest::mouseClick(closeArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(log.Cues(), std::vector<Cue>{Cue::Close});
  test::Settle();
  EXPECT_TRUE(panel.isNull());
}

// Records how many dots the label has at every pause.
template <class Panel>
std::vector<int> DotsAtPauses(QPointer<Panel>& panel, int baseDots) {
  std::vector<int> dots;
  panel =
      new Panel([&] { dots.push_back(static_cast<int>(panel->Caption().count('.')) - baseDots); });
  panel->show();
  panel->RunAnimation();
  return dots;
}

TEST(StartEndPanels, OpeningAddsADotAfterEveryThirdPause) {
  QPointer<frmVopen> panel;
  const std::vector<int> dots = DotsAtPauses(panel, 5);
  ASSERT_EQ(dots.size(), 150u);
  for (size_t i = 0; i < dots.size(); ++i) EXPECT_EQ(dots[i], static_cast<int>(i / 3)) << i;
  EXPECT_EQ(panel->Caption(), "ACTIVATING ....." + QString(50, '.'));
  // All the dots stay visible.
  auto* label = panel->findChild<QLabel*>("lblVopen");
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
  EXPECT_EQ(panel->windowTitle(), "Vexo: Opening Panel");
  EXPECT_EQ(panel->findChild<QLabel*>("lblVover")->text(), "Version 1.21.0006");
  EXPECT_EQ(panel->findChild<QLabel*>("lblVostar")->text(), "[-30]6775.94");
  delete panel.data();
}

TEST(StartEndPanels, ClosingAddsADotAfterEverySecondStep) {
  QPointer<frmVclosing> panel;
  const std::vector<int> dots = DotsAtPauses(panel, 5);
  ASSERT_EQ(dots.size(), 300u);
  for (size_t i = 0; i < dots.size(); ++i) {
    const int step = static_cast<int>(i / 3) + 1;  // the step this pause belongs to
    EXPECT_EQ(dots[i], (step - 1) / 2) << i;
  }
  EXPECT_EQ(panel->Caption(), "DISENGAGING ....." + QString(50, '.'));
  auto* label = panel->findChild<QLabel*>("lblVclosing");
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
  EXPECT_EQ(panel->windowTitle(), "Vexo: Closing Panel");
  EXPECT_EQ(panel->findChild<QLabel*>("lblVover")->text(), "Version 1.21.0006");
  EXPECT_NE(panel->findChild<QLabel*>("imgVlogo"), nullptr);
  delete panel.data();
}

}  // namespace
}  // namespace vexo
