// The drawing named on the command line, opened in a started main window.
#pragma once

#include <string>

namespace vexo {

class frmVexo;
struct IoMemory;

// Loads path as the Load command would, says the outcome in the status label
// with its cue, and leaves memory and LoadingPath so that the input and
// output panel opens in the file's directory with its name.
void OpenDrawingAtStart(frmVexo& window, IoMemory& memory, const std::string& path);

}  // namespace vexo
