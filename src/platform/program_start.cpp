// SPDX-License-Identifier: MIT
#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/fonts.h"
#include "platform/twips.h"

namespace vexo {

ScreenTwips PrimaryScreenTwips() { return ScreenSizeTwips(nullptr); }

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
