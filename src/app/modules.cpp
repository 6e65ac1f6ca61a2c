// SPDX-License-Identifier: MIT
#include "app/modules.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace vexo {

int RunModule(const char* file, const char* entry, int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
  // Without our own place a relative name would load whatever the working
  // directory holds.
  if (ec || dir.empty()) {
    std::fprintf(stderr, "vexo: cannot find the program's own folder to load %s\n", file);
    return 1;
  }
  fs::path path = dir / file;
  if (!fs::exists(path, ec)) path = dir / ".." / "lib" / "vexo" / file;
  // RTLD_LOCAL: the module's copy of the core stays its own.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "vexo: cannot load %s: %s\n", file, why ? why : "unknown reason");
    return 1;
  }
  using Entry = int (*)(int, char**);
  auto run = reinterpret_cast<Entry>(::dlsym(module, entry));
  if (run == nullptr) {
    std::fprintf(stderr, "vexo: %s has no %s\n", path.c_str(), entry);
    return 1;
  }
  // The module stays loaded: Qt's exit handlers run from it.
  return run(argc, argv);
}

}  // namespace vexo
