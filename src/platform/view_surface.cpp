// SPDX-License-Identifier: MIT
#include "platform/view_surface.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

ViewSurface::ViewSurface(int deviceWidth, int deviceHeight) : device_(deviceWidth, deviceHeight) {
  device_.KeepPictures(true);
}

void ViewSurface::Resize(int deviceWidth, int deviceHeight) {
  device_.Resize(deviceWidth, deviceHeight);
  state_.printX = state_.printY = 0;
}

void ViewSurface::SetPixelsPerUnit(double ppu) {
  ppu = ppu >= 1 ? std::floor(ppu) : 0.5;
  if (ppu == ppu_) return;
  ppu_ = ppu;
  device_.SetPatternWidth(Blocks() ? static_cast<int>(ppu_) : 1);
  device_.SetPenWidth(DevicePen(state_.width));
  // The font as asked for, scaled again.
  device_.SetFont(asked_.name, static_cast<float>(asked_.points * ppu_), asked_.bold,
                  asked_.italic);
}

bool ViewSurface::KeepPixels() {
  if (!device_.KeepPixels()) return false;
  keptPpu_ = ppu_;
  keptState_ = state_;
  keptAsked_ = asked_;
  return true;
}

bool ViewSurface::PutBackPixels() {
  if (ppu_ != keptPpu_ || !device_.PutBackPixels()) return false;
  state_ = keptState_;
  asked_ = keptAsked_;
  return true;
}

void ViewSurface::MakeLike(std::unique_ptr<ViewSurface>& other) const {
  if (!other || other->device_.Width() != device_.Width() ||
      other->device_.Height() != device_.Height()) {
    other = std::make_unique<ViewSurface>(device_.Width(), device_.Height());
    other->device_.KeepPictures(false);
  }
  other->SetPixelsPerUnit(ppu_);
  other->SetBackColor(state_.back);
  other->SetForeColor(state_.fore);
  other->SetMode(DrawMode::Copy);
  other->SetPen(state_.style);
  other->SetPenWidth(state_.width);
  other->device_.HoldRows();
}

std::vector<Surface*> ViewSurface::Shares(int n) {
  shareDevices_.clear();
  n = SharesWithin(n, device_.Width(), device_.Height());
  if (n < 2) return {};
  device_.HoldRows();
  std::vector<Surface*> out;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
    if (k == shares_.size()) shares_.push_back(nullptr);
    MakeLike(shares_[k]);
    shareDevices_.push_back(&shares_[k]->device_);
    out.push_back(shares_[k].get());
  }
  return out;
}

Surface* ViewSurface::Scratch() {
  device_.HoldRows();
  MakeLike(scratch_);
  return scratch_.get();
}

int ViewSurface::Width() const {
  if (Identity()) return device_.Width();
  return static_cast<int>(std::ceil(device_.Width() / ppu_));
}

int ViewSurface::Height() const {
  if (Identity()) return device_.Height();
  return static_cast<int>(std::ceil(device_.Height() / ppu_));
}

int ViewSurface::DevicePen(int w) const {
  if (Identity()) return w;
  return std::max(1, static_cast<int>(std::lround(w * ppu_)));
}

void ViewSurface::SetPenWidth(int w) {
  Surface::SetPenWidth(w);
  device_.SetPenWidth(DevicePen(state_.width));
}

void ViewSurface::Line(float x0, float y0, float x1, float y1) {
  if (Identity()) {
    device_.Line(x0, y0, x1, y1);
    return;
  }
  if (Blocks() && state_.width == 1 && device_.Pen() != PenStyle::Solid) {
    PatternedLine(x0, y0, x1, y1);
    return;
  }
  device_.Line(static_cast<float>(ToDevice(x0)), static_cast<float>(ToDevice(y0)),
               static_cast<float>(ToDevice(x1)), static_cast<float>(ToDevice(y1)));
}

void ViewSurface::PatternedLine(double x0, double y0, double x1, double y1) {
  if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1)) return;
  // The steps of the one-pixel pen: along the major axis from the first end
  // up to but not including the last, the dashes counted from the first end.
  const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
  const double a0 = steep ? y0 : x0, a1 = steep ? y1 : x1;
  const double b0 = steep ? x0 : y0, b1 = steep ? x1 : y1;
  const double first = std::floor(a0 + 0.5), end = std::floor(a1 + 0.5);
  if (first == end) return;
  const double dir = end > first ? 1 : -1;
  const double count = std::fabs(end - first);
  const double slope = (b1 - b0) / (a1 - a0);
  struct Run {
    int from, length;
  };
  static constexpr Run kDotted[] = {{0, 1}};
  static constexpr Run kDashed[] = {{0, 4}};
  static constexpr Run kDashDot[] = {{0, 4}, {6, 1}};
  const Run* runs = kDotted;
  int runCount = 1, period = 3;
  if (device_.Pen() == PenStyle::Dashed) runs = kDashed, period = 6;
  if (device_.Pen() == PenStyle::DashDot) runs = kDashDot, runCount = 2, period = 9;
  // Only the steps that can show: a line from a hostile file may be very long.
  const double extent = steep ? Height() : Width();
  double lo = 0, hi = count - 1;
  const double s0 = (-2 - first) * dir, s1 = (extent + 2 - first) * dir;
  lo = std::max(lo, std::floor(std::min(s0, s1)));
  hi = std::min(hi, std::ceil(std::max(s0, s1)));
  if (!(lo <= hi)) return;
  const PenGuard keep(device_);
  device_.SetPen(PenStyle::Solid);
  const auto point = [&](double step, double& x, double& y) {
    const double a = first + step * dir;
    const double b = b0 + (a - a0) * slope;
    x = ToDevice(steep ? b : a);
    y = ToDevice(steep ? a : b);
  };
  for (double base = std::floor(lo / period) * period; base <= hi; base += period) {
    for (int r = 0; r < runCount; ++r) {
      const double from = std::max(base + runs[r].from, lo);
      const double to = std::min(base + runs[r].from + runs[r].length - 1, hi);
      if (from > to) continue;
      double px0, py0, px1, py1;
      point(from, px0, py0);
      point(to, px1, py1);
      device_.Line(static_cast<float>(px0), static_cast<float>(py0), static_cast<float>(px1),
                   static_cast<float>(py1));
    }
  }
}

void ViewSurface::Box(float x0, float y0, float x1, float y1) {
  if (Identity()) {
    device_.Box(x0, y0, x1, y1);
    return;
  }
  if (Blocks() && state_.width == 1 && device_.Pen() != PenStyle::Solid) {
    if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1)) return;
    // Four patterned sides around, each ending where the next begins, as the
    // one-pixel pen draws them.
    const double L = std::floor(std::min(x0, x1) + 0.5), R = std::floor(std::max(x0, x1) + 0.5);
    const double T = std::floor(std::min(y0, y1) + 0.5), B = std::floor(std::max(y0, y1) + 0.5);
    if (T == B || L == R) {
      PatternedLine(L, T, T == B ? R + 1 : L, T == B ? T : B + 1);
      return;
    }
    PatternedLine(L, T, R, T);
    PatternedLine(R, T, R, B);
    PatternedLine(R, B, L, B);
    PatternedLine(L, B, L, T);
    return;
  }
  device_.Box(static_cast<float>(ToDevice(x0)), static_cast<float>(ToDevice(y0)),
              static_cast<float>(ToDevice(x1)), static_cast<float>(ToDevice(y1)));
}

void ViewSurface::Circle(float cx, float cy, float r) {
  if (Identity()) {
    device_.Circle(cx, cy, r);
    return;
  }
  // A one-pixel circle shows no pattern; its wider view shows none either.
  const PenGuard keep(device_);
  device_.SetPen(PenStyle::Solid);
  device_.Circle(static_cast<float>(ToDevice(cx)), static_cast<float>(ToDevice(cy)),
                 static_cast<float>(r * ppu_));
}

void ViewSurface::Ellipse(float cx, float cy, float r, float aspect) {
  if (Identity()) {
    device_.Ellipse(cx, cy, r, aspect);
    return;
  }
  const PenGuard keep(device_);
  device_.SetPen(PenStyle::Solid);
  device_.Ellipse(static_cast<float>(ToDevice(cx)), static_cast<float>(ToDevice(cy)),
                  static_cast<float>(r * ppu_), aspect);
}

void ViewSurface::Arc(float cx, float cy, float r, float a0, float a1) {
  if (Identity()) {
    device_.Arc(cx, cy, r, a0, a1);
    return;
  }
  device_.Arc(static_cast<float>(ToDevice(cx)), static_cast<float>(ToDevice(cy)),
              static_cast<float>(r * ppu_), a0, a1);
}

void ViewSurface::PixelColor(float x, float y, Rgb color) {
  if (Identity()) {
    device_.PixelColor(x, y, color);
    return;
  }
  if (!Finite(x) || !Finite(y)) return;
  if (!Blocks()) {
    device_.PixelColor(static_cast<float>(x * ppu_), static_cast<float>(y * ppu_), color);
    return;
  }
  // The dot's unit as a whole block.
  const double ux = std::floor(static_cast<double>(x) + 0.5);
  const double uy = std::floor(static_cast<double>(y) + 0.5);
  if (ux < -1 || uy < -1 || ux > Width() || uy > Height()) return;
  const int k = static_cast<int>(ppu_);
  const float left = static_cast<float>(ux * k), top = static_cast<float>(uy * k);
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i < k; ++i) {
      device_.PixelColor(left + static_cast<float>(i), top + static_cast<float>(j), color);
    }
  }
}

void ViewSurface::Pixel(float x, float y) { PixelColor(x, y, device_.ForeColor()); }

void ViewSurface::SetPrintPosition(float x, float y) {
  state_.printX = x;
  state_.printY = y;
  device_.SetPrintPosition(static_cast<float>(x * ppu_), static_cast<float>(y * ppu_));
}

void ViewSurface::Print(const std::u16string& text) {
  const float before = device_.PrintX();
  device_.Print(text);
  state_.printX += static_cast<float>((device_.PrintX() - before) / ppu_);
}

void ViewSurface::NewLine() {
  const float before = device_.PrintY();
  device_.NewLine();
  state_.printX = 0;
  state_.printY += static_cast<float>((device_.PrintY() - before) / ppu_);
}

bool ViewSurface::SetFont(const std::string& name, float points, bool bold, bool italic) {
  KeepFont(name, points, bold, italic);
  return device_.SetFont(name, static_cast<float>(points * ppu_), bold, italic);
}

Rgb ViewSurface::PixelAt(int x, int y) const {
  if (Identity()) return device_.PixelAt(x, y);
  return device_.PixelAt(static_cast<int>(std::floor(ToDevice(x))),
                         static_cast<int>(std::floor(ToDevice(y))));
}

}  // namespace vexo
