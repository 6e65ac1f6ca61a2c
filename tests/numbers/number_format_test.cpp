// SPDX-License-Identifier: MIT
#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vexo {
namespace {

float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Significant digits of a plain decimal text, and whether it has the expected
// form.
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  digits = digits.substr(first);
  if (text.find('.') != std::string::npos) return static_cast<int>(digits.size());
  const auto last = digits.find_last_not_of('0');
  return static_cast<int>(last + 1);
}

// Digits and exponent of the shortest round-trip form from the standard
// library, an independent oracle.
void Shortest(float v, std::string& digits, int& exponent) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string s(buf, res.ptr);
  const auto e = s.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') digits += s[i];
  }
  exponent = std::atoi(s.c_str() + e + 1);
}

void CheckValue(float v) {
  if (v == 0.0f) return;  // zero has its own cases
  const std::string text = NodeValueText(v);
  SCOPED_TRACE(text);
  ASSERT_EQ(text.find_first_of("eE+ "), std::string::npos);
  ASSERT_NE(text.rfind("0.", 0), 0u) << "leading zero";
  ASSERT_NE(text.rfind("-0.", 0), 0u) << "leading zero";
  if (text.find('.') != std::string::npos) {
    ASSERT_NE(text.back(), '0');
  }
  ASSERT_NE(text.back(), '.');
  ASSERT_LE(SignificantDigits(text), 7);
  ASSERT_EQ(text[0] == '-', v < 0);

  std::string digits;
  int exponent = 0;
  Shortest(v, digits, exponent);
  const double back = std::strtod(text.c_str(), nullptr);
  if (digits.size() <= 7) {
    ASSERT_EQ(static_cast<float>(back), v);
    ASSERT_EQ(SignificantDigits(text), static_cast<int>(digits.size()));
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(v));
    ASSERT_EQ(back, std::strtod(buf, nullptr));
  }
}

// The node value text as the printf-based writer formed it before: the
// reference the faster conversion must match for every float.
std::string OracleNodeValueText(float v) {
  if (!std::isfinite(v) || v == 0.0f) return "0";
  const double value = std::fabs(static_cast<double>(v));
  const float magnitude = std::fabs(v);
  char buf[64];
  auto readsBack = [&](int p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
    return static_cast<float>(std::strtod(buf, nullptr)) == magnitude;
  };
  int p = 1;
  while (p < 7 && !readsBack(p)) ++p;
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
  std::string digits;
  const char* c = buf;
  for (; *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  const int exponent = std::atoi(c + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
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

// Compares both signs of the float with these bits; false on the first difference.
bool SameAsOracle(uint32_t bits) {
  const float v = FromBits(bits);
  for (float sv : {v, -v}) {
    const std::string got = NodeValueText(sv), want = OracleNodeValueText(sv);
    if (got != want) {
      ADD_FAILURE() << "bits 0x" << std::hex << bits << std::dec << " (" << sv << "): " << got
                    << ", printf gives " << want;
      return false;
    }
  }
  return true;
}

TEST(NodeValueText, EveryFloatOfThePageRangeAsPrintf) {
  // Every float from 1000 to 1188, the far end of the page in units.
  for (uint32_t bits = 0x447a0000u; bits < 0x44948000u; ++bits)
    if (!SameAsOracle(bits)) return;
}

TEST(NodeValueText, StrideOverAllFloatsAsPrintf) {
  // Subnormals to the largest float, at a stride that visits every exponent
  // many times; both ends of the integer fast path included.
  for (uint64_t bits = 1; bits < 0x7f800000u; bits += 4093)
    if (!SameAsOracle(static_cast<uint32_t>(bits))) return;
}

TEST(NodeValueText, TrickyValuesAsPrintf) {
  // Powers of two (where the float's neighbours are unevenly spaced) and their
  // neighbours, across the whole range.
  for (uint32_t e = 0; e < 255; ++e) {
    for (int d = -40; d <= 40; ++d) {
      const int64_t bits = (static_cast<int64_t>(e) << 23) + d;
      if (bits > 0 && bits < 0x7f800000 && !SameAsOracle(static_cast<uint32_t>(bits))) return;
    }
  }
  // Floats with few significant bits at every exponent: exact decimal halves
  // such as 0.125, 2.5 or 4194304.5, where the rounding to fewer digits ties.
  for (uint32_t e = 1; e < 255; ++e) {
    for (uint32_t top = 0; top < (1u << 11); ++top) {
      if (!SameAsOracle((e << 23) | (top << 12))) return;
    }
  }
  // From 2^22 to 2^23 every float is a whole number or a half, and seven digits tie there.
  for (uint32_t bits = 0x4a800000u; bits < 0x4a900000u; ++bits)
    if (!SameAsOracle(bits)) return;
}

TEST(NodeValueText, WorkedExamplesAndForms) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {12.5f, "12.5"},
      {40.0f, "40"},
      {0.5f, ".5"},
      {-0.25f, "-.25"},
      {-0.0f, "0"},
      {0.0f, "0"},
      {1.570795f, "1.570795"},
      {0.1f, ".1"},
      {100.0f, "100"},
      {1e10f, "10000000000"},
      {-3.2f, "-3.2"},
      {0.001f, ".001"},
      {92.48245f, "92.48245"},
      {1.0f / 3.0f, ".3333333"},
      {16777216.0f, "16777220"},
      {123456789.0f, "123456800"},
      {1e-7f, ".0000001"},
      {3.14159f, "3.14159"},
      {2.0f / 3.0f, ".6666667"},
      {-1234.5f, "-1234.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NodeValueText(c.v), c.text) << c.v;
}

TEST(NumberLayout, BlankOrMinusNumberBlank) {
  EXPECT_EQ(NumberLayout(1) + NumberLayout(5) + NumberLayout(-2), " 1  5 -2 ");
  EXPECT_EQ(NumberLayout(12.5f) + NumberLayout(40.0f), " 12.5  40 ");
  EXPECT_EQ(NumberLayout(0.5f), " .5 ");
  EXPECT_EQ(NumberLayout(-0.25f), "-.25 ");
  EXPECT_EQ(NumberLayout(-0.0f), " 0 ");
  EXPECT_EQ(NumberLayout(0), " 0 ");
  EXPECT_EQ(NumberLayout(-32768), "-32768 ");
}

TEST(NodeValueText, NotFiniteIsZero) {
  EXPECT_EQ(NodeValueText(INFINITY), "0");
  EXPECT_EQ(NodeValueText(-INFINITY), "0");
  EXPECT_EQ(NodeValueText(NAN), "0");
}

TEST(NodeValueText, SweepOverFloats) {
  // A stride through every finite float of both signs, subnormals included.
  for (uint64_t bits = 1; bits < 0x7f800000u; bits += 4099) {
    CheckValue(FromBits(static_cast<uint32_t>(bits)));
    CheckValue(-FromBits(static_cast<uint32_t>(bits)));
    if (HasFatalFailure()) return;
  }
  CheckValue(FromBits(0x7f7fffffu));
  CheckValue(FromBits(0x00000001u));
}

TEST(NodeValueText, EveryFloatNearPageCoordinates) {
  // Every float in [1, 2) at a fine stride, and page-like values.
  for (uint32_t bits = 0x3f800000u; bits < 0x40000000u; bits += 7) {
    CheckValue(FromBits(bits));
    if (HasFatalFailure()) return;
  }
  for (int i = -20000; i <= 20000; ++i) {
    CheckValue(static_cast<float>(i) * 0.25f);
    CheckValue(static_cast<float>(i) / 100.0f);
    CheckValue(static_cast<float>(i) * 3.14159f / 180.0f);
    if (HasFatalFailure()) return;
  }
}

TEST(RoundHalfEvenIn, RoundsAndChecksTheRange) {
  EXPECT_EQ(RoundHalfEvenIn(0.5, 0, 10), 0);
  EXPECT_EQ(RoundHalfEvenIn(1.5, 0, 10), 2);
  EXPECT_EQ(RoundHalfEvenIn(2.5, 0, 10), 2);
  EXPECT_EQ(RoundHalfEvenIn(2.5000001, 0, 10), 3);
  EXPECT_EQ(RoundHalfEvenIn(-2.5, -10, 10), -2);
  EXPECT_EQ(RoundHalfEvenIn(10.4, 0, 10), 10);
  EXPECT_FALSE(RoundHalfEvenIn(10.5, 0, 11).value_or(0) == 11);
  EXPECT_FALSE(RoundHalfEvenIn(11.5, 0, 11).has_value());
  EXPECT_FALSE(RoundHalfEvenIn(-0.6, 0, 11).has_value());
  EXPECT_FALSE(RoundHalfEvenIn(1e300, 0, 11).has_value());
}

TEST(PlainReal, ShortestPlainDecimalWithSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {8.0f, "8"},
      {1.5f, "1.5"},
      {41.0f, "41"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {0.3515f, "0.3515"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {1234567.0f, "1234567"},
      {12345678.0f, "12345680"},
      {16777216.0f, "16777220"},
      {1e20f, "100000000000000000000"},
      {1e-8f, "0.00000001"},
      {0.000123f, "0.000123"},
      {123.456f, "123.456"},
      {9999999.0f, "9999999"},
      {99999999.0f, "100000000"},
      {0.99999999f, "1"},
      {3.14159f, "3.14159"},
      {3.14159f / 9.0f, "0.3490656"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainReal(c.value), c.text) << c.value;
}

TEST(RoundHalfEven, Halves) {
  EXPECT_EQ(RoundHalfEven(1.5f), 2);
  EXPECT_EQ(RoundHalfEven(2.5f), 2);
  EXPECT_EQ(RoundHalfEven(-1.5f), -2);
  EXPECT_EQ(RoundHalfEven(-0.5f), 0);
  EXPECT_EQ(RoundHalfEven(3.5f), 4);
}

}  // namespace
}  // namespace vexo
