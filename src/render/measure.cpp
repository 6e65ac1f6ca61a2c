// SPDX-License-Identifier: MIT
#include "render/measure.h"

#include "render/render.h"

namespace vexo {

void MeasureExtents(Store& store, const Settings& s, long screenWidthTwips,
                    long screenHeightTwips) {
  store.ResetExtents(screenWidthTwips, screenHeightTwips);
  MeasuringSurface surface;
  // RedrawAll without the clear and the grid, neither of which touches the extents.
  for (int o = 0; o < store.ObjCount; ++o) DrawObject(store, s, surface, o, DrawPass::Final);
}

}  // namespace vexo
