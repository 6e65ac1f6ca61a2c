// SPDX-License-Identifier: MIT
// Writing wide characters of strings in a character set, through iconv.
#pragma once

#include <string>

namespace vexo {

// The character set of the user's locale (LC_CTYPE), as iconv names it. The C
// and POSIX locales, and a locale that cannot be set up, count as UTF-8.
// Looks at the environment only; the process locale is left alone.
std::string LocaleCodeset();

// Converts single characters into one character set. Each character is
// written on its own, so stateful sets start and end in their initial state.
class TextEncoder {
 public:
  explicit TextEncoder(const std::string& codeset);
  ~TextEncoder();
  TextEncoder(const TextEncoder&) = delete;
  TextEncoder& operator=(const TextEncoder&) = delete;

  // False when iconv does not know the set; every wide character is then "?".
  bool Usable() const { return handle_ != nullptr; }

  // Appends code point cp in the set, or "?" when the set cannot hold it.
  void Append(std::string& out, char32_t cp);

 private:
  void* handle_ = nullptr;
};

}  // namespace vexo
