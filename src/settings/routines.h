// Small routines shared by several windows and by the file code; none needs
// a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexo {

// True when path names no file or a regular file of length 0; such an empty
// file is deleted where that is allowed. Looks at the file without opening it
// and never throws. A path that exists but cannot be examined counts as
// present, so callers ask before overwriting it.
bool FileIsAbsent(const std::string& path);

// Writes content to a temporary file beside path and renames it into place.
// On any failure the old file stays as it was, the result is false and, when
// given, reason says why (the system's text, such as "No space left on device").
bool WriteFileReplacing(const std::string& path, std::string_view content,
                        std::string* reason = nullptr);

// The pause that paces the panel animations; zero returns at once.
void BusyDelay(std::chrono::microseconds pause);

// What the two object-count labels show.
struct ObjectCountLabels {
  std::string text0;
  int32_t color0 = 0;
  std::string text1;
  int32_t color1 = 0;
};

// random yields uniform numbers in [0, 1); five are drawn, in this order: the
// letter and colour of label 0, then the letter, hundreds digit and colour of
// label 1. Colours are red + 256 * green + 65536 * blue.
ObjectCountLabels ComputeObjectCountLabels(int objCount, int curNode,
                                           const std::function<double()>& random);

}  // namespace vexo
