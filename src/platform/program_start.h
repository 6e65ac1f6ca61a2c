// SPDX-License-Identifier: MIT
// The start-up the window program and the converter share: the settings, the
// store and tables from them, and what Qt knows of the screen and the fonts.
#pragma once

#include <string>

#include "program/program.h"

namespace vexo {

// The primary screen's size in twips; 800 x 600 pixels when there is none.
ScreenTwips PrimaryScreenTwips();

// Program::Start with the primary screen and the Japanese font probe. Needs a
// QGuiApplication.
void StartProgram(Program& program, const std::string& settingsPath, const std::string& appDir);
void StartProgram(Program& program, const ProgramPlaces& places);

// Where the running program keeps its settings and finds its data. Needs a
// QCoreApplication.
ProgramPlaces RunningProgramPlaces();

}  // namespace vexo
