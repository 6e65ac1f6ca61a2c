#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Vexo: Main Viewer");
  w.resize(533, 373);
  w.show();
  return app.exec();
}
