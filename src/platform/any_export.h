// SPDX-License-Identifier: MIT
// One way to write any export type to a file: the text types through the
// exporters, the X bitmap and the PDF through their painted pictures. The
// converter and the windows both write through it.
#pragma once

#include <string>

namespace vexo {

class Store;
struct Settings;

// Writes the drawing as exportType to path; false with a short reason in
// error (and any old file left as it was) when it cannot.
bool WriteAnyExport(Store& store, const Settings& settings, int exportType, const std::string& path,
                    std::string& error);

}  // namespace vexo
