// SPDX-License-Identifier: MIT
// The raster drawing surface every renderer draws through. The Qt image
// surface implements it; tests may record calls instead.
#pragma once

#include <cstdint>
#include <string>

namespace vexo {

// Colours as red + 256 * green + 65536 * blue.
using Rgb = int32_t;
inline constexpr Rgb RgbOf(int r, int g, int b) { return r + 256 * g + 65536 * b; }

enum class DrawMode { Copy, Invert };
enum class PenStyle { Solid = 0, Dotted = 1, Dashed = 2, DashDot = 3 };

// The half-axes of an ellipse given by radius and aspect, as every surface
// and export draws it: aspect < 1 keeps r across and r * aspect down;
// otherwise r down and r / aspect across.
struct HalfAxes {
  float x, y;
};
inline HalfAxes EllipseAxes(float r, float aspect) {
  if (aspect < 1) return {r, r * aspect};
  return {r / aspect, r};
}

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int Width() const = 0;   // in surface units (pixels on the drawing area)
  virtual int Height() const = 0;

  // Fill with the background colour; print position to the top-left corner.
  virtual void Clear() = 0;
  virtual void Line(float x0, float y0, float x1, float y1) = 0;
  virtual void Box(float x0, float y0, float x1, float y1) = 0;
  virtual void Circle(float cx, float cy, float r) = 0;
  // Counter-clockwise on the screen from a0 to a1 (radians, 0 towards +X).
  virtual void Arc(float cx, float cy, float r, float a0, float a1) = 0;
  // Half-axes as EllipseAxes gives them.
  virtual void Ellipse(float cx, float cy, float r, float aspect) = 0;
  virtual void Pixel(float x, float y) = 0;
  virtual void PixelColor(float x, float y, Rgb color) = 0;
  // nx by ny dots in the fore colour, the first at (x, y), the others every
  // dx across and dy down. A surface that can draw them as a whole does so
  // and returns true; false leaves them to the caller, one Pixel each.
  virtual bool DotLattice(float /*x*/, float /*y*/, float /*dx*/, float /*dy*/, long /*nx*/,
                          long /*ny*/) {
    return false;
  }

  // Text at the print position, which then advances.
  virtual void SetPrintPosition(float x, float y) = 0;
  virtual void Print(const std::u16string& text) = 0;
  virtual void NewLine() = 0;
  // The screen prints the Latin-1 letters of a string as blanks in their
  // width; a document surface keeps them as text, in the same place.
  virtual bool PrintsLatin1() const { return false; }
  // Selects a font by its logical (Windows) name; false when no stand-in is installed.
  virtual bool SetFont(const std::string& name, float points, bool bold, bool italic) = 0;

  virtual Rgb PixelAt(int x, int y) const = 0;
  virtual Rgb BackColor() const = 0;
  virtual Rgb ForeColor() const = 0;
  virtual void SetBackColor(Rgb c) = 0;
  virtual void SetForeColor(Rgb c) = 0;

  virtual DrawMode Mode() const = 0;
  virtual void SetMode(DrawMode m) = 0;
  virtual int PenWidth() const = 0;
  virtual void SetPenWidth(int w) = 0;
  virtual PenStyle Pen() const = 0;
  virtual void SetPen(PenStyle s) = 0;
};

}  // namespace vexo
