// SPDX-License-Identifier: MIT
// The drawing area's view: a surface in page units drawn onto an image in
// device pixels. At one pixel per unit every call passes straight through, so
// the picture is exactly the plain image surface's; at a whole number k of
// pixels per unit a unit is a k x k block, and shapes are drawn anew at that
// resolution with pens k times as wide, never a small picture magnified.
#pragma once

#include <QImage>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/image_surface.h"

namespace vexo {

class ViewSurface : public Surface {
 public:
  ViewSurface(int deviceWidth, int deviceHeight);

  // The device image, for a widget to show or a test to read.
  const QImage& Image() const { return device_.Image(); }
  ImageSurface& Device() { return device_; }
  // What was drawn since the last call, in device pixels (ImageSurface::TakeDrawn).
  QRect TakeDrawn() { return device_.TakeDrawn(); }
  // A new blank image of that many device pixels.
  void Resize(int deviceWidth, int deviceHeight);
  // Device pixels per page unit: a whole number from 1 up, or one half.
  // The image stays as it is; the caller redraws.
  void SetPixelsPerUnit(double ppu);
  double PixelsPerUnit() const { return ppu_; }
  // The device pixel coordinate (in the image surface's own convention,
  // where a shape at whole number v covers pixel v) of page unit u.
  double ToDevice(double u) const { return u * ppu_ + Offset(); }

  int Width() const override;
  int Height() const override;

  void Clear() override {
    device_.Clear();
    state_.printX = state_.printY = 0;
  }
  // The drawing area keeps its picture for a redraw of the same drawing.
  bool KeepPixels() override;
  bool PutBackPixels() override;
  // A redraw shared among threads: views like this one, each cleared by its thread.
  std::vector<Surface*> Shares(int n) override;
  int InkRows() const override { return device_.InkRows(); }
  void TakeInk(int from, int to) override { device_.TakeInkOf(shareDevices_, from, to); }
  // Part of a kept picture repainted, in device pixels.
  Surface* Scratch() override;
  InkBox TakeInkBox() override { return device_.TakeInkBox(); }
  void ClearBox(const InkBox& box) override { device_.ClearBox(box); }
  void CopyBox(const InkBox& box) override {
    if (scratch_) device_.CopyBoxFrom(scratch_->device_, box);
  }
  void Line(float x0, float y0, float x1, float y1) override;
  void Box(float x0, float y0, float x1, float y1) override;
  void Circle(float cx, float cy, float r) override;
  void Arc(float cx, float cy, float r, float a0, float a1) override;
  void Ellipse(float cx, float cy, float r, float aspect) override;
  void Pixel(float x, float y) override;
  void PixelColor(float x, float y, Rgb color) override;

  void SetPrintPosition(float x, float y) override;
  void Print(const std::u16string& text) override;
  void NewLine() override;
  bool SetFont(const std::string& name, float points, bool bold, bool italic) override;

  Rgb PixelAt(int x, int y) const override;
  // The state is kept here in page units and passed on to the device.
  void SetBackColor(Rgb c) override {
    Surface::SetBackColor(c);
    device_.SetBackColor(c);
  }
  void SetForeColor(Rgb c) override {
    Surface::SetForeColor(c);
    device_.SetForeColor(c);
  }
  void SetMode(DrawMode m) override {
    Surface::SetMode(m);
    device_.SetMode(m);
  }
  void SetPenWidth(int w) override;
  void SetPen(PenStyle s) override {
    Surface::SetPen(s);
    device_.SetPen(s);
  }

 private:
  bool Identity() const { return ppu_ == 1; }
  // A whole number of pixels per unit above one: the block view.
  bool Blocks() const { return ppu_ > 1; }
  int DevicePen(int w) const;
  // Where a unit's shapes sit in its block: a pen of an odd number of units
  // on the block's middle, an even one (at 100 % centred between two pixels,
  // reaching the next unit) on the block's far edge, so that a zoomed line
  // covers the blocks of the units it covers at 100 %.
  double Offset() const {
    if (!Blocks()) return 0;
    return state_.width % 2 == 0 ? ppu_ - 1 : std::floor((ppu_ - 1) / 2);
  }
  // A one-unit patterned line at a block zoom: its dashes, step for step as
  // the one-pixel pen lays them, each drawn as a solid piece of the wide pen.
  void PatternedLine(double x0, double y0, double x1, double y1);

  ImageSurface device_;
  double ppu_ = 1;
  // The scale and page-unit state that go with the device's kept picture.
  double keptPpu_ = 0;
  PenState keptState_;
  FontChoice keptAsked_;
  std::vector<std::unique_ptr<ViewSurface>> shares_;
  std::vector<ImageSurface*> shareDevices_;  // those of the last Shares call
  std::unique_ptr<ViewSurface> scratch_;
  // Makes or sets other as a blank-able view like this one.
  void MakeLike(std::unique_ptr<ViewSurface>& other) const;
};

}  // namespace vexo
