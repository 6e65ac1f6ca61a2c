// SPDX-License-Identifier: MIT
#include "platform/xbm_render.h"

#include "export/xbm.h"
#include "model/store.h"
#include "platform/image_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

bool RenderAndExportXbm(Store& store, const Settings& s, const std::string& path,
                        std::string& error) {
  const XbmFrame frame = XbmFrameOf(store);
  if (!frame.ok) {
    error = "the drawing is too large for a bitmap";
    return false;
  }
  ImageSurface surface(frame.width, frame.height);
  if (surface.Image().isNull() || surface.Width() != frame.width ||
      surface.Height() != frame.height) {
    error = "not enough memory for the bitmap";
    return false;
  }
  surface.SetBackColor(RgbOf(255, 255, 255));
  surface.SetForeColor(RgbOf(0, 0, 0));

  // The image's pixel (0, 0) shows the frame's top-left page point; the
  // redraw must not move the view or the extents the frame came from.
  {
    ViewGuard keep(store);
    store.ScrollX = static_cast<float>(frame.x0);
    store.ScrollY = static_cast<float>(frame.y0);
    RedrawAll(store, s, surface, GridState{});
  }

  const SurfacePixels pixels(surface, frame.x0, frame.y0);
  return ExportXbm(path, store, pixels, error);
}

}  // namespace vexo
