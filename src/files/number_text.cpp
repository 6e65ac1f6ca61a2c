#include "files/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vexo {

namespace {

// Digits of v with p significant digits, in scientific form "d.ddde+XX".
// Returns the digit string without the point and the decimal exponent.
void Scientific(double v, int p, std::string& digits, int& exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
  digits.clear();
  const char* c = buf;
  for (; *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  exponent = std::atoi(c + 1);
}

bool ReadsBack(double v, int p, float target) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
  // The drawing file is read as a double and then stored as a float.
  return static_cast<float>(std::strtod(buf, nullptr)) == target;
}

}  // namespace

std::string NodeValueText(float v) {
  if (!std::isfinite(v) || v == 0.0f) return "0";
  const double value = std::fabs(static_cast<double>(v));
  const float magnitude = std::fabs(v);
  int p = 1;
  while (p < 7 && !ReadsBack(value, p, magnitude)) ++p;
  std::string digits;
  int exponent = 0;
  Scientific(value, p, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // digits d1 d2 ... dn stand for d1.d2...dn x 10^exponent.
  const int n = static_cast<int>(digits.size());
  std::string text = v < 0 ? "-" : "";
  if (exponent < 0) {
    text += '.';
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
  } else if (exponent + 1 >= n) {
    text += digits;
    text.append(static_cast<std::size_t>(exponent + 1 - n), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(exponent + 1));
    text += '.';
    text += digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return text;
}

std::string NumberLayout(float v) {
  const std::string text = NodeValueText(v);
  if (text[0] == '-') return text + " ";
  return " " + text + " ";
}

std::string NumberLayout(long long v) {
  if (v < 0) return std::to_string(v) + " ";
  return " " + std::to_string(v) + " ";
}

}  // namespace vexo
