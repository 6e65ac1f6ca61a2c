// SPDX-License-Identifier: MIT
#include "settings/file_presence.h"

#include <filesystem>
#include <system_error>

namespace vexo {

namespace fs = std::filesystem;

bool FileIsAbsent(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return true;
  if (ec || st.type() != fs::file_type::regular) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size != 0) return false;
  fs::remove(path, ec);  // where that is not allowed the empty file stays
  return true;
}

}  // namespace vexo
