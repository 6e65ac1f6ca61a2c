// SPDX-License-Identifier: MIT
// The drawing surface on a PDF page: the screen renderer's calls as vectors,
// one surface unit = one page unit (0.25 mm), pen widths in units, strings
// as real text in the screen's fonts. There are no pixels to read back and
// nothing to invert: the export draws in final mode only.
#pragma once

#include <QFont>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <memory>
#include <vector>

#include "render/surface.h"

namespace vexo {

class PdfSurface : public Surface {
 public:
  // A page of width x height units written to device; call Finish() to end it.
  PdfSurface(QIODevice& device, int width, int height);
  ~PdfSurface() override;
  PdfSurface(const PdfSurface&) = delete;
  PdfSurface& operator=(const PdfSurface&) = delete;

  // Ends the document; false when the painter could not be opened or ended.
  bool Finish();

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Clear() override;
  void Line(float x0, float y0, float x1, float y1) override;
  void Box(float x0, float y0, float x1, float y1) override;
  void Circle(float cx, float cy, float r) override;
  void Arc(float cx, float cy, float r, float a0, float a1) override;
  void Ellipse(float cx, float cy, float r, float aspect) override;
  void Pixel(float x, float y) override;
  void PixelColor(float x, float y, Rgb color) override;
  bool DotLattice(float x, float y, float dx, float dy, long nx, long ny) override;

  void Print(const std::u16string& text) override;
  bool PrintsLatin1() const override { return true; }
  void NewLine() override;
  bool SetFont(const std::string& name, float points, bool bold, bool italic) override;

  Rgb PixelAt(int, int) const override { return state_.back; }
  void SetForeColor(Rgb c) override;
  // Final mode only: the mode stays Copy.
  void SetMode(DrawMode) override {}
  void SetPenWidth(int w) override;
  void SetPen(PenStyle s) override;

 private:
  void ApplyPen();
  void Oval(float cx, float cy, float rx, float ry);
  void Dot(float x, float y, Rgb color);
  // Fill dots gathered into one path: a page of them stays one fill.
  void FlushDots();
  // Lines that meet end to start gathered into one path, so that a polyline
  // or curve is one stroke rather than one per segment.
  void FlushLines();
  void Flush() {
    FlushDots();
    FlushLines();
  }

  QPdfWriter writer_;
  std::unique_ptr<QPainter> painter_;
  int width_;
  int height_;
  QFont font_;
  std::vector<QRectF> dots_;
  QPainterPath lines_;
  QPointF linesEnd_;
  Rgb dotColor_ = 0;
};

}  // namespace vexo
