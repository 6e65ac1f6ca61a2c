#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "platform/fonts.h"

namespace vexo {

namespace {
constexpr long kTwipsPerScreenPixel = 15;
}

ScreenTwips PrimaryScreenTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize px = screen != nullptr ? screen->size() : QSize(800, 600);
  return {px.width() * kTwipsPerScreenPixel, px.height() * kTwipsPerScreenPixel};
}

void StartProgram(Program& program, const std::string& settingsPath, const std::string& appDir) {
  program.Start(settingsPath, appDir, PrimaryScreenTwips(), ProbeJapaneseFont());
}

void StartProgram(Program& program, const ProgramPlaces& places) {
  program.Start(places, PrimaryScreenTwips(), ProbeJapaneseFont());
}

ProgramPlaces RunningProgramPlaces() {
  PlaceFacts facts;
  const QString dir = QCoreApplication::applicationDirPath();
  facts.exeDir = dir.toStdString();
  facts.exeDirWritable = QFileInfo(dir).isWritable();
  facts.home = QDir::homePath().toStdString();
  facts.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  return LocatePlaces(facts);
}

}  // namespace vexo
