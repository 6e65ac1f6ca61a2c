// SPDX-License-Identifier: MIT
#include "platform/xbm_render.h"

#include "export/xbm.h"
#include "model/store.h"
#include "platform/image_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

bool RenderAndExportXbm(const Store& store, const Settings& s, const std::string& path,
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

  // The image's pixel (0, 0) shows the frame's top-left page point.
  RedrawAll(store, s, surface, GridState{},
            ViewOrigin{static_cast<float>(frame.x0), static_cast<float>(frame.y0)});

  const SurfacePixels pixels(surface, frame.x0, frame.y0);
  return ExportXbm(path, store, pixels, error);
}

}  // namespace vexo
