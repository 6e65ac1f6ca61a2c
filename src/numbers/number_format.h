// SPDX-License-Identifier: MIT
// Rounding and the plain decimal forms of numbers, for everything the program
// writes: the settings file, the drawing file and the exports. Plain C++, no
// printf, and independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// Nearest integer, halves to the even neighbour; empty when v is not finite or
// the result is outside [lo, hi].
std::optional<long long> RoundHalfEvenIn(double v, long long lo, long long hi);

// Nearest integer, halves to the even neighbour, clamped to the int range; NaN gives 0.
int RoundHalfEven(float v);

// The plain decimal layout of the digits d1 d2 ... dn standing for
// d1.d2...dn x 10^exponent (no trailing zeros expected): no exponent, "-" for
// negatives, "." as decimal point, a point only when a fraction is left, and
// before the point of a value below 1 a "0" only with leadingZero.
void AppendPlainDecimal(std::string& out, bool negative, std::string_view digits, int exponent,
                        bool leadingZero);

// The exact decimal digits of a whole number held in a float, with "-" for
// negatives ("0" for zero and for values that are not finite).
void AppendWholeNumber(std::string& out, float whole);

// Shortest plain decimal form of a real with at most 7 significant digits,
// with a leading zero: the settings file's form.
std::string PlainReal(float v);

// A node value of the drawing file: the shortest decimal that reads back (as a
// double, then stored as a float) to the same float with at most 7 significant
// digits, otherwise the value rounded to 7 significant digits. Never an
// exponent, no leading zero before the point, no trailing zeros, whole values
// without a point, "-" for negatives, and -0 as "0". Values that are not
// finite come out as "0".
std::string NodeValueText(float v);

// The number layout of a record: a blank (or the minus sign for a negative
// number), the number, one blank. So 12.5 reads " 12.5 ", -0.25 "-.25 " and
// the integer 5 " 5 ".
std::string NumberLayout(float v);
std::string NumberLayout(long long v);
inline std::string NumberLayout(int v) { return NumberLayout(static_cast<long long>(v)); }

}  // namespace vexo
