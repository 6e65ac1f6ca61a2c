#include "settings/settings_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

std::optional<long long> RoundHalfEvenIn(double v, long long lo, long long hi) {
  if (!std::isfinite(v)) return std::nullopt;
  // nearbyint rounds halves to even in the default rounding mode.
  const double r = std::nearbyint(v);
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<long long>(r);
}

std::string PlainReal(float v) {
  if (!std::isfinite(v)) return "0";
  if (v == 0) return "0";
  // Scientific form with 7 significant digits: d.dddddde[+-]x.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  std::string sci(buf, res.ptr);
  bool negative = false;
  std::size_t pos = 0;
  if (sci[pos] == '-') {
    negative = true;
    ++pos;
  }
  std::string digits;
  std::size_t ePos = sci.find('e', pos);
  for (std::size_t k = pos; k < ePos; ++k)
    if (IsDigit(sci[k])) digits += sci[k];
  int exponent = std::atoi(sci.c_str() + ePos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The first digit stands for 10^exponent.
  std::string out;
  if (exponent < 0) {
    out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out = digits + std::string(intDigits - digits.size(), '0');
    } else {
      out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
  }
  return negative ? "-" + out : out;
}

}  // namespace vexo
