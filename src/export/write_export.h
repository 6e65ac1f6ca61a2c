// SPDX-License-Identifier: MIT
// The export driver: runs the exporter of the chosen type over the drawing.
#pragma once

#include <ostream>
#include <string>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

class PixelSource;

// The export types of the input and output panel.
enum ExportKind : int {
  kExportGra = 0,
  kExportPictex = 1,
  kExportEepic = 2,
  kExportEepicemu = 3,
  kExportCurves = 4,
  kExportXbm = 5,
  kExportTikz = 6,
  kExportSvg = 7,
  kExportPdf = 8,  // drawn by the platform layer
};

// Writes a text export (ExportType 0..4, 6, 7) to out, wide characters in codeset.
// False, with error set, for another type, for a TikZ or SVG frame too large
// for a picture (nothing is written then), or when the stream fails.
bool WriteExport(std::ostream& out, const Store& store, const Settings& settings, int ExportType,
                 const std::string& codeset, std::string& error);

// What a text export of the drawing would come to, worked out from the
// drawing and the interpolation settings before anything is written: the
// points it writes and about how many bytes.
struct ExportEstimate {
  double points = 0;
  double bytes = 0;
};
ExportEstimate EstimateExport(const Store& store, const Settings& settings, int ExportType);

// Exports beyond these are refused before the file is touched.
inline constexpr double kMaxExportBytes = 1024.0 * 1024 * 1024;
inline constexpr double kMaxExportPoints = 1e8;

// Writes the export of ExportType to path through a temporary file renamed
// into place; a failure leaves an old file untouched, returns false and sets
// error. An export beyond the limits above is refused ("would be N GB: ...").
// The X bitmap reads its pixels from pixels (required for that type).
// Wide characters go out in the locale's character set unless codeset is given.
bool WriteExport(const std::string& path, const Store& store, const Settings& settings,
                 int ExportType, std::string& error, const PixelSource* pixels = nullptr,
                 const std::string& codeset = std::string());

}  // namespace vexo
