// SPDX-License-Identifier: MIT
// Feeds every file of a kept fuzz corpus to a fuzz target's entry point, so the
// inputs the fuzzer found stay checked in every build, with or without libFuzzer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vexo::testing {

// Returns how many inputs were fed; the target aborts on a fault.
inline int ReplayCorpus(const std::string& dir, int (*target)(const uint8_t*, size_t)) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  return static_cast<int>(files.size());
}

}  // namespace vexo::testing
