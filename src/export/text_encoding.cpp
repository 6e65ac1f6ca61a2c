// SPDX-License-Identifier: MIT
#include "export/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace vexo {

namespace {

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string LocaleCodeset() {
  // The locale LC_CTYPE would take: LC_ALL, then LC_CTYPE, then LANG.
  std::string name = EnvValue("LC_ALL");
  if (name.empty()) name = EnvValue("LC_CTYPE");
  if (name.empty()) name = EnvValue("LANG");
  if (name.empty() || name == "C" || name == "POSIX") return "UTF-8";
  locale_t loc = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return "UTF-8";
  std::string codeset = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  if (codeset.empty() || codeset == "ANSI_X3.4-1968") return "UTF-8";
  return codeset;
}

std::string TexCodeset(const std::string& codeset) {
  std::string upper;
  for (char c : codeset)
    if (c != '-' && c != '_')
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "UTF8") return "UTF-8";
  // Text beyond ASCII written with ASCII bytes (UTF-7, ISO-2022, HZ, UTF-16).
  TextEncoder probe(codeset);
  if (!probe.Usable()) return "UTF-8";
  for (char32_t c : {U'\u00e9', U'\u03b1', U'\u3042', U'\u6f22'}) {
    std::string bytes;
    probe.Append(bytes, c);
    if (bytes == "?") continue;
    for (char b : bytes)
      if (static_cast<unsigned char>(b) < 0x80) return "UTF-8";
  }
  // A lead byte followed by one of TeX's special characters that decodes as
  // one character.
  iconv_t cd = iconv_open("UTF-32LE", codeset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return "UTF-8";
  bool safe = true;
  for (int lead = 0x80; lead <= 0xFF && safe; ++lead) {
    for (char special : std::string("\\{}%$&#^_~")) {
      char in[2] = {static_cast<char>(lead), special};
      char out[16];
      char* inPtr = in;
      size_t inLeft = sizeof in;
      char* outPtr = out;
      size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
      if (r != static_cast<size_t>(-1) && inLeft == 0 && outPtr - out == 4) {
        safe = false;
        break;
      }
    }
  }
  iconv_close(cd);
  return safe ? codeset : "UTF-8";
}

TextEncoder::TextEncoder(const std::string& codeset, std::size_t maxBytes)
    : codeset_(codeset), maxBytes_(maxBytes) {}

TextEncoder::~TextEncoder() {
  if (handle_) iconv_close(static_cast<iconv_t>(handle_));
}

void* TextEncoder::Handle() const {
  // Opened at the first use: most drawings write no character beyond ASCII,
  // and opening loads the set's conversion module.
  if (!opened_) {
    opened_ = true;
    iconv_t cd = iconv_open(codeset_.c_str(), "UTF-32LE");
    if (cd != reinterpret_cast<iconv_t>(-1)) handle_ = cd;
  }
  return handle_;
}

void TextEncoder::Append(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || !Handle()) {
    out += '?';
    return;
  }
  iconv_t cd = static_cast<iconv_t>(handle_);
  char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
  char buf[32];
  char* inPtr = in;
  size_t inLeft = sizeof in;
  char* outPtr = buf;
  size_t outLeft = sizeof buf;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Back to the initial shift state, so the character stands on its own.
  const size_t flush =
      (r == static_cast<size_t>(-1)) ? 0 : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  // glibc counts characters it had to replace as irreversible conversions;
  // those are characters the set cannot hold.
  if (r != 0 || inLeft != 0 || flush == static_cast<size_t>(-1)) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out += '?';
    return;
  }
  const auto length = static_cast<size_t>(outPtr - buf);
  if (maxBytes_ != 0 && length > maxBytes_) {
    out += '?';
    return;
  }
  out.append(buf, length);
}

}  // namespace vexo
