// SPDX-License-Identifier: MIT
#include "export/write_export.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "export/curves.h"
#include "export/eepic.h"
#include "export/export_context.h"
#include "export/gra.h"
#include "export/pictex.h"
#include "export/svg.h"
#include "export/text_encoding.h"
#include "export/tikz.h"
#include "export/vector_shapes.h"
#include "export/xbm.h"
#include "settings/atomic_write.h"

namespace vexo {

bool WriteExport(std::ostream& out, const Store& store, const Settings& settings, int ExportType,
                 const std::string& codeset, std::string& error) {
  const bool tex =
      (ExportType >= kExportPictex && ExportType <= kExportCurves) || ExportType == kExportTikz;
  const std::string set = tex ? TexCodeset(codeset) : codeset;
  // The Japanese engines read EUC-JP's two-byte codes only.
  std::string upper;
  for (char c : set) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  TextEncoder encoder(set, tex && (upper == "EUC-JP" || upper == "EUCJP") ? 2 : 0);
  const ExportContext ctx{store, settings, encoder};
  switch (ExportType) {
    case kExportGra:
      ExportGra(ctx, out);
      break;
    case kExportPictex:
      ExportPictex(ctx, out);
      break;
    case kExportEepic:
      ExportEepic(ctx, false, out);
      break;
    case kExportEepicemu:
      ExportEepic(ctx, true, out);
      break;
    case kExportCurves:
      ExportCurves(ctx, out);
      break;
    case kExportTikz:
      if (!ExportTikz(ctx, out, error)) return false;
      break;
    case kExportSvg:
      if (!ExportSvg(ctx, out, error)) return false;
      break;
    default:
      error = "There is no text export of type " + std::to_string(ExportType) + ".";
      return false;
  }
  out.flush();
  if (!out) {
    error = "The export could not be written.";
    return false;
  }
  return true;
}

bool WriteExport(const std::string& path, const Store& store, const Settings& settings,
                 int ExportType, std::string& error, const PixelSource* pixels,
                 const std::string& codeset) {
  if (ExportType == kExportXbm) {
    if (!pixels) {
      error = "There is no picture to read the bitmap from.";
      return false;
    }
    return ExportXbm(path, store, *pixels, error);
  }
  const bool vector = ExportType == kExportTikz || ExportType == kExportSvg;
  if ((ExportType < kExportGra || ExportType > kExportCurves) && !vector) {
    error = "There is no text export of type " + std::to_string(ExportType) + ".";
    return false;
  }
  // A refusal comes before the file is touched.
  if (vector && !VectorFrameOf(store).ok) {
    std::ostringstream none;
    return WriteExport(none, store, settings, ExportType, "UTF-8", error);
  }
  const std::string set = codeset.empty() ? LocaleCodeset() : codeset;
  // The exporter writes as it goes, straight into the new file. One that gives
  // up on a good stream must not leave its part as the file; a failed stream is
  // the writer's to report, with the system's reason.
  auto body = [&](std::ostream& out) {
    std::string failure;
    if (!WriteExport(out, store, settings, ExportType, set, failure) && out)
      throw std::runtime_error(failure);
  };
  std::string reason;
  if (!WriteFileReplacing(path, body, &reason)) {
    error = "cannot write: " + reason;
    return false;
  }
  return true;
}

}  // namespace vexo
