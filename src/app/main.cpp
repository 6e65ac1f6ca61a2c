#include <QApplication>
#include <clocale>
#include <QCoreApplication>

#include "cli/cli.h"
#include "program/program.h"
#include "ui/main/main_window.h"
#include "ui/main/panel_openers.h"
#include "ui/panels/io_panel.h"

int main(int argc, char** argv) {
  if (vexo::IsCliInvocation(argc, argv)) return vexo::RunCli(argc, argv);
  QApplication app(argc, argv);
  // Qt takes the whole locale from the environment; numbers in files must keep a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  // The program ends through the unload path of the main window, which
  // writes the settings first; hiding windows on the way must not end it.
  app.setQuitOnLastWindowClosed(false);
  vexo::Program program;
  vexo::frmVexo window(program, QCoreApplication::applicationDirPath().toStdString() + "/");
  // The input and output panel remembers its names and type for the whole run.
  vexo::IoMemory ioMemory;
  vexo::ConnectIoPanel(window, ioMemory);
  QObject::connect(&window, &vexo::frmVexo::ended, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  vexo::InstallPanels(window);
  window.Start();
  if (window.Unloaded()) return 0;
  return app.exec();
}
