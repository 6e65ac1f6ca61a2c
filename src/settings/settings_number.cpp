// SPDX-License-Identifier: MIT
#include "settings/settings_number.h"

#include <charconv>
#include <system_error>

namespace vexo {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<double> ParseLenientNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  // Collect the longest prefix that forms a number; from_chars does the
  // conversion because it ignores the process locale (the UI sets one).
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  std::string intPart;
  std::string fracPart;
  while (i < text.size() && IsDigit(text[i])) intPart += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) fracPart += text[i++];
  }
  if (intPart.empty() && fracPart.empty()) return 0.0;
  number += intPart.empty() ? "0" : intPart;
  if (!fracPart.empty()) number += "." + fracPart;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    while (j < text.size() && IsDigit(text[j])) {
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) number += exponent;
  }

  double value = 0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc() || ptr != last) return 0.0;
  if (value == 0) value = 0;  // no negative zero
  return value;
}

}  // namespace vexo
