// SPDX-License-Identifier: MIT
// Where the decimal number at the start of a text ends, for the boxes and
// settings that read a number and ignore what follows it.
#pragma once

#include <string_view>

namespace vexo {

// The leading number of text: blanks and tabs skipped, then an optional sign,
// digits with an optional decimal point (at least one digit on either side of
// it), and an exponent only when digits follow its "e". The sign is part of
// the span (a "+" too). Empty when no digit starts the text.
std::string_view LeadingNumberText(std::string_view text);

}  // namespace vexo
