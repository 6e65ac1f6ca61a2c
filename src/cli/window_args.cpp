// SPDX-License-Identifier: MIT
#include "cli/window_args.h"

#include <cstdio>
#include <string_view>

#include "cli/cli.h"

namespace vexo {

WindowArgs ParseWindowArgs(int argc, char** argv) {
  WindowArgs r;
  int files = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a == "--version") {
      r.version = true;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      if (r.wrong.empty()) r.wrong = "unknown option " + std::string(a);
    } else if (++files == 1) {
      r.file = std::string(a);
    }
  }
  if (files > 1 && r.wrong.empty())
    r.wrong = "give one drawing to open, not " + std::to_string(files);
  return r;
}

bool VersionAskedFirst(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--" || a == "--help") return false;
    if (a == "--version") return true;
  }
  return false;
}

int RefuseWindowArgs(const WindowArgs& args) {
  std::fprintf(stderr, "vexo: %s\n%s", args.wrong.c_str(), UsageText());
  return kUsageExitStatus;
}

}  // namespace vexo
