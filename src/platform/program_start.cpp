#include "platform/program_start.h"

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

}  // namespace vexo
