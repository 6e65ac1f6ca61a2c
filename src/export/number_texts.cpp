// SPDX-License-Identifier: MIT
#include "export/number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

std::string IntText(float v, float f) {
  std::string text;
  AppendInt(text, v, f);
  return text;
}

namespace {

// "00" to "99", two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Number of decimal digits of n.
template <typename Unsigned>
int DigitCount(Unsigned n) {
  int count = 1;
  while (n >= 100) {
    n /= 100;
    count += 2;
  }
  return n >= 10 ? count + 1 : count;
}

// The digits of n, written backwards ending at end.
template <typename Unsigned>
void DigitsBackwards(char* end, Unsigned n) {
  while (n >= 100) {
    const auto pair = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    *--end = kPairs[pair + 1];
    *--end = kPairs[pair];
  }
  if (n >= 10) {
    *--end = kPairs[n * 2 + 1];
    *--end = kPairs[n * 2];
  } else {
    *--end = static_cast<char>('0' + n);
  }
}

// Everything beyond the common range, through the general conversions.
// Kept out of line: inlined, its string would give every common call a
// guarded stack frame.
[[gnu::noinline]] char* PutRound3Rare(char* p, float product, float thousandths) {
  std::string text;
  if (!std::isfinite(product)) {
    text = "0";
  } else if (!std::isfinite(thousandths)) {
    // Far beyond any page: no fraction is left to round.
    AppendWholeNumber(text, std::floor(product));
  } else {
    // The digits of the thousandths, the last three of them after the point.
    std::string digits;
    AppendWholeNumber(digits, std::fabs(thousandths));
    const int exponent = static_cast<int>(digits.size()) - 4;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    AppendPlainDecimal(text, thousandths < 0, digits, exponent, true);
  }
  const std::size_t n = std::min(text.size(), kRound3MaxChars);
  std::memcpy(p, text.data(), n);
  return p + n;
}

// ".d", ".dd" or ".ddd" for the thousandths 0..999, without trailing zeros
// (nothing for 0): four bytes each, and the length of each.
struct FractionTexts {
  char text[1000][4];
  uint8_t length[1000];
};

constexpr FractionTexts MakeFractionTexts() {
  FractionTexts f{};
  for (int i = 0; i < 1000; ++i) {
    const char d[3] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                       static_cast<char>('0' + i % 10)};
    int n = 3;
    while (n > 0 && d[n - 1] == '0') --n;
    f.text[i][0] = '.';
    for (int k = 0; k < 3; ++k) f.text[i][k + 1] = k < n ? d[k] : '\0';
    f.length[i] = static_cast<uint8_t>(n == 0 ? 0 : n + 1);
  }
  return f;
}

constexpr FractionTexts kFractions = MakeFractionTexts();

// The whole numbers 0..9999 without leading zeros, four bytes each (the
// digits first), and the length of each.
struct WholeTexts {
  char text[10000][4];
  uint8_t length[10000];
};

constexpr WholeTexts MakeWholeTexts() {
  WholeTexts w{};
  for (int i = 0; i < 10000; ++i) {
    const int n = 1 + (i >= 10) + (i >= 100) + (i >= 1000);
    int v = i;
    for (int k = n - 1; k >= 0; --k, v /= 10) w.text[i][k] = static_cast<char>('0' + v % 10);
    w.length[i] = static_cast<uint8_t>(n);
  }
  return w;
}

constexpr WholeTexts kWholes = MakeWholeTexts();

}  // namespace

char* PutDigits(char* p, uint64_t n) {
  p += DigitCount(n);
  DigitsBackwards(p, n);
  return p;
}

char* PutRound3(char* p, float v, float f) {
  const float product = v * f;
  const float scaled = product * 1000.0f + 0.5f;
  if (std::fabs(scaled) < 9999999.0f) {
    // Everything on a page, with no branch that depends on the digits, as
    // they change from number to number. Rounded down in whole numbers, which
    // is exact below 2^24. Up to nine bytes are stored, of which the text
    // keeps its length.
    int32_t t = static_cast<int32_t>(scaled);
    t -= scaled < static_cast<float>(t) ? 1 : 0;
    const uint32_t n = t < 0 ? 0u - static_cast<uint32_t>(t) : static_cast<uint32_t>(t);
    *p = '-';
    p += t < 0 ? 1 : 0;
    const uint32_t whole = n / 1000;  // below 10000
    const uint32_t frac = n % 1000;
    std::memcpy(p, kWholes.text[whole], 4);
    p += kWholes.length[whole];
    std::memcpy(p, kFractions.text[frac], 4);
    return p + kFractions.length[frac];
  }
  const float thousandths = std::floor(scaled);
  // Not a number and the infinities fail this test too.
  if (!(std::fabs(thousandths) < 0x1p32f)) return PutRound3Rare(p, product, thousandths);
  const auto n = static_cast<uint32_t>(std::fabs(thousandths));
  const uint32_t whole = n / 1000;
  const uint32_t frac = n % 1000;
  // Whole part, then up to three decimals without their trailing zeros.
  if (thousandths < 0) *p++ = '-';
  p += DigitCount(whole);
  DigitsBackwards(p, whole);
  if (frac != 0) {
    const uint32_t d1 = frac / 100, d2 = frac / 10 % 10, d3 = frac % 10;
    *p++ = '.';
    *p++ = static_cast<char>('0' + d1);
    if (d2 != 0 || d3 != 0) *p++ = static_cast<char>('0' + d2);
    if (d3 != 0) *p++ = static_cast<char>('0' + d3);
  }
  return p;
}

void AppendRound3(std::string& out, float v, float f) {
  char buf[kRound3MaxChars];
  out.append(buf, static_cast<std::size_t>(PutRound3(buf, v, f) - buf));
}

void AppendRound3Pair(std::string& out, char open, float x, char sep, float y, char close,
                      float f) {
  char buf[2 * kRound3MaxChars + 3];
  char* p = buf;
  if (open) *p++ = open;
  p = PutRound3(p, x, f);
  *p++ = sep;
  p = PutRound3(p, y, f);
  if (close) *p++ = close;
  out.append(buf, static_cast<std::size_t>(p - buf));
}

void AppendInt(std::string& out, float v, float f) {
  const float product = v * f;
  AppendWholeNumber(out, std::isfinite(product) ? std::floor(product) : 0.0f);
}

std::string Round3Text(float v, float f) {
  std::string text;
  AppendRound3(text, v, f);
  return text;
}

int MaxStepCount(const Settings& s) {
  // StepCount's m stays within InterpolCurve / 2, so within the cap.
  const int cap = RoundHalfEven(static_cast<float>(s.InterpolCurve) / 2.0f);
  return cap < 1 ? 1 : cap;
}

int StepCount(float d, const Settings& s) {
  const int cap = MaxStepCount(s);
  if (!(s.InterpolLimit > 0)) return cap;
  float m = std::floor(d / s.InterpolLimit);
  if (!(m >= 1.0f)) m = 1.0f;
  if (2.0f * m > static_cast<float>(s.InterpolCurve)) return cap;
  return static_cast<int>(m);
}

int PictexStepCount(float d, const Settings& s) {
  if (!(s.InterpolLimit > 0)) return 5;
  const float m = std::floor(d / s.InterpolLimit);
  if (!(m >= 2.0f)) return 1;
  if (m <= 4.0f) return 3;
  return 5;
}

int ArcStepCount(float sweep, int interpolAng) {
  const float steps = std::floor(sweep / (pi / static_cast<float>(interpolAng)));
  if (!(steps >= 0)) return 0;
  if (steps > static_cast<float>(kMaxPolylineSteps)) return kMaxPolylineSteps;
  return static_cast<int>(steps);
}

}  // namespace vexo
