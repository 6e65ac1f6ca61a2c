// SPDX-License-Identifier: MIT
// A run of the window program that ends by being killed. It starts in the
// program directory given as its argument, draws three boxes with mouse
// events on the drawing area, waits until the recovery file is on disk,
// prints "written" and then waits for its end.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/window_root.h"
#include "program/program.h"
#include "ui/main/main_window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vexo_crash_child PROGRAM-DIRECTORY\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  app.setQuitOnLastWindowClosed(false);

  vexo::Program program;
  program.BusyPause = std::chrono::microseconds(0);
  const std::string dir = argv[1];
  vexo::frmVexo window(program, dir);
  vexo::WindowRoot root(window);
  window.Cues().SetRecorder([](const vexo::CueEvent&) {});
  window.Start();
  QCoreApplication::processEvents();

  auto* box = window.findChild<QPushButton*>("cmdVdraw_7");
  auto* area = window.findChild<QWidget*>("picVexo");
  if (box == nullptr || area == nullptr) return 3;
  QTest::mouseClick(box, Qt::LeftButton);
  for (int k = 0; k < 3; ++k) {
    const QPoint from(40 + 80 * k, 60);
    const QPoint to(from.x() + 50, from.y() + 40);
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(area, to);
    QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, to);
  }
  QCoreApplication::processEvents();

  const std::string recovery = window.Commands().Recovery().Path();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!std::filesystem::exists(recovery)) return;
    poll.stop();
    std::printf("written\n");
    std::fflush(stdout);
  });
  poll.start(50);
  return app.exec();
}
