// SPDX-License-Identifier: MIT
// What the input and output panel remembers from one opening to the next.
#pragma once

#include <string>

namespace vexo {

struct IoMemory {
  std::string NativeName;
  std::string ExportName;
  int ExportType = 2;  // eepic.sty

  // The file the drawing in memory came from or was last saved to, as a full
  // path; empty when there is none (nothing loaded yet, or a load that came
  // in only in part, which must not be written back over its source).
  std::string CurrentFile;
  // The last export written, for exporting again to it.
  std::string LastExportPath;
  int LastExportType = -1;
};

}  // namespace vexo
