// SPDX-License-Identifier: MIT
// The extents of a drawing as a full redraw gathers them, without painting:
// what Save and the converter write as the drawing's working box.
#pragma once

#include "model/store.h"
#include "render/surface.h"

namespace vexo {

struct Settings;

// A surface without pixels. It keeps what a renderer can read back (the pen
// state and the colours), so that the renderers take their usual paths and
// widen the extents exactly as they do on the screen.
class MeasuringSurface final : public Surface {
 public:
  int Width() const override { return 0; }
  int Height() const override { return 0; }

  void Clear() override {}
  void Line(float, float, float, float) override {}
  void Box(float, float, float, float) override {}
  void Circle(float, float, float) override {}
  void Arc(float, float, float, float, float) override {}
  void Ellipse(float, float, float, float) override {}
  void Pixel(float, float) override {}
  void PixelColor(float, float, Rgb) override {}

  void SetPrintPosition(float, float) override {}
  void Print(const std::u16string&) override {}
  void NewLine() override {}
  bool SetFont(const std::string&, float, bool, bool) override { return true; }

  Rgb PixelAt(int, int) const override { return back_; }
  Rgb BackColor() const override { return back_; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb c) override { back_ = c; }
  void SetForeColor(Rgb c) override { fore_ = c; }

  DrawMode Mode() const override { return mode_; }
  void SetMode(DrawMode m) override { mode_ = m; }
  int PenWidth() const override { return penWidth_; }
  void SetPenWidth(int w) override { penWidth_ = w; }
  PenStyle Pen() const override { return pen_; }
  void SetPen(PenStyle s) override { pen_ = s; }

 private:
  Rgb back_ = RgbOf(255, 255, 255);
  Rgb fore_ = 0;
  DrawMode mode_ = DrawMode::Copy;
  int penWidth_ = 1;
  PenStyle pen_ = PenStyle::Solid;
};

// Resets the extents (as before a save, for a screen of the given size in
// twips) and widens them over every object by the rules of RedrawAll.
void MeasureExtents(Store& store, const Settings& s, long screenWidthTwips,
                    long screenHeightTwips);

}  // namespace vexo
