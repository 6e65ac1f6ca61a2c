// SPDX-License-Identifier: MIT
#include "platform/pdf_render.h"

#include <QBuffer>
#include <cmath>

#include "export/vector_shapes.h"
#include "model/store.h"
#include "platform/pdf_surface.h"
#include "render/render.h"
#include "settings/atomic_write.h"
#include "settings/settings.h"

namespace vexo {

std::string RenderPdf(Store& store, const Settings& s, std::string& error) {
  const VectorFrame frame = VectorFrameOf(store);
  if (!frame.ok) {
    error = "the drawing is too large for a PDF page";
    return {};
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) {
    error = "not enough memory for the PDF";
    return {};
  }
  bool finished = false;
  {
    PdfSurface surface(buffer, static_cast<int>(std::ceil(frame.Width())),
                       static_cast<int>(std::ceil(frame.Height())));
    surface.SetBackColor(RgbOf(255, 255, 255));
    surface.SetForeColor(RgbOf(0, 0, 0));
    // The page's corner shows the frame's top-left page point; the redraw
    // must not move the view or the extents the frame came from.
    ViewGuard keep(store);
    store.ScrollX = frame.minX;
    store.ScrollY = frame.minY;
    RedrawAll(store, s, surface, GridState{});
    finished = surface.Finish();
  }
  buffer.close();
  if (!finished || bytes.isEmpty()) {
    error = "the PDF could not be made";
    return {};
  }
  return bytes.toStdString();
}

bool RenderAndExportPdf(Store& store, const Settings& s, const std::string& path,
                        std::string& error) {
  const std::string pdf = RenderPdf(store, s, error);
  if (pdf.empty()) return false;
  std::string reason;
  if (!WriteFileReplacing(path, pdf, &reason)) {
    error = "cannot write: " + reason;
    return false;
  }
  return true;
}

}  // namespace vexo
