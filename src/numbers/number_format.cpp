// SPDX-License-Identifier: MIT
#include "numbers/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vexo {

namespace {

using U128 = unsigned __int128;

constexpr uint64_t kTen[] = {1ULL,
                             10ULL,
                             100ULL,
                             1000ULL,
                             10000ULL,
                             100000ULL,
                             1000000ULL,
                             10000000ULL,
                             100000000ULL,
                             1000000000ULL,
                             10000000000ULL,
                             100000000000ULL,
                             1000000000000ULL,
                             10000000000000ULL,
                             100000000000000ULL,
                             1000000000000000ULL,
                             10000000000000000ULL,
                             100000000000000000ULL};

// Powers of ten that a double holds exactly.
constexpr double kTenD[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Appends the digits of n.
void AppendDigits(std::string& out, uint64_t n) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, res.ptr);
}

// Digits (without point) and decimal exponent of a scientific text "d.ddde+x".
void SplitScientific(const char* first, const char* last, std::string& digits, int& exponent) {
  digits.clear();
  const char* c = first;
  for (; c != last && *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  exponent = 0;
  if (c == last) return;
  ++c;
  if (c != last && *c == '+') ++c;  // from_chars takes no plus sign
  std::from_chars(c, last, exponent);
}

// A positive float a = m * 2^k as the fraction num / den of a / 10^q, exact for
// the magnitudes the fast path takes.
struct Scaled {
  U128 num, den;
};
Scaled Over10(uint32_t m, int k, int q) {
  U128 num = m, den = 1;
  if (k >= 0)
    num <<= k;
  else
    den <<= -k;
  if (q >= 0)
    den *= kTen[q];
  else
    num *= kTen[-q];
  return {num, den};
}

// num / den rounded to the nearest integer, halves to even.
uint64_t DivideHalfEven(U128 num, U128 den) {
  U128 quotient, remainder;
  if ((num >> 64) == 0 && (den >> 64) == 0) {
    const uint64_t n = static_cast<uint64_t>(num), d = static_cast<uint64_t>(den);
    quotient = n / d;
    remainder = n % d;
  } else {
    quotient = num / den;
    remainder = num % den;
  }
  if (2 * remainder > den || (2 * remainder == den && (quotient & 1) != 0)) ++quotient;
  return static_cast<uint64_t>(quotient);
}

// The node value digits in integer arithmetic: for each precision p, the value
// rounded to p significant digits (halves to even, as printf rounds exact
// decimal halves), then read back as a double (one exact product or quotient,
// so correctly rounded) and narrowed to a float. Only for magnitudes where
// every step is exact in 128 bits; false otherwise.
bool NodeDigitsExact(float magnitude, std::string& digits, int& exponent) {
  if (!(magnitude >= 0x1p-30f && magnitude < 0x1p50f)) return false;
  int e2 = 0;
  const float f = std::frexp(magnitude, &e2);  // magnitude = f * 2^e2, f in [0.5, 1)
  const uint32_t m = static_cast<uint32_t>(std::ldexp(f, 24));
  const int k = e2 - 24;
  // The decimal exponent of the first digit: the largest e with 10^e <= magnitude.
  int e10 = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
  auto atLeast = [&](int q) {
    const Scaled s = Over10(m, k, q);
    return s.num >= s.den;
  };
  while (!atLeast(e10)) --e10;
  while (atLeast(e10 + 1)) ++e10;

  uint64_t a = 0;
  int expo = e10;
  int p = 1;
  for (;; ++p) {
    const int q = e10 - p + 1;
    const Scaled s = Over10(m, k, q);
    a = DivideHalfEven(s.num, s.den);
    expo = e10;
    int qBack = q;
    if (a == kTen[p]) {  // rounded up to the next power of ten
      a = kTen[p - 1];
      expo = e10 + 1;
      qBack = q + 1;
    }
    if (p == 7) break;
    const double back =
        qBack >= 0 ? static_cast<double>(a) * kTenD[qBack] : static_cast<double>(a) / kTenD[-qBack];
    if (static_cast<float>(back) == magnitude) break;
  }
  while (a % 10 == 0 && a >= 10) a /= 10;
  digits.clear();
  AppendDigits(digits, a);
  exponent = expo;
  return true;
}

// The same rule through the standard conversions, for the remaining magnitudes.
void NodeDigitsGeneral(float magnitude, std::string& digits, int& exponent) {
  const double value = magnitude;
  char buf[64];
  std::to_chars_result res{};
  for (int p = 1; p <= 7; ++p) {
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, p - 1);
    if (p == 7) break;
    double back = 0;
    std::from_chars(buf, res.ptr, back);
    if (static_cast<float>(back) == magnitude) break;
  }
  SplitScientific(buf, res.ptr, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::optional<long long> RoundHalfEvenIn(double v, long long lo, long long hi) {
  if (!std::isfinite(v)) return std::nullopt;
  // nearbyint rounds halves to even in the default rounding mode.
  const double r = std::nearbyint(v);
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<long long>(r);
}

int RoundHalfEven(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::nearbyint(v);
  if (r >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (r <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

void AppendPlainDecimal(std::string& out, bool negative, std::string_view digits, int exponent,
                        bool leadingZero) {
  if (negative) out += '-';
  const std::size_t n = digits.size();
  if (exponent < 0) {
    if (leadingZero) out += '0';
    out += '.';
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
  if (n <= intDigits) {
    out += digits;
    out.append(intDigits - n, '0');
  } else {
    out += digits.substr(0, intDigits);
    out += '.';
    out += digits.substr(intDigits);
  }
}

void AppendWholeNumber(std::string& out, float whole) {
  if (!std::isfinite(whole) || whole == 0) {
    out += '0';
    return;
  }
  if (whole < 0) out += '-';
  const float a = std::fabs(whole);
  if (a < 0x1p64f) {
    AppendDigits(out, static_cast<uint64_t>(a));
    return;
  }
  // Floats this large are whole; fixed notation with no decimals gives their exact digits.
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, static_cast<double>(a), std::chars_format::fixed, 0);
  out.append(buf, res.ptr);
}

std::string PlainReal(float v) {
  if (!std::isfinite(v) || v == 0) return "0";
  // Shortest form that reads back to the same float, with 7 significant digits at most.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  const char* first = buf;
  const bool negative = *first == '-';
  if (negative) ++first;
  std::string digits;
  int exponent = 0;
  SplitScientific(first, res.ptr, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  AppendPlainDecimal(out, negative, digits, exponent, true);
  return out;
}

std::string NodeValueText(float v) {
  if (!std::isfinite(v) || v == 0.0f) return "0";
  const float magnitude = std::fabs(v);
  std::string digits;
  int exponent = 0;
  if (!NodeDigitsExact(magnitude, digits, exponent)) NodeDigitsGeneral(magnitude, digits, exponent);
  std::string text;
  AppendPlainDecimal(text, v < 0, digits, exponent, false);
  return text;
}

std::string NumberLayout(float v) {
  std::string text;
  if (!(v < 0)) text += ' ';
  text += NodeValueText(v);
  text += ' ';
  return text;
}

std::string NumberLayout(long long v) {
  std::string text;
  if (v >= 0) text += ' ';
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  text.append(buf, res.ptr);
  text += ' ';
  return text;
}

}  // namespace vexo
