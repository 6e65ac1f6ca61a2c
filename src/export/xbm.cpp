// SPDX-License-Identifier: MIT
#include "export/xbm.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "io/atomic_write.h"

namespace vexo {

Rgb SurfacePixels::PixelAt(int x, int y) const {
  const int sx = x - originX_;
  const int sy = y - originY_;
  if (sx < 0 || sy < 0 || sx >= surface_.Width() || sy >= surface_.Height())
    return surface_.BackColor();
  return surface_.PixelAt(sx, sy);
}

namespace {

// Side of the frame along one axis, or -1 when it does not fit.
long FrameSide(float minV, float maxV) {
  const double side = (std::floor((maxV - minV + 9) / 8) + 2) * 8;
  if (!(side >= 8 && side <= kMaxXbmSide)) return -1;
  return static_cast<long>(side);
}

// An integer in the number layout of the drawing file: sign or blank, digits, blank.
std::string Layout(long v) { return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " "; }

}  // namespace

XbmFrame XbmFrameOf(const Store& store) {
  float minX = store.BoxMinX, maxX = store.BoxMaxX;
  float minY = store.BoxMinY, maxY = store.BoxMaxY;
  // Nothing drawn since the extents were reset: a blank frame round the origin.
  if (!(maxX >= minX)) minX = maxX = 0;
  if (!(maxY >= minY)) minY = maxY = 0;
  XbmFrame f;
  const float x0 = std::floor(minX - 8);
  const float y0 = std::floor(minY - 8);
  const long w = FrameSide(minX, maxX);
  const long h = FrameSide(minY, maxY);
  if (w < 0 || h < 0 || static_cast<long long>(w) * h > kMaxXbmPixels || !(std::fabs(x0) < 1e9f) ||
      !(std::fabs(y0) < 1e9f)) {
    f.ok = false;
    return f;
  }
  f.x0 = static_cast<int>(x0);
  f.y0 = static_cast<int>(y0);
  f.width = static_cast<int>(w);
  f.height = static_cast<int>(h);
  return f;
}

void WriteXbm(std::ostream& out, const XbmFrame& frame, const PixelSource& pixels) {
  out << "#define vexo_width " << Layout(frame.width) << "\r\n";
  out << "#define vexo_height " << Layout(frame.height) << "\r\n";
  out << "static char vexo_bits[] = {"
      << "\r\n";
  const Rgb back = pixels.BackColor();
  const int bytesPerRow = frame.width / 8;
  const long total = static_cast<long>(bytesPerRow) * frame.height;
  long k = 0;
  bool lineStart = true;
  char hex[16];
  for (int r = 1; r <= frame.height; ++r) {
    const int y = frame.y0 + r - 1;
    for (int c = 1; c <= bytesPerRow; ++c) {
      int byte = 0;
      for (int b = 1; b <= 8; ++b) {
        if (pixels.PixelAt(frame.x0 + 8 * c - b, y) != back) byte |= 1 << (8 - b);
      }
      ++k;
      std::snprintf(hex, sizeof hex, "0x%02x", byte);
      if (k == total) {
        out << (lineStart ? " " : ", ") << hex << " };"
            << "\r\n";
      } else if (lineStart) {
        out << " " << hex;
        lineStart = false;
      } else {
        out << ", " << hex;
      }
      if (k != total && k % 12 == 0) {
        out << ","
            << "\r\n";
        lineStart = true;
      }
    }
  }
  if (total == 0)
    out << " };"
        << "\r\n";
}

bool ExportXbm(const std::string& path, const Store& store, const PixelSource& pixels,
               std::string& error) {
  const XbmFrame frame = XbmFrameOf(store);
  if (!frame.ok) {
    error = "the drawing is too large for a bitmap";
    return false;
  }
  std::string reason;
  if (!WriteFileReplacing(
          path, [&](std::ostream& out) { WriteXbm(out, frame, pixels); }, &reason)) {
    error = "cannot write: " + reason;
    return false;
  }
  return true;
}

}  // namespace vexo
