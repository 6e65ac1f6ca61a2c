// SPDX-License-Identifier: MIT
// The PDF export: the figure drawn by the screen renderer onto a PDF page of
// the frame's size (the extents with a millimetre all round), as vectors
// with real text.
#pragma once

#include <string>

namespace vexo {

class Store;
struct Settings;

// Draws the figure into a PDF and writes it to path through a temporary file
// renamed into place. The store's scroll offsets and extents are left as they
// were. On failure returns false with a short reason in error; an old file at
// path stays as it was.
bool RenderAndExportPdf(const Store& store, const Settings& s, const std::string& path,
                        std::string& error);

// The same document as bytes, for the writer above and for tests; empty
// with error set on failure.
std::string RenderPdf(const Store& store, const Settings& s, std::string& error);

}  // namespace vexo
