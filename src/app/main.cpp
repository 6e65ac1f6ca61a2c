// SPDX-License-Identifier: MIT
#include <cstdio>

#include "app/modules.h"
#include "cli/cli.h"
#include "cli/window_args.h"
#include "io/atomic_write.h"
#include "program/version.h"

namespace {

int ConvertWithQt(int argc, char** argv) {
  return vexo::RunModule(vexo::kQtConvertModule, vexo::kQtConvertEntry, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  vexo::GuardStandardDescriptors();
  // Before the window program is loaded, which would need a display.
  if (vexo::VersionAskedFirst(argc, argv)) {
    std::printf("Vexo %s\n", vexo::kVersionText);
    return 0;
  }
  if (vexo::IsCliInvocation(argc, argv)) return vexo::RunCli(argc, argv, ConvertWithQt);
  return vexo::RunModule(vexo::kWindowModule, vexo::kWindowEntry, argc, argv);
}
