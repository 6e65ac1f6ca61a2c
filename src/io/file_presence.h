// SPDX-License-Identifier: MIT
// Whether a file is there to be read or would be overwritten.
#pragma once

#include <string>

namespace vexo {

// True when path names no file or a regular file of length 0 (nothing to
// read and nothing lost by writing over it). Looks at the file without
// opening it, changes nothing and never throws. A path that exists but cannot
// be examined counts as present, so callers ask before overwriting it.
bool FileIsAbsent(const std::string& path);

// True when path names a regular file of length 0.
bool FileIsEmpty(const std::string& path);

}  // namespace vexo
