#include "program/program.h"

#include "settings/busy_delay.h"

namespace vexo {

void Program::Start(const std::string& settingsPath, const std::string& appDir,
                    ScreenTwips screen, bool japaneseFontFound) {
  ReadSettings(settings, settingsPath, appDir, screen);
  settings.JapaneseFontsOK = japaneseFontFound;
  if (!settings.JapaneseFontsOK) settings.Japanese = false;
  store.Allocate(settings.MaxObject, settings.MaxNode);
  StringSizeChoice = 0;
  StringFontChoice = 2;
  RememberedString.clear();
  AngleDivisor = 4.0f;
}

void Program::BusyDelay() const { vexo::BusyDelay(BusyPause); }

}  // namespace vexo
