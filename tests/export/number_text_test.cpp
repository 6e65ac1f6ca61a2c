#include "files/number_text.h"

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
  if (text.find('.') != std::string::npos) ASSERT_NE(text.back(), '0');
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

}  // namespace
}  // namespace vexo
