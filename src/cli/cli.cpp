#include "cli/cli.h"

#include <cstring>

namespace vexo {

bool IsCliInvocation(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--export") == 0 || std::strcmp(argv[i], "--save") == 0 ||
        std::strcmp(argv[i], "--help") == 0)
      return true;
  }
  return false;
}

int RunCli(int, char**) { return 2; }

}  // namespace vexo
