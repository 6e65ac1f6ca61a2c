// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/modules.h"
#include "app/start_file.h"
#include "app/window_root.h"
#include "cli/window_args.h"
#include "platform/program_start.h"
#include "program/program.h"
#include "ui/main/main_window.h"

namespace {

constexpr const char* kNoDisplay =
    "vexo: cannot open the display\n"
    "vexo: the converter needs none: see vexo --help\n";

bool Given(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// The window program needs an X or Wayland display unless another platform
// (offscreen, for instance) is asked for. Without one Qt would abort and leave
// a core file.
bool DisplayMissing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return false;
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::string_view list = platform ? platform : "";
  bool needsDisplay = true;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    std::string_view name = list.substr(0, end);
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name = name.substr(0, colon);  // "offscreen:fontengine=..." and the like
    if (!name.empty() && name != "xcb" && name.rfind("wayland", 0) != 0) needsDisplay = false;
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return needsDisplay && !Given("DISPLAY") && !Given("WAYLAND_DISPLAY");
}

QtMessageHandler qtHandler = nullptr;

// A display that is named but cannot be reached makes Qt's start fatal; say
// so the same way instead of aborting.
void StartMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplay, stderr);
    std::_Exit(1);
  }
  if (qtHandler) qtHandler(type, context, message);
}

}  // namespace

extern "C" VEXO_MODULE_ENTRY int vexo_window_main(int argc, char** argv) {
  if (DisplayMissing(argc, argv)) {
    // Bad usage is told as such, display or not.
    const vexo::WindowArgs early = vexo::ParseWindowArgs(argc, argv);
    if (!early.wrong.empty()) return vexo::RefuseWindowArgs(early);
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  qtHandler = qInstallMessageHandler(StartMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  // Every size of the icon, so the window manager need not scale one; the
  // desktop file name lets Wayland desktops match windows to the menu entry.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/vexo-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("vexo"));
  // What is left once Qt has taken its own options.
  const vexo::WindowArgs args = vexo::ParseWindowArgs(argc, argv);
  if (!args.wrong.empty()) return vexo::RefuseWindowArgs(args);
  // Qt takes the whole locale from the environment; numbers in files must keep a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  // The program ends through the unload path of the main window, which
  // writes the settings first; hiding windows on the way must not end it.
  app.setQuitOnLastWindowClosed(false);
  vexo::Program program;
  vexo::frmVexo window(program, vexo::RunningProgramPlaces());
  // Made after the window, so it and the panels it made go first.
  vexo::WindowRoot root(window);
  root.AddViewPanels();
  root.AddIoPanel();
  QObject::connect(&window, &vexo::frmVexo::ended, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  window.Start();
  if (window.Unloaded()) return 0;
  if (!args.file.empty()) vexo::OpenDrawingAtStart(window, args.file);
  return app.exec();
}
