// SPDX-License-Identifier: MIT
// What the input and output panel remembers from one opening to the next.
#pragma once

#include <string>

namespace vexo {

struct IoMemory {
  std::string NativeName;
  std::string ExportName;
  int ExportType = 2;  // eepic.sty
};

}  // namespace vexo
