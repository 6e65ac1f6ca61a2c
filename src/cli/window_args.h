// SPDX-License-Identifier: MIT
// The window program's command line: at most one drawing to open, and
// --version. The converter's options are cli.h's.
#pragma once

#include <string>

namespace vexo {

struct WindowArgs {
  bool version = false;
  std::string file;   // the drawing to open; empty for none
  std::string wrong;  // what is wrong with the arguments; empty when they are usable
};

// argv after Qt has taken its own options out.
WindowArgs ParseWindowArgs(int argc, char** argv);

// Whether --version comes before any --help (and before "--"): the first
// of the two asked for is the one given.
bool VersionAskedFirst(int argc, char** argv);

// Prints what is wrong and the usage text to standard error; returns the
// exit status for bad usage.
int RefuseWindowArgs(const WindowArgs& args);

}  // namespace vexo
