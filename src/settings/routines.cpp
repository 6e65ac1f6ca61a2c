#include "settings/routines.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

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

void BusyDelay(std::chrono::microseconds pause) {
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
}

namespace {

// A source that strays out of [0, 1) (some library distributions can return
// 1) still gives a capital letter and a single digit.
double Draw(const std::function<double()>& random) {
  const double r = random ? random() : 0.0;
  if (!(r >= 0)) return 0.0;
  return std::min(r, 1.0);
}

char RandomLetter(const std::function<double()>& random) {
  const double code = std::floor(65 + 26 * Draw(random));
  return static_cast<char>(std::min(code, 90.0));
}

int32_t RandomColor(const std::function<double()>& random) {
  const int32_t red = static_cast<int32_t>(std::nearbyint(255 * Draw(random)));
  return red + 256 * 0 + 65536 * 255;
}

std::string LastThreeDigits(long long n) {
  const std::string padded = "000" + std::to_string(n);
  return padded.substr(padded.size() - 3);
}

}  // namespace

ObjectCountLabels ComputeObjectCountLabels(int objCount, int curNode,
                                           const std::function<double()>& random) {
  ObjectCountLabels l;
  l.text0 = RandomLetter(random) + LastThreeDigits(objCount);
  l.color0 = RandomColor(random);
  const char letter1 = RandomLetter(random);
  const long long hundreds = static_cast<long long>(std::min(std::floor(10 * Draw(random)), 9.0));
  l.text1 = letter1 + LastThreeDigits(100 * hundreds + curNode);
  l.color1 = RandomColor(random);
  return l;
}

}  // namespace vexo
