// SPDX-License-Identifier: MIT
#include "program/program.h"

#include "program/busy_delay.h"

namespace vexo {

void Program::Start(const std::string& settingsPath, const std::string& appDir, ScreenTwips screen,
                    bool japaneseFontFound) {
  ReadSettings(settings, settingsPath, appDir, screen);
  Begin(japaneseFontFound);
}

void Program::Start(std::istream* in, const std::string& appDir, ScreenTwips screen,
                    bool japaneseFontFound) {
  if (in) {
    ReadSettings(settings, *in, appDir, screen);
  } else {
    ReadSettings(settings, std::string(), appDir, screen);
  }
  Begin(japaneseFontFound);
}

void Program::Begin(bool japaneseFontFound) {
  settings.JapaneseFontsOK = japaneseFontFound;
  if (!settings.JapaneseFontsOK) settings.Japanese = false;
  store.Allocate(settings.MaxObject, settings.MaxNode);
  StringSizeChoice = 0;
  StringFontChoice = 2;
  RememberedString.clear();
  AngleDivisor = 4.0f;
}

void Program::Start(const ProgramPlaces& places, ScreenTwips screen, bool japaneseFontFound) {
  Start(places.SettingsPath, places.AppDir, screen, japaneseFontFound);
  if (places.StartDir.empty() || places.StartDir == settings.AppDir) return;
  settings.StartDir = places.StartDir;
  // The default (no LoadingPath in the file) is the program's directory,
  // which is no place for drawings when the program is installed.
  if (settings.LoadingPath == settings.AppDir) settings.LoadingPath = places.StartDir;
}

void Program::BusyDelay() const { vexo::BusyDelay(BusyPause); }

}  // namespace vexo
