// SPDX-License-Identifier: MIT
// The TikZ export: one tikzpicture in millimetres, Y upwards, for pdfLaTeX
// (or any LaTeX) with \usepackage{tikz} alone.
#pragma once

#include <ostream>
#include <string>

#include "export/export_context.h"

namespace vexo {

// Writes the picture; false with error set when the drawing is too large
// for one (nothing is written then).
bool ExportTikz(const ExportContext& ctx, std::ostream& out, std::string& error);

}  // namespace vexo
