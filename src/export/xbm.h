// SPDX-License-Identifier: MIT
// The X bitmap export: the drawing's frame read back pixel by pixel from a
// raster and written as XBM C source text. Plain C++: the raster comes in as a
// pixel source, so any surface (or a test table) can feed it.
#pragma once

#include <ostream>
#include <string>

#include "model/store.h"
#include "render/surface.h"

namespace vexo {

// Where the bitmap's pixels come from. Coordinates are page units; a pixel is
// set in the bitmap when its colour differs from BackColor().
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  virtual Rgb PixelAt(int x, int y) const = 0;
  virtual Rgb BackColor() const = 0;
};

// A surface that shows page point (originX, originY) at its pixel (0, 0).
// Points off the surface read as background.
class SurfacePixels : public PixelSource {
 public:
  SurfacePixels(const Surface& surface, int originX, int originY)
      : surface_(surface), originX_(originX), originY_(originY) {}
  Rgb PixelAt(int x, int y) const override;
  Rgb BackColor() const override { return surface_.BackColor(); }

 private:
  const Surface& surface_;
  int originX_;
  int originY_;
};

// The bitmap frame from the accumulated extents: top-left page pixel (x0, y0),
// a margin of 8 all round, width and height multiples of 8. The fractional
// part of BoxMinX - 8 (and Y) is dropped downwards. Extents with max < min
// (nothing drawn since the reset) give the frame of a single point at the page
// origin. ok is false when the frame would exceed kMaxXbmSide on a side or
// kMaxXbmPixels in all: such extents come only from a damaged drawing, and
// the image they need would not fit in memory.
struct XbmFrame {
  int x0 = 0;
  int y0 = 0;
  int width = 0;
  int height = 0;
  bool ok = true;
};
inline constexpr int kMaxXbmSide = 65536;
inline constexpr long long kMaxXbmPixels = 1LL << 26;
XbmFrame XbmFrameOf(const Store& store);

// Writes the whole XBM text for the frame (CR LF line ends). Pixels are asked
// for at page coordinates frame.x0 .. x0 + width - 1, y0 .. y0 + height - 1.
void WriteXbm(std::ostream& out, const XbmFrame& frame, const PixelSource& pixels);

// Writes the bitmap to path through a temporary file renamed into place. On
// failure returns false, leaves any old file untouched and sets error.
bool ExportXbm(const std::string& path, const Store& store, const PixelSource& pixels,
               std::string& error);

}  // namespace vexo
