// SPDX-License-Identifier: MIT
#include "cli/qt_convert.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/convert.h"
#include "cli/tex_check.h"
#include "export/text_encoding.h"
#include "platform/any_export.h"
#include "platform/fonts.h"
#include "platform/program_start.h"

namespace vexo {

namespace {

// Qt's own notices (missing runtime directories and the like) would break the
// one-line report on standard error; only fatal ones get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "vexo: %s\n", message.toLocal8Bit().constData());
}

int Check(const Store& store, const std::string& out, int type, const std::string& appDir,
          const std::string& engine) {
  const TexCheck check =
      CheckTexExport(out, type, HoldsWideText(store), LocaleCodeset(), appDir, 60, engine);
  std::fprintf(check.isError ? stderr : stdout, "%s\n", check.message.c_str());
  return check.exitCode;
}

}  // namespace

int RunCliWithQt(int argc, char** argv) {
  Request request;
  const std::string wrong = ParseRequest(argc, argv, request);
  if (!wrong.empty()) return RefuseUsage(wrong);
  if (request.help) return RunCli(argc, argv, nullptr);
  // Painting and the font probe need Qt, but never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  static int qtArgc = 1;
  static char qtName[] = "vexo";
  static char* qtArgv[] = {qtName, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  // Qt takes the user's locale for everything; numbers in files stay in the C form.
  std::setlocale(LC_NUMERIC, "C");

  const ProgramPlaces places = RunningProgramPlaces();
  ConvertHost host;
  host.appDir = places.AppDir;
  host.settingsPath = places.SettingsPath;
  host.screen = PrimaryScreenTwips();
  host.japaneseFont = ProbeJapaneseFont();
  host.writePicture = WriteAnyExport;
  host.check = Check;
  return Convert(request, host);
}

}  // namespace vexo
