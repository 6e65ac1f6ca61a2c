// SPDX-License-Identifier: MIT
// The drawing named on the command line, opened in a started main window.
#pragma once

#include <string>

namespace vexo {

class frmVexo;

// Loads path as the Load command would, says the outcome in the status label
// with its cue, and leaves the program's ioMemory and LoadingPath so that the input and
// output panel opens in the file's directory with its name.
void OpenDrawingAtStart(frmVexo& window, const std::string& path);

}  // namespace vexo
