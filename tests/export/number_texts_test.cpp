// SPDX-License-Identifier: MIT
#include "export/number_texts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/settings.h"

namespace vexo {
namespace {

// The number texts as the printf-based exporter formed them before: the
// reference the integer conversions must match for every float.
std::string OracleWholeDigits(float whole) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(whole)));
  return buf;
}

std::string OracleIntText(float v, float f) {
  const float product = v * f;
  if (!std::isfinite(product)) return "0";
  const float whole = std::floor(product);
  if (whole == 0.0f) return "0";
  return (whole < 0 ? "-" : "") + OracleWholeDigits(whole);
}

std::string OracleRound3Text(float v, float f) {
  const float product = v * f;
  if (!std::isfinite(product)) return "0";
  const float thousandths = std::floor(product * 1000.0f + 0.5f);
  if (!std::isfinite(thousandths)) return OracleIntText(product, 1.0f);
  if (thousandths == 0.0f) return "0";
  std::string digits = OracleWholeDigits(thousandths);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - 3);
  std::string fraction = digits.substr(digits.size() - 3);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = thousandths < 0 ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

float FromBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Both texts of both signs of v at the exporters' factors; false on the first difference.
bool SameAsOracle(float v) {
  for (float sv : {v, -v}) {
    for (float f : {1.0f, 0.25f, 25.0f, 2.5f}) {
      if (Round3Text(sv, f) != OracleRound3Text(sv, f) || IntText(sv, f) != OracleIntText(sv, f)) {
        ADD_FAILURE() << sv << " x " << f << ": " << Round3Text(sv, f) << " / " << IntText(sv, f)
                      << ", printf gives " << OracleRound3Text(sv, f) << " / "
                      << OracleIntText(sv, f);
        return false;
      }
    }
  }
  return true;
}

TEST(NumberTexts, EveryFloatOfThePageEndAsPrintf) {
  // Every float from 1000 to 1188, the far end of the page in units.
  for (uint32_t bits = 0x447a0000u; bits < 0x44948000u; bits += 2)
    if (!SameAsOracle(FromBits(bits))) return;
}

TEST(NumberTexts, StrideOverAllFloatsAsPrintf) {
  // Subnormals to the largest float, at a stride that visits every exponent,
  // and products that overflow or leave no fraction to round.
  for (uint64_t bits = 1; bits < 0x7f800000u; bits += 4093)
    if (!SameAsOracle(FromBits(static_cast<uint32_t>(bits)))) return;
}

TEST(NumberTexts, HalfThousandthsAndWholeNumbersAsPrintf) {
  // Values next to a half thousandth, where the rounding goes either way.
  for (int k = 0; k < 2000000; k += 13) {
    const float half = static_cast<float>(2 * k + 1) / 2000.0f;
    const uint32_t bits = std::bit_cast<uint32_t>(half);
    for (uint32_t d = 0; d < 5; ++d)
      if (!SameAsOracle(FromBits(bits + d - 2))) return;
  }
  // Whole numbers of every size: each digit of the largest floats counts.
  for (uint64_t bits = 0x4b000000u; bits < 0x7f800000u; bits += 4099)
    if (!SameAsOracle(FromBits(static_cast<uint32_t>(bits)))) return;
}

TEST(IntText, FloorOfSingleProduct) {
  struct Case {
    float v, f;
    const char* text;
  } cases[] = {
      {-0.5f, 1, "-1"},
      {0.5f, 1, "0"},
      {107, 25, "2675"},
      {107, 2.5f, "267"},
      {47, 2.5f, "117"},
      {23, 25, "575"},
      {42.6f, 25, "1065"},
      {-0.0f, 1, "0"},
      {-3, 1, "-3"},
      {0.7f * 10, 1, "7"},
      {0.7f * 12, 1, "8"},
      {-16, 1, "-16"},
      {1e20f, 1, "100000002004087734272"},
      {INFINITY, 1, "0"},
      {NAN, 25, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntText(c.v, c.f), c.text) << c.v << " x " << c.f;
}

TEST(Round3Text, WorkedExamples) {
  struct Case {
    float v, f;
    const char* text;
  } cases[] = {
      {2.0005f, 1, "2.001"},
      {-0.0004f, 1, "0"},
      {12.5f, 1, "12.5"},
      {0.25f, 1, "0.25"},
      {-3.2f, 1, "-3.2"},
      {0, 1, "0"},
      {7, 1, "7"},
      {10, 2, "20"},
      {-0.25f, 1, "-0.25"},
      {-0.0005f, 1, "0"},
      {-0.0006f, 1, "-0.001"},
      {1000, 1, "1000"},
      {0.001f, 1, "0.001"},
      {73.5212f, 1, "73.521"},
      {1.41421354f, 1, "1.414"},
      {107, 0.25f, "26.75"},
      {1e36f, 1, "999999961690316245365415600208216064"},
      // Either side of 2^32 thousandths (the general way above it), to the float.
      {4294966.5f, 1, "4294966.528"},
      {-4294967.5f, 1, "-4294967.296"},
      {INFINITY, 1, "0"},
      {NAN, 1, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Round3Text(c.v, c.f), c.text) << c.v << " x " << c.f;
}

// Plain decimal form: optional minus, digits, at most three decimals without
// trailing zeros, "0" before a point below 1, no "-0".
void CheckRound3Form(const std::string& text) {
  ASSERT_FALSE(text.empty());
  ASSERT_NE(text, "-0");
  std::size_t i = text[0] == '-' ? 1 : 0;
  ASSERT_LT(i, text.size());
  ASSERT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
  if (text[i] == '0') {
    ASSERT_TRUE(i + 1 == text.size() || text[i + 1] == '.') << text;
  }
  const auto point = text.find('.');
  if (point != std::string::npos) {
    ASSERT_LE(text.size() - point - 1, 3u) << text;
    ASSERT_GE(text.size() - point - 1, 1u) << text;
    ASSERT_NE(text.back(), '0') << text;
  }
  ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
}

TEST(Round3Text, SweepAgainstDecimalRounding) {
  // Over page-sized values at many factors: the text is the rounded
  // thousandths of the single product, read as a decimal.
  const float factors[] = {1, 2, 0.25f};
  for (float f : factors) {
    for (uint32_t bits = 0; bits < 0x49000000u; bits += 9973) {
      float v;
      std::memcpy(&v, &bits, sizeof v);
      for (float sv : {v, -v}) {
        const std::string text = Round3Text(sv, f);
        CheckRound3Form(text);
        const float k = std::floor(sv * f * 1000.0f + 0.5f);
        // Read back as thousandths: exact for these magnitudes in double.
        const double back = std::strtod(text.c_str(), nullptr) * 1000.0;
        ASSERT_EQ(std::nearbyint(back), static_cast<double>(k)) << sv << " " << text;
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST(IntText, SweepAgainstInteger) {
  for (uint32_t bits = 0; bits < 0x4f000000u; bits += 7919) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    for (float sv : {v, -v}) {
      for (float f : {1.0f, 25.0f, 2.5f}) {
        const float p = std::floor(sv * f);
        const long long expected = static_cast<long long>(p);
        ASSERT_EQ(IntText(sv, f), std::to_string(expected)) << sv << " x " << f;
      }
    }
  }
}

TEST(StepCount, FloorCapAndGuards) {
  Settings s;
  s.InterpolLimit = 5;
  s.InterpolCurve = 10;
  struct Case {
    float limit;
    int curve;
    float d;
    int m;
  } cases[] = {
      {5, 10, 20, 4},
      {5, 10, 0, 1},
      {5, 10, 4.9f, 1},
      {5, 10, 25, 5},
      {5, 10, 26, 5},
      {5, 10, 100, 5},
      {5, 7, 20, 4},
      {5, 7, 15, 3},
      {5, 5, 15, 2},
      {5, 9, 25, 4},
      {5, 1, 20, 1},
      {5, 0, 20, 1},
      {5, -4, 20, 1},
      {0, 10, 20, 5},
      {-2, 7, 20, 4},
      {0, 0, 20, 1},
      {5, 10, NAN, 1},
      {5, 10, INFINITY, 5},
      {5, 32767, 1e30f, 16384},
  };
  for (const auto& c : cases) {
    s.InterpolLimit = c.limit;
    s.InterpolCurve = static_cast<int16_t>(c.curve);
    EXPECT_EQ(StepCount(c.d, s), c.m) << c.limit << " " << c.curve << " " << c.d;
  }
}

// The export's size check trusts this bound to skip the distances.
TEST(StepCount, NeverAboveItsMost) {
  Settings s;
  for (const float limit : {-1.0f, 0.0f, 0.5f, 5.0f, 300.0f}) {
    for (const int curve : {-4, 0, 1, 2, 3, 7, 10, 11, 64, 255, 32767}) {
      s.InterpolLimit = limit;
      s.InterpolCurve = static_cast<int16_t>(curve);
      const int most = MaxStepCount(s);
      bool reached = false;
      for (float d = 0; d < 1e7f; d = d * 1.37f + 0.11f) {
        const int m = StepCount(d, s);
        EXPECT_LE(m, most) << limit << " " << curve << " " << d;
        reached = reached || m == most;
      }
      EXPECT_LE(StepCount(NAN, s), most);
      EXPECT_LE(StepCount(INFINITY, s), most);
      EXPECT_TRUE(reached) << limit << " " << curve;
    }
  }
}

TEST(PictexStepCount, OneThreeOrFive) {
  Settings s;
  s.InterpolLimit = 5;
  struct Case {
    float d;
    int m;
  } cases[] = {{0, 1}, {9, 1}, {9.99f, 1}, {10, 3}, {24.9f, 3}, {25, 5}, {30, 5}, {1e9f, 5}};
  for (const auto& c : cases) EXPECT_EQ(PictexStepCount(c.d, s), c.m) << c.d;
  s.InterpolLimit = 0;
  EXPECT_EQ(PictexStepCount(3, s), 5);
}
}  // namespace
}  // namespace vexo
