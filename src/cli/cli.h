// SPDX-License-Identifier: MIT
// The command-line converter: export or re-save a drawing without a window.
#pragma once

namespace vexo {

// True when the arguments name one of the converter's options.
bool IsCliInvocation(int argc, char** argv);

// The converter with Qt started, for what paints or runs TeX (qt_convert.h).
using QtConverter = int (*)(int argc, char** argv);

// Runs the converter; returns the process exit code: 0 ok, 1 bad input, a
// failed write or (with --check) an export that does not compile, 2 bad usage,
// 3 no TeX for --check. The text exports and --save run without Qt; the
// others are handed with the same arguments to withQt.
int RunCli(int argc, char** argv, QtConverter withQt);

// The usage text of both the converter and the window program.
const char* UsageText();
inline constexpr int kUsageExitStatus = 2;

}  // namespace vexo
