#include <QApplication>
#include <QWidget>

#include "cli/cli.h"

int main(int argc, char** argv) {
  if (vexo::IsCliInvocation(argc, argv)) return vexo::RunCli(argc, argv);
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Vexo: Main Viewer");
  w.resize(533, 373);
  w.show();
  return app.exec();
}
