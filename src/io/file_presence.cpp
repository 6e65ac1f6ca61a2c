// SPDX-License-Identifier: MIT
#include "io/file_presence.h"

#include <filesystem>
#include <system_error>

namespace vexo {

namespace fs = std::filesystem;

bool FileIsEmpty(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || st.type() != fs::file_type::regular) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  return !ec && size == 0;
}

bool FileIsAbsent(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return true;
  return FileIsEmpty(path);
}

}  // namespace vexo
