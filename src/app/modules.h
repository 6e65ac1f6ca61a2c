// SPDX-License-Identifier: MIT
// The program is a small executable that converts without Qt, and two
// modules it loads only when they are needed: the window program (Qt
// Widgets and Multimedia) and the converter's Qt part (Qt Gui only, for the
// PDF and bitmap exports and the TeX check). A converter run so loads a
// handful of libraries instead of seventy.
#pragma once

#define VEXO_MODULE_ENTRY __attribute__((visibility("default")))

namespace vexo {

inline constexpr const char* kWindowModule = "vexo_window.so";
inline constexpr const char* kWindowEntry = "vexo_window_main";
inline constexpr const char* kQtConvertModule = "vexo_qt_convert.so";
inline constexpr const char* kQtConvertEntry = "vexo_qt_convert_main";

// Loads the module from beside the executable (a build tree) or from
// ../lib/vexo/ (an installed program) and runs its entry with the arguments.
// A module that cannot be loaded is reported on standard error; the result
// is then 1.
int RunModule(const char* file, const char* entry, int argc, char** argv);

}  // namespace vexo
