// Number texts of the settings file: the forgiving reader of hand-edited
// values and the plain decimal form the writer uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// Reads the number at the start of text: leading blanks skipped, then an
// optional sign, digits, decimal point and exponent; reading stops at the first
// character that cannot continue the number. No number at all gives 0. Empty
// only when the number is beyond what a double holds.
std::optional<double> ParseLenientNumber(std::string_view text);

// Nearest integer, halves to the even neighbour; empty when the result is
// outside [lo, hi].
std::optional<long long> RoundHalfEvenIn(double v, long long lo, long long hi);

// Shortest plain decimal form of a real with at most 7 significant digits:
// no exponent, no blanks, "-" for negatives, "." as decimal point.
std::string PlainReal(float v);

}  // namespace vexo
