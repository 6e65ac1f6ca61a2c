// SPDX-License-Identifier: MIT
#include "platform/picture_render.h"

#include "export/xbm.h"
#include "model/store.h"
#include "platform/image_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

QImage RenderPicture(const Store& store, const Settings& s) {
  // The bitmap export's frame: the same picture as the Xbitmap of the figure.
  const XbmFrame frame = XbmFrameOf(store);
  if (!frame.ok || frame.width <= 0 || frame.height <= 0) return {};
  ImageSurface surface(frame.width, frame.height);
  if (surface.Image().isNull()) return {};
  surface.SetBackColor(RgbOf(255, 255, 255));
  surface.SetForeColor(RgbOf(0, 0, 0));
  RedrawAll(store, s, surface, GridState{},
            ViewOrigin{static_cast<float>(frame.x0), static_cast<float>(frame.y0)});
  QImage image = surface.Image().convertToFormat(QImage::Format_RGB32);
  constexpr int kDotsPerMetre = 4000;  // 4 px/mm
  image.setDotsPerMeterX(kDotsPerMetre);
  image.setDotsPerMeterY(kDotsPerMetre);
  return image;
}

}  // namespace vexo
