// SPDX-License-Identifier: MIT
// The X bitmap export as the program runs it: the figure is painted into an
// off-screen image of the frame (page coordinates, final mode, black on white),
// whatever part of the page the window shows, and that image is written out.
#pragma once

#include <string>

namespace vexo {

class Store;
struct Settings;

// Redraws the figure off screen and writes the XBM of the current extents to
// path. The store's scroll offsets and extents are left as they were. On
// failure returns false with a short reason in error; no file is left behind.
bool RenderAndExportXbm(const Store& store, const Settings& s, const std::string& path,
                        std::string& error);

}  // namespace vexo
