// SPDX-License-Identifier: MIT
// The eepic export, and with emulated its variant for eepicemu.
#pragma once

#include <ostream>

#include "export/export_context.h"

namespace vexo {

void ExportEepic(const ExportContext& ctx, bool emulated, std::ostream& out);

}  // namespace vexo
