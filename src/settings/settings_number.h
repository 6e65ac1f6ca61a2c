// SPDX-License-Identifier: MIT
// The forgiving reader of hand-edited numbers in the settings file. The writer's
// forms are in numbers/number_format.h.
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

}  // namespace vexo
