// Pictures of the panels for looking at, written only when VEXO_SHOT_DIR
// names a directory (run under a real X server to see real fonts).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTest>

#include "settings/settings.h"
#include "ui/panels/alert_panel.h"
#include "ui/panels/closing_panel.h"
#include "ui/panels/opening_panel.h"
#include "ui/panels/version_panel.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

QString ShotDir() { return qEnvironmentVariable("VEXO_SHOT_DIR"); }

void Save(QWidget* w, const QString& name) {
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QDir(ShotDir()).filePath(name))) << name.toStdString();
}

TEST(PanelShots, AlertVersionOpeningClosing) {
  if (ShotDir().isEmpty()) GTEST_SKIP() << "VEXO_SHOT_DIR not set";
  Settings settings;
  SoundCues cues(settings);
  test::CueLog log;
  log.Attach(cues);

  QWidget main;
  auto* alert = new frmVok(cues, kAlertExit, "Self-Destruction?", &main, test::Scripted({0.3f, 0.02f, 0.7f, 0.6f}));
  alert->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
  for (int i = 0; i < 5; ++i) alert->TickOnce();
  Save(alert, "alert_panel.png");
  delete alert;

  auto* version = new frmVver(cues, {}, &main);
  version->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(version));
  version->SetPictureLeftTwips(frmVver::SlideLeft(25));
  Save(version, "version_panel_sliding.png");
  version->SlideIn();
  Save(version, "version_panel.png");
  delete version;

  auto* opening = new frmVopen({});
  opening->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(opening));
  opening->RunAnimation();
  Save(opening, "opening_panel.png");
  delete opening;

  auto* closing = new frmVclosing({});
  closing->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(closing));
  Save(closing, "closing_panel.png");
  delete closing;
}

}  // namespace
}  // namespace vexo
