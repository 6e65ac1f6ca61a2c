// Writing a whole file so that a failure leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

// Writes content to a temporary file beside path and renames it into place.
// On any failure the old file stays as it was, the result is false and, when
// given, reason says why (the system's text, such as "No space left on device").
bool WriteFileReplacing(const std::string& path, std::string_view content,
                        std::string* reason = nullptr);

}  // namespace vexo
