// SPDX-License-Identifier: MIT
// The SVG 1.1 export: one user unit per page unit (0.25 mm), the frame as the
// viewBox, the size in millimetres; always UTF-8.
#pragma once

#include <ostream>
#include <string>

#include "export/export_context.h"

namespace vexo {

// Writes the document; false with error set when the drawing is too large
// for one (nothing is written then).
bool ExportSvg(const ExportContext& ctx, std::ostream& out, std::string& error);

// Text for XML character data and attribute values: & < > " escaped.
std::string XmlEscaped(const std::string& utf8);

}  // namespace vexo
