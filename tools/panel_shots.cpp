// SPDX-License-Identifier: MIT
// Writes pictures of the alert, version, opening and closing panels into a
// directory, for a person to look at (under a real X server for real fonts):
//
//   build/vexo_panel_shots DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "sound/sound.h"
#include "settings/settings.h"
#include "ui/panels/alert_panel.h"
#include "ui/panels/closing_panel.h"
#include "ui/panels/opening_panel.h"
#include "ui/panels/version_panel.h"

namespace {

bool Save(QWidget* w, const QDir& dir, const char* name) {
  QCoreApplication::processEvents();
  const bool ok = w->grab().save(dir.filePath(name));
  std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write",
               dir.filePath(name).toLocal8Bit().constData());
  return ok;
}

// The bars' random positions, the same on every run.
std::function<float()> Repeating(std::vector<float> values) {
  auto index = std::make_shared<std::size_t>(0);
  return [values = std::move(values), index] { return values[(*index)++ % values.size()]; };
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  using namespace vexo;
  Settings settings;
  SoundCues cues(settings);
  cues.SetRecorder([](const CueEvent&) {});  // silent
  bool ok = true;

  QWidget main;
  auto alert = std::make_unique<frmVok>(cues, kAlertExit, "Self-Destruction?", &main,
                                        Repeating({0.3f, 0.02f, 0.7f, 0.6f}));
  alert->show();
  ok = QTest::qWaitForWindowExposed(alert.get()) && ok;
  for (int i = 0; i < 5; ++i) alert->TickOnce();
  ok = Save(alert.get(), dir, "alert_panel.png") && ok;
  alert.reset();

  auto version = std::make_unique<frmVver>(cues, BusyDelayFn{}, &main);
  version->show();
  ok = QTest::qWaitForWindowExposed(version.get()) && ok;
  version->SetPictureLeftTwips(frmVver::SlideLeft(25));
  ok = Save(version.get(), dir, "version_panel_sliding.png") && ok;
  version->SlideIn();
  ok = Save(version.get(), dir, "version_panel.png") && ok;
  version.reset();

  auto opening = std::make_unique<frmVopen>(BusyDelayFn{});
  opening->show();
  ok = QTest::qWaitForWindowExposed(opening.get()) && ok;
  opening->RunAnimation();
  ok = Save(opening.get(), dir, "opening_panel.png") && ok;
  opening.reset();

  auto closing = std::make_unique<frmVclosing>(BusyDelayFn{});
  closing->show();
  ok = QTest::qWaitForWindowExposed(closing.get()) && ok;
  ok = Save(closing.get(), dir, "closing_panel.png") && ok;
  return ok ? 0 : 1;
}
