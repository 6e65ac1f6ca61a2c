// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numbers/number_format.h"
#include "settings/settings_number.h"

namespace vexo {
namespace {

TEST(ParseLenientNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},        {"   ", 0},    {"abc", 0},    {"12", 12},   {"  12", 12},    {"\t-3", -3},
      {"+4", 4},      {"12abc", 12}, {"12 34", 12}, {"1.5", 1.5}, {".25", 0.25},   {"-.5", -0.5},
      {"7.", 7},      {".", 0},      {"-", 0},      {"+.", 0},    {"1e3", 1000},   {"1E+2", 100},
      {"25e-1", 2.5}, {"3e", 3},     {"3e+", 3},    {"3ex", 3},   {"2.5e1.5", 25}, {"--1", 0},
      {"- 1", 0},     {"0x10", 0},   {"-0", 0},     {"1,5", 1},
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
