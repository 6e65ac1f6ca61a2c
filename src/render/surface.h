// SPDX-License-Identifier: MIT
// The raster drawing surface every renderer draws through. The Qt image
// surface implements it; tests may record calls instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/kinds.h"

namespace vexo {

// Colours as red + 256 * green + 65536 * blue.
using Rgb = int32_t;
inline constexpr Rgb RgbOf(int r, int g, int b) { return r + 256 * g + 65536 * b; }

enum class DrawMode { Copy, Invert };
enum class PenStyle { Solid = 0, Dotted = 1, Dashed = 2, DashDot = 3 };

// The pen and print state every surface keeps: what was last set, in the
// surface's own units.
struct PenState {
  Rgb back = RgbOf(255, 255, 255);
  Rgb fore = RgbOf(0, 0, 0);
  DrawMode mode = DrawMode::Copy;
  int width = 1;  // 1..1000
  PenStyle style = PenStyle::Solid;
  float printX = 0, printY = 0;
};

// The font last asked for, by its logical (Windows) name.
struct FontChoice {
  std::string name = "MS Sans Serif";
  float points = 8;
  bool bold = false, italic = false;
  bool operator==(const FontChoice&) const = default;
};

// What the renderer notes of a drawing whose picture a surface keeps (redraw.cpp).
struct RedrawMemo;

// A box of device pixels, sides included; empty when r < l or b < t.
struct InkBox {
  int l = 0, t = 0, r = -1, b = -1;
  bool Empty() const { return r < l || b < t; }
  void Add(const InkBox& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    l = l < o.l ? l : o.l;
    t = t < o.t ? t : o.t;
    r = r > o.r ? r : o.r;
    b = b > o.b ? b : o.b;
  }
  bool Meets(const InkBox& o) const {
    return !Empty() && !o.Empty() && l <= o.r && o.l <= r && t <= o.b && o.t <= b;
  }
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int Width() const = 0;  // in surface units (pixels on the drawing area)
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
  virtual void SetPrintPosition(float x, float y) {
    state_.printX = x;
    state_.printY = y;
  }
  float PrintX() const { return state_.printX; }
  float PrintY() const { return state_.printY; }
  virtual void Print(const std::u16string& text) = 0;
  virtual void NewLine() = 0;
  // The screen prints the Latin-1 letters of a string as blanks in their
  // width; a document surface keeps them as text, in the same place.
  virtual bool PrintsLatin1() const { return false; }
  // Selects a font by its logical (Windows) name; false when no stand-in is installed.
  virtual bool SetFont(const std::string& name, float points, bool bold, bool italic) = 0;
  const FontChoice& AskedFont() const { return asked_; }

  // A surface that keeps pictures (the drawing area's) copies its pixels and
  // its pen, print and font state, so that a redraw of the same drawing can
  // give them back instead of painting every object again. KeepPixels is
  // false on a surface that does not keep; PutBackPixels is false when
  // nothing is kept or the surface's size or scale changed since.
  virtual bool KeepPixels() { return false; }
  virtual bool PutBackPixels() { return false; }
  // A surface that can share out a redraw gives up to n surfaces like itself
  // (size, scale, colours and pen), each for a thread of its own to clear and
  // draw a share of the objects on; none when it cannot. The shares live
  // until the next call.
  virtual std::vector<Surface*> Shares(int /*n*/) { return {}; }
  // The ink of the shares (every pixel not in the background colour) in
  // rows [from, to) of InkRows, in the fore colour, over this surface's own;
  // threads may do this at once for rows apart.
  virtual int InkRows() const { return 0; }
  virtual void TakeInk(int /*from*/, int /*to*/) {}
  // Repainting part of a kept picture. Scratch gives a surface like this
  // one (size, scale, colours and pen) that is never shown, or none.
  // TakeInkBox gives the box of what was drawn since its last call, never
  // smaller than what changed (everything just after a clear); ClearBox
  // fills a box with the background colour, and CopyBox takes a box of
  // pixels from the scratch.
  virtual Surface* Scratch() { return nullptr; }
  virtual InkBox TakeInkBox() { return {}; }
  virtual void ClearBox(const InkBox& /*box*/) {}
  virtual void CopyBox(const InkBox& /*box*/) {}

  // The renderer's note of the kept drawing; it ends with the surface.
  std::shared_ptr<RedrawMemo>& Memo() { return memo_; }

  virtual Rgb PixelAt(int x, int y) const = 0;
  // The setters keep the state below (colours below zero are ignored, widths
  // clamped to 1..1000); a surface overrides them to pass a change on.
  virtual Rgb BackColor() const { return state_.back; }
  virtual Rgb ForeColor() const { return state_.fore; }
  virtual void SetBackColor(Rgb c) {
    if (c >= 0) state_.back = c & 0xFFFFFF;
  }
  virtual void SetForeColor(Rgb c) {
    if (c >= 0) state_.fore = c & 0xFFFFFF;
  }

  virtual DrawMode Mode() const { return state_.mode; }
  virtual void SetMode(DrawMode m) { state_.mode = m; }
  virtual int PenWidth() const { return state_.width; }
  virtual void SetPenWidth(int w) { state_.width = w < 1 ? 1 : w > 1000 ? 1000 : w; }
  virtual PenStyle Pen() const { return state_.style; }
  virtual void SetPen(PenStyle s) { state_.style = s; }

 protected:
  void KeepFont(const std::string& name, float points, bool bold, bool italic) {
    asked_.name = name;
    asked_.points = points;
    asked_.bold = bold;
    asked_.italic = italic;
  }

  PenState state_;
  FontChoice asked_;

 private:
  std::shared_ptr<RedrawMemo> memo_;
};

// Keeps a surface's pen (width, style, mode and fore colour) for a scope and
// gives it back at its end through the setters, so that what a drawing step
// changes on the way cannot leak into the next one.
class PenGuard {
 public:
  explicit PenGuard(Surface& s)
      : s_(s), width_(s.PenWidth()), style_(s.Pen()), mode_(s.Mode()), fore_(s.ForeColor()) {}
  ~PenGuard() {
    s_.SetPenWidth(width_);
    s_.SetPen(style_);
    s_.SetMode(mode_);
    s_.SetForeColor(fore_);
  }
  PenGuard(const PenGuard&) = delete;
  PenGuard& operator=(const PenGuard&) = delete;

 private:
  Surface& s_;
  int width_;
  PenStyle style_;
  DrawMode mode_;
  Rgb fore_;
};

}  // namespace vexo
