// SPDX-License-Identifier: MIT
#include "app/modules.h"
#include "cli/qt_convert.h"

extern "C" VEXO_MODULE_ENTRY int vexo_qt_convert_main(int argc, char** argv) {
  return vexo::RunCliWithQt(argc, argv);
}
