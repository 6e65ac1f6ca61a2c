// SPDX-License-Identifier: MIT
// Program-wide state: one object made by main and handed to the windows.
// Tests build their own.
#pragma once

#include <chrono>
#include <istream>
#include <string>

#include "model/store.h"
#include "program/io_memory.h"
#include "program/places.h"
#include "settings/settings.h"

namespace vexo {

struct Program {
  Settings settings;
  Store store;

  // Start values that later windows keep between uses.
  int StringSizeChoice = 0;  // 0 = 10 pt
  int StringFontChoice = 2;
  std::u16string RememberedString;
  float AngleDivisor = 4;  // Rotate steps by pi / AngleDivisor
  IoMemory ioMemory;       // the input and output panel's names and export type

  // Length of one BusyDelay pause; tests set it to zero.
  std::chrono::microseconds BusyPause{2000};

  // Reads the settings and allocates the store from them. Japanese strings are
  // measured with the Japanese font only when it is there, so without it the
  // Japanese option is off.
  void Start(const std::string& settingsPath, const std::string& appDir, ScreenTwips screen,
             bool japaneseFontFound);
  // The same with the settings read from in, a file opened once (a pipe
  // cannot be opened twice); null gives the defaults.
  void Start(std::istream* in, const std::string& appDir, ScreenTwips screen,
             bool japaneseFontFound);
  // The same for the program's places; an installed program's LoadingPath
  // starts in the home directory.
  void Start(const ProgramPlaces& places, ScreenTwips screen, bool japaneseFontFound);

  // One step of the panel animations: a pause of BusyPause.
  void BusyDelay() const;

 private:
  void Begin(bool japaneseFontFound);
};

}  // namespace vexo
