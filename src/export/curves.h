// SPDX-License-Identifier: MIT
// The curves.sty export.
#pragma once

#include <ostream>

#include "export/export_context.h"

namespace vexo {

void ExportCurves(const ExportContext& ctx, std::ostream& out);

}  // namespace vexo
