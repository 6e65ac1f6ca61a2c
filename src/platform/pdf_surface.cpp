// SPDX-License-Identifier: MIT
#include "platform/pdf_surface.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "model/pi.h"
#include "platform/fonts.h"
#include "platform/image_surface.h"

namespace vexo {

namespace {

// Device dots per inch; the page's coordinates are in units of 0.25 mm.
constexpr int kDpi = 1200;
constexpr double kDotsPerUnit = kDpi / 25.4 * 0.25;

// Shapes this far out are not of a drawing the page could show.
bool Near(double v) { return std::isfinite(v) && std::fabs(v) < 1e7; }

Qt::PenStyle QtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Dotted:
      return Qt::DotLine;
    case PenStyle::Dashed:
      return Qt::DashLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    default:
      return Qt::SolidLine;
  }
}

}  // namespace

PdfSurface::PdfSurface(QIODevice& device, int width, int height)
    : writer_(&device),
      width_(std::max(1, width)),
      height_(std::max(1, height)) {
  writer_.setCreator(QStringLiteral("vexo"));
  writer_.setResolution(kDpi);
  writer_.setPageSize(QPageSize(QSizeF(width_ * 0.25, height_ * 0.25), QPageSize::Millimeter,
                                QString(), QPageSize::ExactMatch));
  writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
  font_ = MakeScreenFont("MS Sans Serif", 8, false, false);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&writer_)) {
    painter_.reset();
    return;
  }
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setTransform(QTransform::fromScale(kDotsPerUnit, kDotsPerUnit));
  painter_->setBrush(Qt::NoBrush);
  ApplyPen();
}

PdfSurface::~PdfSurface() { Finish(); }

bool PdfSurface::Finish() {
  if (!painter_) return false;
  Flush();
  const bool ok = painter_->end();
  painter_.reset();
  return ok;
}

void PdfSurface::ApplyPen() {
  if (!painter_) return;
  FlushLines();
  QPen pen(ToQColor(state_.fore));
  // Widths in page units, as the screen's pixels are; patterns only on the
  // thinnest pen, as there.
  pen.setWidthF(state_.width);
  pen.setStyle(state_.width == 1 ? QtStyle(state_.style) : Qt::SolidLine);
  pen.setCapStyle(state_.width == 1 ? Qt::FlatCap : Qt::RoundCap);
  // Round joins on the wide pens, whose segments the screen ends round.
  pen.setJoinStyle(state_.width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
  pen.setCosmetic(false);
  painter_->setPen(pen);
  painter_->setFont(font_);
}

void PdfSurface::Clear() {
  if (!painter_) return;
  Flush();
  painter_->fillRect(QRectF(0, 0, width_, height_), ToQColor(state_.back));
  state_.printX = state_.printY = 0;
}

void PdfSurface::Line(float x0, float y0, float x1, float y1) {
  if (!painter_ || !Near(x0) || !Near(y0) || !Near(x1) || !Near(y1)) return;
  FlushDots();
  const QPointF from(x0, y0);
  if (lines_.isEmpty() || from != linesEnd_) lines_.moveTo(from);
  linesEnd_ = QPointF(x1, y1);
  lines_.lineTo(linesEnd_);
}

void PdfSurface::FlushLines() {
  if (!painter_ || lines_.isEmpty()) return;
  painter_->drawPath(lines_);
  lines_ = QPainterPath();
}

void PdfSurface::Box(float x0, float y0, float x1, float y1) {
  if (!painter_ || !Near(x0) || !Near(y0) || !Near(x1) || !Near(y1)) return;
  Flush();
  painter_->drawRect(QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)),
                            QPointF(std::max(x0, x1), std::max(y0, y1))));
}

void PdfSurface::Oval(float cx, float cy, float rx, float ry) {
  if (!painter_ || !Near(cx) || !Near(cy) || !Near(rx) || !Near(ry)) return;
  Flush();
  painter_->drawEllipse(QPointF(cx, cy), std::fabs(rx), std::fabs(ry));
}

void PdfSurface::Circle(float cx, float cy, float r) { Oval(cx, cy, r, r); }

void PdfSurface::Ellipse(float cx, float cy, float r, float aspect) {
  const HalfAxes h = EllipseAxes(r, aspect);
  Oval(cx, cy, h.x, h.y);
}

void PdfSurface::Arc(float cx, float cy, float r, float a0, float a1) {
  if (!painter_ || !Near(cx) || !Near(cy) || !Near(r) || !Near(a0) || !Near(a1)) return;
  Flush();
  r = std::fabs(r);
  // The stored angles in the program's own pi, so that its full turn is Qt's.
  const double start = static_cast<double>(a0) * 180 / pi;
  double span = (static_cast<double>(a1) - a0) * 180 / pi;
  if (span < 0) span += 360;
  span = std::fmod(span, 360);
  const QRectF rect(cx - r, cy - r, 2.0 * r, 2.0 * r);
  QPainterPath path;
  path.arcMoveTo(rect, start);
  path.arcTo(rect, start, span);
  painter_->drawPath(path);
}

void PdfSurface::Dot(float x, float y, Rgb color) {
  if (!painter_ || !Near(x) || !Near(y)) return;
  // The screen's pixel, one unit square centred where lines put the point.
  const double fx = std::floor(static_cast<double>(x) + 0.5);
  const double fy = std::floor(static_cast<double>(y) + 0.5);
  if (fx < 0 || fy < 0 || fx >= width_ || fy >= height_) return;
  FlushLines();
  if (color != dotColor_) FlushDots();
  dotColor_ = color;
  dots_.emplace_back(fx - 0.5, fy - 0.5, 1, 1);
}

void PdfSurface::FlushDots() {
  if (!painter_ || dots_.empty()) return;
  const QPen pen = painter_->pen();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ToQColor(dotColor_));
  painter_->drawRects(dots_.data(), static_cast<int>(dots_.size()));
  painter_->setBrush(Qt::NoBrush);
  painter_->setPen(pen);
  dots_.clear();
}

bool PdfSurface::DotLattice(float x, float y, float dx, float dy, long nx, long ny) {
  // Steps of whole units only: then every dot lands where Pixel would put it.
  if (dx != std::round(dx) || dy != std::round(dy) || dx == 0 || dy == 0) return false;
  if (!painter_ || !Near(x) || !Near(y) || nx <= 0 || ny <= 0) return true;
  // The first and the step of each direction, increasing, cut to the page.
  struct Axis {
    double first = 0, step = 0;
    long count = 0;
  };
  auto cut = [](double first, double step, long n, int extent) {
    first = std::floor(first + 0.5);
    if (step < 0) {
      first += step * static_cast<double>(n - 1);
      step = -step;
    }
    double lo = first < 0 ? std::ceil(-first / step) : 0;
    double hi = std::fmin(static_cast<double>(n - 1), std::floor((extent - 1 - first) / step));
    Axis a;
    if (hi < lo) return a;
    a.first = first + lo * step;
    a.step = step;
    a.count = static_cast<long>(hi - lo) + 1;
    return a;
  };
  const Axis across = cut(x, dx, nx, width_);
  const Axis down = cut(y, dy, ny, height_);
  if (across.count == 0 || down.count == 0) return true;
  Flush();
  // Each row of dots is one dashed stroke: a unit on, the rest of the step off.
  const double left = across.first - 0.5;
  const double right = across.first + across.step * static_cast<double>(across.count - 1) + 0.5;
  QPainterPath rows;
  for (long j = 0; j < down.count; ++j) {
    const double row = down.first + down.step * static_cast<double>(j);
    rows.moveTo(left, row);
    rows.lineTo(right, row);
  }
  QPen dots(ToQColor(state_.fore));
  dots.setWidthF(1);
  dots.setCapStyle(Qt::FlatCap);
  if (across.step > 1) dots.setDashPattern({1, across.step - 1});
  const QPen pen = painter_->pen();
  painter_->setPen(dots);
  painter_->drawPath(rows);
  painter_->setPen(pen);
  return true;
}

void PdfSurface::Pixel(float x, float y) { Dot(x, y, state_.fore); }

void PdfSurface::PixelColor(float x, float y, Rgb color) { Dot(x, y, color); }

void PdfSurface::Print(const std::u16string& text) {
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetricsF metrics(font_);
  if (painter_ && Near(state_.printX) && Near(state_.printY)) {
    Flush();
    painter_->drawText(QPointF(state_.printX, state_.printY + metrics.ascent()), s);
  }
  state_.printX += static_cast<float>(metrics.horizontalAdvance(s));
}

void PdfSurface::NewLine() {
  const QFontMetricsF metrics(font_);
  state_.printX = 0;
  state_.printY += static_cast<float>(metrics.lineSpacing());
}

bool PdfSurface::SetFont(const std::string& name, float points, bool bold, bool italic) {
  KeepFont(name, points, bold, italic);
  bool ok = false;
  font_ = MakeScreenFont(name, points, bold, italic, &ok);
  // Outlines as the font has them, not fitted to a screen's pixel grid.
  font_.setHintingPreference(QFont::PreferNoHinting);
  font_.setStyleStrategy(QFont::PreferDefault);
  if (painter_) painter_->setFont(font_);
  return ok;
}

void PdfSurface::SetForeColor(Rgb c) {
  Surface::SetForeColor(c);
  ApplyPen();
}

void PdfSurface::SetPenWidth(int w) {
  w = std::clamp(w, 1, 1000);
  if (w == state_.width) return;
  Surface::SetPenWidth(w);
  ApplyPen();
}

void PdfSurface::SetPen(PenStyle s) {
  if (s == state_.style) return;
  Surface::SetPen(s);
  ApplyPen();
}

}  // namespace vexo
