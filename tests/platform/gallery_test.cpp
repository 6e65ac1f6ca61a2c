// SPDX-License-Identifier: MIT
// The gallery page (every kind, width class, line attribute and fill, and
// strings) painted on a real raster surface: each cell shows ink and nothing
// is drawn outside the cells. tools/render_gallery writes the page out as
// pictures for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gallery_page.h"
#include "platform/fonts.h"
#include "platform/image_surface.h"

namespace vexo {
namespace {

using testing::GalleryCell;

bool Inside(const GalleryCell& c, int x, int y) {
  return x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
}

TEST(Gallery, EveryCellShowsInkAndNothingStraysOutside) {
  Store store(255, 31);
  Settings s;
  s.JapaneseFontsOK = ProbeJapaneseFont();
  const std::vector<GalleryCell> cells = testing::BuildGalleryPage(store, s);
  ImageSurface surface(testing::kGalleryWidth, testing::kGalleryHeight);
  testing::PaintGalleryPage(store, s, surface);

  std::vector<GalleryCell> allowed = cells;
  for (int o = 0; o < store.ObjCount; ++o) {
    if (store.KindOf(o) != kString) continue;
    // The outline box beside the text: the text's own cell, shifted.
    const int x = static_cast<int>(store.NodeX(o, 0) + testing::kGalleryOutlineShift);
    const int y = static_cast<int>(store.NodeY(o, 0));
    allowed.push_back({x, y - 6, x + 380, y + 24});
  }

  for (const GalleryCell& c : cells) {
    bool ink = false;
    for (int y = c.y0; y <= c.y1 && !ink; ++y)
      for (int x = c.x0; x <= c.x1 && !ink; ++x) ink = surface.PixelAt(x, y) != surface.BackColor();
    EXPECT_TRUE(ink) << "empty cell at " << c.x0 << "," << c.y0;
  }
  int strays = 0;
  std::string first;
  for (int y = 0; y < testing::kGalleryHeight; ++y) {
    for (int x = 0; x < testing::kGalleryWidth; ++x) {
      if (surface.PixelAt(x, y) == surface.BackColor()) continue;
      bool inCell = false;
      for (const GalleryCell& c : allowed) inCell = inCell || Inside(c, x, y);
      if (inCell) continue;
      if (strays++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    }
  }
  EXPECT_EQ(strays, 0) << "ink outside every cell, first at " << first;
}

}  // namespace
}  // namespace vexo
