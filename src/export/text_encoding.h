// SPDX-License-Identifier: MIT
// Writing wide characters of strings in a character set, through iconv.
#pragma once

#include <cstddef>
#include <string>

namespace vexo {

// The character set of the user's locale (LC_CTYPE), as iconv names it. The C
// and POSIX locales, and a locale that cannot be set up, count as UTF-8.
// Looks at the environment only; the process locale is left alone.
std::string LocaleCodeset();

// The character set the TeX exports write their text in: codeset, unless one
// of its multi-byte characters can hold a byte that TeX reads as markup
// (Shift_JIS, BIG5, GBK and GB18030 put backslashes and braces there, and
// 7-bit sets write every character in ASCII bytes): then UTF-8, which the
// Japanese engines read by default, so no text can become a TeX command.
std::string TexCodeset(const std::string& codeset);

// Converts single characters into one character set. Each character is
// written on its own, so stateful sets start and end in their initial state.
class TextEncoder {
 public:
  // maxBytes, when not 0, is the longest code a reader takes: a longer one
  // is written as "?" (pTeX reads no three-byte EUC-JP).
  explicit TextEncoder(const std::string& codeset, std::size_t maxBytes = 0);
  ~TextEncoder();
  TextEncoder(const TextEncoder&) = delete;
  TextEncoder& operator=(const TextEncoder&) = delete;

  // False when iconv does not know the set; every wide character is then "?".
  bool Usable() const { return Handle() != nullptr; }

  // Appends code point cp in the set, or "?" when the set cannot hold it.
  void Append(std::string& out, char32_t cp);

 private:
  void* Handle() const;

  std::string codeset_;
  mutable void* handle_ = nullptr;
  mutable bool opened_ = false;
  std::size_t maxBytes_ = 0;
};

}  // namespace vexo
