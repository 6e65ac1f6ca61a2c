// Number texts of the drawing file, also used for the bare numbers of the
// exported TeX files.
#pragma once

#include <string>

namespace vexo {

// A node value: the shortest decimal that reads back (as a double, then stored
// as a float) to the same float with at most 7 significant digits, otherwise
// the value rounded to 7 significant digits. Never an exponent, no leading zero
// before the point, no trailing zeros, whole values without a point, "-" for
// negatives, and -0 as "0". Values that are not finite come out as "0".
std::string NodeValueText(float v);

// The number layout of a record: a blank (or the minus sign for a negative
// number), the number, one blank. So 12.5 reads " 12.5 ", -0.25 "-.25 " and
// the integer 5 " 5 ".
std::string NumberLayout(float v);
std::string NumberLayout(long long v);
inline std::string NumberLayout(int v) { return NumberLayout(static_cast<long long>(v)); }

}  // namespace vexo
