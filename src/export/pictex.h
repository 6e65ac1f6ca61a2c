// SPDX-License-Identifier: MIT
// The PiCTeX export.
#pragma once

#include <ostream>

#include "export/export_context.h"

namespace vexo {

void ExportPictex(const ExportContext& ctx, std::ostream& out);

}  // namespace vexo
