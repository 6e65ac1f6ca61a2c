#include "settings/atomic_write.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vexo {

namespace fs = std::filesystem;

bool WriteFileReplacing(const std::string& path, std::string_view content, std::string* reason) {
  auto fail = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  if (path.empty()) return fail("no file name");
  const std::string temp = path + ".vexo-tmp";
  std::error_code ec;
  {
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(errno ? std::strerror(errno) : "the file cannot be created");
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    out.close();
    if (!out) {
      const std::string why = errno ? std::strerror(errno) : "the data could not be written";
      fs::remove(temp, ec);
      return fail(why);
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove(temp, ec);
    return fail(why);
  }
  return true;
}

}  // namespace vexo
