// SPDX-License-Identifier: MIT
#include "export/write_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "export/curves.h"
#include "export/eepic.h"
#include "export/export_context.h"
#include "export/gra.h"
#include "export/pictex.h"
#include "export/svg.h"
#include "export/number_texts.h"
#include "export/tex_common.h"
#include "export/text_encoding.h"
#include "export/tikz.h"
#include "export/vector_shapes.h"
#include "export/xbm.h"
#include "io/atomic_write.h"
#include "model/geometry.h"
#include "model/pi.h"

namespace vexo {

namespace {

// The estimate, or with bound a bound of it that needs no distances: each
// curve segment counted with the most steps the settings give one.
ExportEstimate Estimate(const Store& store, const Settings& settings, int ExportType, bool bound) {
  const bool vector = ExportType == kExportTikz || ExportType == kExportSvg;
  const bool pictex = ExportType == kExportPictex;
  // A point of a path with its separators, as the exporters write them
  // (GRA spends a line on each), as measured on large exports.
  const double perPoint = ExportType == kExportGra ? 16 : 15;
  ExportEstimate e;
  for (int o = 0; o < store.ObjCount; ++o) {
    const int kind = store.KindOf(o);
    const int last = store.LastInRow(o);
    double points = last + 1;
    if (!vector) {
      if ((kind == kCurve || kind == kClosedCurve) && bound) {
        points = 1 + 2.0 * (pictex ? 5 : MaxStepCount(settings)) * std::max(last, 0);
      } else if (kind == kCurve || kind == kClosedCurve) {
        points = 1;
        for (int k = 0; k + 1 <= last; ++k) {
          const float d = Distance(store.NodeX(o, k), store.NodeY(o, k), store.NodeX(o, k + 1),
                                   store.NodeY(o, k + 1));
          points += 2.0 * (pictex ? PictexStepCount(d, settings) : StepCount(d, settings));
        }
      } else if (kind == kArc && !pictex) {
        points += ArcStepCount(2 * pi, settings.InterpolAng);
      } else if (kind == kEllipse) {
        points += 2.0 * settings.InterpolAng + 1;
      } else if (kind == kFilledBox) {
        points += 2.0 * PlanHatch(store, o).n;
      }
    }
    e.points += points;
    e.bytes += 64 + points * perPoint;
  }
  return e;
}

bool TooLarge(const ExportEstimate& e) {
  return e.bytes > kMaxExportBytes || e.points > kMaxExportPoints;
}

}  // namespace

ExportEstimate EstimateExport(const Store& store, const Settings& settings, int ExportType) {
  return Estimate(store, settings, ExportType, false);
}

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
  // The bound first: it clears nearly every drawing without a distance.
  ExportEstimate size = Estimate(store, settings, ExportType, true);
  if (TooLarge(size)) size = EstimateExport(store, settings, ExportType);
  if (TooLarge(size)) {
    char gb[32];
    std::snprintf(gb, sizeof gb, "%.1f", size.bytes / 1e9);
    error = std::string("would be ") + gb +
            " GB: the interpolation settings (InterpolCurve, InterpolLimit, InterpolAng) ask "
            "for too many points; nothing written";
    return false;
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
