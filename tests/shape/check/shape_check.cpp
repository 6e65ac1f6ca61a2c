// SPDX-License-Identifier: MIT
// The shape of the source tree, checked as part of the suite:
//   layers    the include graph between the folders of src/ has no cycle and
//             no include that points up the layer order given on the command
//             line (the one CMakeLists.txt declares);
//   files     no source file in src/ or tests/ is longer than 800 lines;
//   functions no function in src/ or tests/ is longer than 120 lines, except
//             hand-laid text tables marked so by a comment line holding
//             "shape: text table" just above the function.
// Known faults that are still open are listed in a file (one per line, each
// saying "open fault"); they are reported and let pass, while anything new
// fails. The folders of src/ui and src/interaction count as folders of their own.
//
// usage: shape_check layers|files|functions SOURCE_DIR OPEN_FAULTS [LAYER...]
// A layer is a folder of src/ (ui/main) or several of one level joined by '|'
// (numbers|io), from the bottom up.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "shape/check/shape_rules.h"

namespace {

using namespace vexo::shape;

// Lines "KEY -- open fault: why"; '#' starts a comment line.
bool ReadOpenFaults(const std::filesystem::path& file, std::set<std::string>& keys) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
    return false;
  }
  std::string line;
  bool ok = true;
  for (int no = 1; std::getline(in, line); ++no) {
    if (line.empty() || line[0] == '#') continue;
    const size_t sep = line.find(" -- open fault: ");
    if (sep == std::string::npos) {
      std::fprintf(stderr, "%s:%d: not \"KEY -- open fault: WHY\": %s\n", file.string().c_str(), no,
                   line.c_str());
      ok = false;
      continue;
    }
    keys.insert(line.substr(0, sep));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: shape_check layers|files|functions SOURCE_DIR OPEN_FAULTS [LAYER...]\n");
    return 2;
  }
  const std::string what = argv[1];
  const std::filesystem::path root = argv[2];
  std::set<std::string> open;
  if (!ReadOpenFaults(argv[3], open)) return 1;
  std::vector<Fault> faults;
  if (what == "layers") {
    std::vector<std::string> layers(argv + 4, argv + argc);
    if (layers.empty()) {
      std::fprintf(stderr, "no layer order given\n");
      return 2;
    }
    faults = CheckLayers(root, layers, open);
  } else if (what == "files") {
    faults = CheckFiles(root);
  } else if (what == "functions") {
    faults = CheckFunctions(root);
  } else {
    std::fprintf(stderr, "unknown check %s\n", what.c_str());
    return 2;
  }
  int fresh = 0;
  std::set<std::string> seen;
  for (const Fault& f : faults) {
    seen.insert(f.key);
    const bool known = open.count(f.key) > 0;
    std::printf("%s%s\n", known ? "open fault, listed: " : "FAULT: ", f.text.c_str());
    if (!known) {
      std::printf("  (to list it as open, the line would be \"%s -- open fault: WHY\")\n",
                  f.key.c_str());
      ++fresh;
    }
  }
  const std::string prefix = what == "layers" ? "" : what == "files" ? "lines " : "function ";
  for (const std::string& key : open) {
    const bool mine = what == "layers"
                          ? key.rfind("include ", 0) == 0 || key.rfind("cycle ", 0) == 0 ||
                                key.rfind("folder ", 0) == 0
                          : key.rfind(prefix, 0) == 0;
    if (mine && !seen.count(key))
      std::printf("mended, remove its line from the open faults: %s\n", key.c_str());
  }
  if (fresh > 0) {
    std::printf("%d new fault(s)\n", fresh);
    return 1;
  }
  return 0;
}
