// SPDX-License-Identifier: MIT
#include "platform/any_export.h"

#include "export/write_export.h"
#include "platform/pdf_render.h"
#include "platform/xbm_render.h"

namespace vexo {

bool WriteAnyExport(Store& store, const Settings& settings, int exportType, const std::string& path,
                    std::string& error) {
  if (exportType == kExportXbm) return RenderAndExportXbm(store, settings, path, error);
  if (exportType == kExportPdf) return RenderAndExportPdf(store, settings, path, error);
  return WriteExport(path, store, settings, exportType, error);
}

}  // namespace vexo
