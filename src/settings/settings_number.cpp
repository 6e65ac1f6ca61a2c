// SPDX-License-Identifier: MIT
#include "settings/settings_number.h"

#include <charconv>
#include <system_error>

#include "numbers/leading_number.h"

namespace vexo {

std::optional<double> ParseLenientNumber(std::string_view text) {
  std::string_view number = LeadingNumberText(text);
  if (number.empty()) return 0.0;
  // from_chars takes no plus sign; it does the conversion because it ignores
  // the process locale (the UI sets one).
  if (number[0] == '+') number.remove_prefix(1);

  double value = 0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc() || ptr != last) return 0.0;
  if (value == 0) value = 0;  // no negative zero
  return value;
}

}  // namespace vexo
