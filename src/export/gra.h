// SPDX-License-Identifier: MIT
// The Ngraph GRA export.
#pragma once

#include <ostream>

#include "export/export_context.h"

namespace vexo {

// The character set of the text of K records: Shift_JIS as Windows has it
// (code page 932), whatever the context's encoder. The other records are ASCII.
inline constexpr const char* kGraWideCodeset = "CP932";

void ExportGra(const ExportContext& ctx, std::ostream& out);

}  // namespace vexo
