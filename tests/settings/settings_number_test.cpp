#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "settings/settings_number.h"

namespace vexo {
namespace {

TEST(ParseLenientNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},          {"   ", 0},        {"abc", 0},        {"12", 12},
      {"  12", 12},     {"\t-3", -3},      {"+4", 4},         {"12abc", 12},
      {"12 34", 12},    {"1.5", 1.5},      {".25", 0.25},     {"-.5", -0.5},
      {"7.", 7},        {".", 0},          {"-", 0},          {"+.", 0},
      {"1e3", 1000},    {"1E+2", 100},     {"25e-1", 2.5},    {"3e", 3},
      {"3e+", 3},       {"3ex", 3},        {"2.5e1.5", 25},   {"--1", 0},
      {"- 1", 0},       {"0x10", 0},       {"-0", 0},         {"1,5", 1},
  };
  for (const Case& c : cases) {
    auto v = ParseLenientNumber(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << "\"" << c.text << "\"";
  }
  EXPECT_FALSE(std::signbit(*ParseLenientNumber("-0")));
  EXPECT_FALSE(ParseLenientNumber("1e400").has_value());
  EXPECT_FALSE(ParseLenientNumber("-1e400").has_value());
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

TEST(PlainReal, ReadsBackToTheSameFloatForShortValues) {
  // Values a user types (up to 7 digits) survive a write and a read.
  for (float v : {8.0f, 1.5f, 0.1f, 0.2f, 0.7f, 12.75f, 0.001f, 5e-5f, 250000.1f, 41.0f}) {
    auto back = ParseLenientNumber(PlainReal(v));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(static_cast<float>(*back), v) << PlainReal(v);
  }
}

}  // namespace
}  // namespace vexo
