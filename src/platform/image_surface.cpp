// SPDX-License-Identifier: MIT
#include "platform/image_surface.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/store.h"
#include "platform/fonts.h"
#include "raster/raster_math.h"

namespace vexo {

QColor ToQColor(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Rgb FromQRgb(QRgb c) { return RgbOf(qRed(c), qGreen(c), qBlue(c)); }

namespace {

using raster::kFar;
using raster::Near;

bool Finite(float v) { return std::isfinite(v); }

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

// Liang-Barsky clip of the segment to the box; t0, t1 are the kept parameters.
bool ClipSegment(double x0, double y0, double x1, double y1, double minX, double minY, double maxX,
                 double maxY, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - minX, maxX - x0, y0 - minY, maxY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

// Adds to path the parts of the ellipse arc a..b (radians, counter-clockwise
// on the screen) that come near the box, as chords that stay within a
// quarter unit of the curve. For shapes far too large for the rasteriser.
void AddNearArc(QPainterPath& path, double cx, double cy, double rx, double ry, double a, double b,
                double minX, double minY, double maxX, double maxY, int depth = 0) {
  const double r = std::max(rx, ry);
  const double ax = cx + rx * std::cos(a), ay = cy - ry * std::sin(a);
  const double bx = cx + rx * std::cos(b), by = cy - ry * std::sin(b);
  // Every point of the piece lies within r * (b - a) / 2 of one of its ends.
  const double reach = r * (b - a) / 2;
  if (std::max(ax, bx) + reach < minX || std::min(ax, bx) - reach > maxX ||
      std::max(ay, by) + reach < minY || std::min(ay, by) - reach > maxY)
    return;
  if (r * (b - a) * (b - a) / 8 < 0.25 || depth > 60) {
    if (path.elementCount() == 0 || path.currentPosition() != QPointF(ax, ay)) path.moveTo(ax, ay);
    path.lineTo(bx, by);
    return;
  }
  const double m = (a + b) / 2;
  AddNearArc(path, cx, cy, rx, ry, a, m, minX, minY, maxX, maxY, depth + 1);
  AddNearArc(path, cx, cy, rx, ry, m, b, minX, minY, maxX, maxY, depth + 1);
}

}  // namespace


ImageSurface::ImageSurface(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  // 96 dots per inch, so that point sizes mean what they mean on the screen.
  image_.setDotsPerMeterX(3780);
  image_.setDotsPerMeterY(3780);
  font_ = MakeScreenFont("MS Sans Serif", 8, false, false);
  image_.fill(ToQColor(state_.back));
  width_ = image_.width();
  height_ = image_.height();
}

ImageSurface::~ImageSurface() { EndPainting(); }

const QImage& ImageSurface::Image() const {
  EndPainting();
  // The caller may keep a copy: the next write must detach from it.
  bits_ = nullptr;
  return image_;
}

void ImageSurface::Resize(int width, int height) {
  EndPainting();
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image_.setDotsPerMeterX(3780);
  image_.setDotsPerMeterY(3780);
  image_.fill(ToQColor(state_.back));
  width_ = image_.width();
  height_ = image_.height();
  bits_ = nullptr;
  state_.printX = state_.printY = 0;
  drawnAll_ = true;
  kept_.valid = false;
}

QRect ImageSurface::TakeDrawn() {
  QRect drawn;
  if (drawnAll_) {
    drawn = image_.rect();
  } else if (drawnL_ <= drawnR_ && drawnT_ <= drawnB_) {
    // The pen's reach beyond the shapes' boxes, and a pixel for the rounding
    // of the ends and the text's spans.
    const double reach = drawnPen_ + 2;
    const double l = std::floor(drawnL_ * scaleX_ - reach),
                 r = std::ceil(drawnR_ * scaleX_ + reach);
    const double t = std::floor(drawnT_ * scaleY_ - reach),
                 b = std::ceil(drawnB_ * scaleY_ + reach);
    const double w = image_.width(), h = image_.height();
    if (r >= 0 && b >= 0 && l < w && t < h) {
      drawn =
          QRect(QPoint(static_cast<int>(std::max(l, 0.0)), static_cast<int>(std::max(t, 0.0))),
                QPoint(static_cast<int>(std::min(r, w - 1)), static_cast<int>(std::min(b, h - 1))));
    }
  }
  drawnAll_ = false;
  drawnL_ = drawnT_ = INFINITY;
  drawnR_ = drawnB_ = -INFINITY;
  drawnPen_ = 0;
  return drawn;
}

void ImageSurface::SetUserScale(double sx, double sy) {
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  if (sx != scaleX_ || sy != scaleY_) kept_.valid = false;
  scaleX_ = sx;
  scaleY_ = sy;
  directThin_ = state_.width == 1 && scaleX_ == 1 && scaleY_ == 1;
  stateDirty_ = true;
}

QPainter& ImageSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setBrush(Qt::NoBrush);
    applied_.valid = false;
    stateDirty_ = true;
  }
  if (stateDirty_) ApplyState();
  return *painter_;
}

void ImageSurface::EndPainting() const {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

void ImageSurface::ApplyState() {
  // A painter call costs far more than the comparison: a redraw changes the
  // pen width twice per object and would otherwise rebuild everything.
  Applied& a = applied_;
  if (!a.valid || a.fore != state_.fore || a.penWidth != state_.width || a.pen != state_.style ||
      a.patternWidth != patternWidth_) {
    QPen pen(ToQColor(state_.fore));
    pen.setWidth(state_.width);
    // Patterns show only on the thinnest pen; wider pens are always solid.
    const bool thinnest = state_.width == patternWidth_;
    pen.setStyle(thinnest ? QtStyle(state_.style) : Qt::SolidLine);
    pen.setCapStyle(thinnest ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCosmetic(true);
    painter_->setPen(pen);
    a.fore = state_.fore;
    a.penWidth = state_.width;
    a.pen = state_.style;
    a.patternWidth = patternWidth_;
  }
  if (!a.valid || a.scaleX != scaleX_ || a.scaleY != scaleY_) {
    painter_->setTransform(QTransform::fromScale(scaleX_, scaleY_));
    a.scaleX = scaleX_;
    a.scaleY = scaleY_;
  }
  if (!a.valid || a.mode != state_.mode) {
    painter_->setCompositionMode(state_.mode == DrawMode::Invert
                                     ? QPainter::RasterOp_NotDestination
                                     : QPainter::CompositionMode_Source);
    a.mode = state_.mode;
  }
  if (!a.valid || !a.font) {
    painter_->setFont(font_);
    a.font = true;
  }
  a.valid = true;
  stateDirty_ = false;
}

void ImageSurface::Clear() {
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.resetTransform();
  p.fillRect(image_.rect(), ToQColor(state_.back));
  drawnAll_ = true;
  // The clear bypassed the painter's state; it is set again in full.
  applied_.valid = false;
  stateDirty_ = true;
  state_.printX = state_.printY = 0;
}

void ImageSurface::KeepPictures(bool on) {
  keeps_ = on;
  if (!on) kept_ = Kept{};
}

bool ImageSurface::KeepPixels() {
  if (!keeps_) return false;
  const raster::Canvas& c = Canvas();
  const std::size_t bytes = static_cast<std::size_t>(c.stride) * static_cast<std::size_t>(height_);
  kept_.pixels.resize(bytes);
  std::memcpy(kept_.pixels.data(), c.bits, bytes);
  kept_.width = width_;
  kept_.height = height_;
  kept_.stride = c.stride;
  kept_.state = state_;
  kept_.asked = asked_;
  kept_.font = font_;
  kept_.fontId = fontId_;
  kept_.valid = true;
  return true;
}

bool ImageSurface::PutBackPixels() {
  if (!keeps_ || !kept_.valid || kept_.width != width_ || kept_.height != height_) return false;
  const raster::Canvas& c = Canvas();
  if (c.stride != kept_.stride) return false;
  std::memcpy(c.bits, kept_.pixels.data(), kept_.pixels.size());
  state_ = kept_.state;
  asked_ = kept_.asked;
  font_ = kept_.font;
  fontId_ = kept_.fontId;
  foreArgb_ = ToQColor(state_.fore).rgb();
  directThin_ = state_.width == 1 && scaleX_ == 1 && scaleY_ == 1;
  KeepRasterPen();
  // As after a clear: the whole image changed, and the painter is told everything again.
  drawnAll_ = true;
  applied_.valid = false;
  applied_.font = false;
  stateDirty_ = true;
  return true;
}

int SharesWithin(int n, int width, int height) {
  const int64_t bytes = static_cast<int64_t>(width) * height * 4;
  return static_cast<int>(std::min<int64_t>(n, (int64_t{64} << 20) / std::max<int64_t>(bytes, 1)));
}

void ImageSurface::MakeLike(std::unique_ptr<ImageSurface>& other) const {
  if (!other || other->width_ != width_ || other->height_ != height_)
    other = std::make_unique<ImageSurface>(width_, height_);
  other->SetUserScale(scaleX_, scaleY_);
  other->SetPatternWidth(patternWidth_);
  other->SetBackColor(state_.back);
  other->SetForeColor(state_.fore);
  other->SetMode(DrawMode::Copy);
  other->SetPen(state_.style);
  other->SetPenWidth(state_.width);
  other->HoldRows();
}

std::vector<Surface*> ImageSurface::Shares(int n) {
  shareImages_.clear();
  // Only a picture drawn again and again (the drawing area's) is worth the
  // shares' memory; an export draws once.
  if (!keeps_) return {};
  n = SharesWithin(n, width_, height_);
  if (n < 2) return {};
  HoldRows();
  std::vector<Surface*> out;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
    if (k == shares_.size()) shares_.push_back(nullptr);
    MakeLike(shares_[k]);
    shareImages_.push_back(shares_[k].get());
    out.push_back(shares_[k].get());
  }
  return out;
}

Surface* ImageSurface::Scratch() {
  HoldRows();
  MakeLike(scratch_);
  return scratch_.get();
}

InkBox ImageSurface::TakeInkBox() {
  const QRect r = TakeDrawn();
  if (r.isEmpty()) return {};
  return {r.left(), r.top(), r.right(), r.bottom()};
}

void ImageSurface::ClearBox(const InkBox& box) {
  const int l = std::max(box.l, 0), r = std::min(box.r, width_ - 1);
  const int t = std::max(box.t, 0), b = std::min(box.b, height_ - 1);
  if (l > r || t > b) return;
  const raster::Canvas& c = Canvas();
  const uint32_t back = ToQColor(state_.back).rgb();
  for (int y = t; y <= b; ++y) std::fill(c.Row(y) + l, c.Row(y) + r + 1, back);
}

void ImageSurface::CopyBoxFrom(ImageSurface& from, const InkBox& box) {
  if (from.width_ != width_ || from.height_ != height_) return;
  const int l = std::max(box.l, 0), r = std::min(box.r, width_ - 1);
  const int t = std::max(box.t, 0), b = std::min(box.b, height_ - 1);
  if (l > r || t > b) return;
  const raster::Canvas& to = Canvas();
  const raster::Canvas& in = from.Canvas();
  for (int y = t; y <= b; ++y) std::copy(in.Row(y) + l, in.Row(y) + r + 1, to.Row(y) + l);
  drawnAll_ = true;
}

void ImageSurface::TakeInkOf(const std::vector<ImageSurface*>& shares, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, height_);
  const uint32_t back = ToQColor(state_.back).rgb(), ink = foreArgb_;
  const std::size_t w = static_cast<std::size_t>(width_);
  for (const ImageSurface* share : shares) {
    if (share->width_ != width_ || share->height_ != height_ || !share->bits_) continue;
    for (int y = from; y < to; ++y) {
      uint32_t* row = canvas_.Row(y);
      const uint32_t* in = share->canvas_.Row(y);
      for (std::size_t x = 0; x < w; ++x) row[x] = in[x] != back ? ink : row[x];
    }
  }
}

void ImageSurface::Line(float x0, float y0, float x1, float y1) {
  // The common case straight through (near also means finite); the rest
  // apart, so that this stays a small function a redraw calls cheaply.
  // The ends tested together: one branch, not four.
  if (!drawnAll_) Touch(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  if (directThin_ && (int{Near(x0)} & int{Near(y0)} & int{Near(x1)} & int{Near(y1)}) != 0)
    raster::ThinLineNear(Canvas(), RasterPen(), x0, y0, x1, y1);
  else
    OtherLine(x0, y0, x1, y1);
}

void ImageSurface::OtherLine(float x0, float y0, float x1, float y1) {
  if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1)) return;
  if (scaleX_ == 1 && scaleY_ == 1) {
    if (state_.width == 1)
      raster::ThinLine(Canvas(), RasterPen(), x0, y0, x1, y1);
    else
      raster::WideLine(Canvas(), RasterPen(), x0, y0, x1, y1);
    return;
  }
  const double w = UnitsWide(), h = UnitsHigh();
  const bool far = std::fabs(x0) > w + kFar || std::fabs(x1) > w + kFar ||
                   std::fabs(y0) > h + kFar || std::fabs(y1) > h + kFar;
  if (!far) {
    Painter().drawLine(QPointF(x0, y0), QPointF(x1, y1));
    return;
  }
  const double margin = (16 + state_.width) / std::min(scaleX_, scaleY_);
  double t0, t1;
  if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, w + margin, h + margin, t0, t1)) return;
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  QPainter& p = Painter();
  const double period =
      state_.width == 1 ? raster::PatternLength(static_cast<raster::Dash>(state_.style)) : 0;
  if (period > 0 && t0 > 0) {
    // Keep the dashes where the whole line would have put them.
    QPen pen = p.pen();
    pen.setDashOffset(std::fmod(t0 * std::sqrt(dx * dx + dy * dy), period));
    p.setPen(pen);
    applied_.penWidth = 0;  // the plain pen is set again before the next shape
    stateDirty_ = true;
  }
  p.drawLine(QPointF(x0 + t0 * dx, y0 + t0 * dy), QPointF(x0 + t1 * dx, y0 + t1 * dy));
}

void ImageSurface::Box(float x0, float y0, float x1, float y1) {
  if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1)) return;
  const double w = UnitsWide(), h = UnitsHigh();
  const double margin = (16 + state_.width) / std::min(scaleX_, scaleY_);
  double l = std::min(x0, x1), r = std::max(x0, x1);
  double t = std::min(y0, y1), b = std::max(y0, y1);
  if (r < -margin || l > w + margin || b < -margin || t > h + margin) return;
  if (l < -kFar || r > w + kFar || t < -kFar || b > h + kFar) {
    // Sides off the surface are pulled in to just beyond its edge, where they stay invisible.
    l = std::max(l, -margin);
    t = std::max(t, -margin);
    r = std::min(r, w + margin);
    b = std::min(b, h + margin);
  }
  Touch(l, t, r, b);
  if (scaleX_ == 1 && scaleY_ == 1) {
    // Straight into the scanlines, each pixel once.
    raster::BoxRing(Canvas(), RasterPen(), l, t, r, b);
    return;
  }
  if (state_.width == 1 && (l == r || t == b)) {
    // A box without height or width is one line: as an outline its two long
    // sides would cover the same pixels and cancel out in invert mode. The
    // line runs one pixel further so that it ends on the far corner, as the
    // outline does.
    if (t == b)
      r += 1 / scaleX_;
    else
      b += 1 / scaleY_;
    Painter().drawLine(QPointF(l, t), QPointF(r, b));
    return;
  }
  Painter().drawRect(QRectF(QPointF(l, t), QPointF(r, b)));
}

void ImageSurface::Oval(float cx, float cy, float rx, float ry) {
  if (!Finite(cx) || !Finite(cy) || !Finite(rx) || !Finite(ry)) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  Touch(cx - rx, cy - ry, cx + rx, cy + ry);
  const double w = UnitsWide(), h = UnitsHigh();
  const double margin = (16 + state_.width) / std::min(scaleX_, scaleY_);
  if (cx + rx < -margin || cx - rx > w + margin || cy + ry < -margin || cy - ry > h + margin)
    return;
  if (rx > kFar || ry > kFar || std::fabs(cx) > w + kFar || std::fabs(cy) > h + kFar) {
    // Too large for the rasteriser: only the part near the surface, as chords.
    QPainterPath path;
    AddNearArc(path, cx, cy, rx, ry, 0, 2 * M_PI, -margin, -margin, w + margin, h + margin);
    Painter().drawPath(path);
    return;
  }
  if (state_.width == 1 && scaleX_ == 1 && scaleY_ == 1 && rx >= 0.5f && ry >= 0.5f) {
    raster::ThinOval(Canvas(), RasterPen(), cx, cy, rx, ry);
    return;
  }
  Painter().drawEllipse(QPointF(cx, cy), rx, ry);
}

void ImageSurface::Circle(float cx, float cy, float r) { Oval(cx, cy, r, r); }

void ImageSurface::Ellipse(float cx, float cy, float r, float aspect) {
  const HalfAxes h = EllipseAxes(r, aspect);
  Oval(cx, cy, h.x, h.y);
}

void ImageSurface::Arc(float cx, float cy, float r, float a0, float a1) {
  if (!Finite(cx) || !Finite(cy) || !Finite(r) || !Finite(a0) || !Finite(a1)) return;
  r = std::fabs(r);
  Touch(cx - r, cy - r, cx + r, cy + r);
  const double w = UnitsWide(), h = UnitsHigh();
  const double margin = (16 + state_.width) / std::min(scaleX_, scaleY_);
  if (cx + r < -margin || cx - r > w + margin || cy + r < -margin || cy - r > h + margin) return;
  // Angles in the program's own pi, so that its full turn is Qt's.
  const double start = static_cast<double>(a0) * 180 / pi;
  double span = (static_cast<double>(a1) - a0) * 180 / pi;
  if (span < 0) span += 360;
  span = std::fmod(span, 360);
  QPainterPath path;
  if (r > kFar || std::fabs(cx) > w + kFar || std::fabs(cy) > h + kFar) {
    const double a = start * M_PI / 180;
    AddNearArc(path, cx, cy, r, r, a, a + span * M_PI / 180, -margin, -margin, w + margin,
               h + margin);
  } else {
    const QRectF rect(cx - r, cy - r, 2.0 * r, 2.0 * r);
    path.arcMoveTo(rect, start);
    path.arcTo(rect, start, span);
  }
  Painter().drawPath(path);
}

void ImageSurface::PixelIn(float x, float y, Rgb color) {
  if (!Finite(x) || !Finite(y)) return;
  Touch(x, y, x, y);
  // The rasteriser's floor: the same whole numbers without a library call.
  const double fx = raster::Floor(static_cast<double>(x) * scaleX_ + 0.5);
  const double fy = raster::Floor(static_cast<double>(y) * scaleY_ + 0.5);
  // Straight into the scanline: a painter call per dot would dominate a dot fill.
  raster::Dot(Canvas(), RasterPen(), fx, fy,
              color == state_.fore ? foreArgb_ : static_cast<uint32_t>(ToQColor(color).rgb()));
}

void ImageSurface::Pixel(float x, float y) { PixelIn(x, y, state_.fore); }

void ImageSurface::PixelColor(float x, float y, Rgb color) { PixelIn(x, y, color); }

std::size_t ImageSurface::TextKeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::u16string>()(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.font));
  mix(std::hash<float>()(k.fx));
  mix(std::hash<float>()(k.fy));
  return h;
}

const ImageSurface::TextPixels& ImageSurface::CachedText(const QString& s, float fx, float fy) {
  TextKey key{fontId_, fx, fy,
              std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                             static_cast<std::size_t>(s.size()))};
  if (const auto it = texts_.find(key); it != texts_.end()) return it->second;
  // Fractions of positions are few in a drawing; a store of odd ones must
  // not grow the table without end.
  if (texts_.size() >= 50000) texts_.clear();
  const QFontMetricsF metrics(font_, &image_);
  TextPixels t;
  t.advance = static_cast<float>(metrics.horizontalAdvance(s));
  // Room for what the glyphs reach beyond the advance and the line (italic
  // slant, accents): a whole em each way.
  const int pad = std::max(4, font_.pixelSize()) + 2;
  const int w = static_cast<int>(std::ceil(metrics.horizontalAdvance(s))) + 2 * pad;
  const int h = static_cast<int>(std::ceil(metrics.height())) + 2 * pad;
  QImage scratch(w, h, QImage::Format_RGB32);
  scratch.setDotsPerMeterX(image_.dotsPerMeterX());
  scratch.setDotsPerMeterY(image_.dotsPerMeterY());
  scratch.fill(Qt::white);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setPen(QPen(Qt::black));
    p.setFont(font_);
    // The same fraction of a pixel as on the image, so the same pixels.
    p.drawText(QPointF(static_cast<float>(pad) + fx,
                       static_cast<double>(static_cast<float>(pad) + fy) + metrics.ascent()),
               s);
  }
  const uint32_t white = QColor(Qt::white).rgb();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    for (int x = 0; x < w;) {
      if (row[x] == white) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < w && row[x] != white) ++x;
      t.spans.push_back({y - pad, x0 - pad, x - pad});
      t.left = std::min(t.left, x0 - pad), t.right = std::max(t.right, x - pad - 1);
      t.top = std::min(t.top, y - pad), t.bottom = std::max(t.bottom, y - pad);
    }
  }
  return texts_.emplace(std::move(key), std::move(t)).first->second;
}

void ImageSurface::PutText(const TextPixels& t, int ox, int oy) {
  raster::FillRuns(Canvas(), RasterPen(), t.spans.data(), t.spans.size(), ox, oy);
}

void ImageSurface::Print(const std::u16string& text) {
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  const bool near = Finite(state_.printX) && Finite(state_.printY) &&
                    std::fabs(state_.printX) < UnitsWide() + kFar &&
                    std::fabs(state_.printY) < UnitsHigh() + kFar;
  // Full scale within reach of the image: the pixels come from the cache.
  // Text ignores the pen width and style: its look is the font's.
  if (near && scaleX_ == 1 && scaleY_ == 1) {
    const float ix = std::floor(state_.printX), iy = std::floor(state_.printY);
    const TextPixels& t = CachedText(s, state_.printX - ix, state_.printY - iy);
    PutText(t, static_cast<int>(ix), static_cast<int>(iy));
    if (!t.spans.empty()) Touch(ix + t.left, iy + t.top, ix + t.right, iy + t.bottom);
    state_.printX += t.advance;
    return;
  }
  const QFontMetricsF metrics(font_, &image_);
  if (near) {
    QPainter& p = Painter();
    p.drawText(QPointF(state_.printX, state_.printY + metrics.ascent()), s);
    // The glyphs may reach beyond the advance and the line (slant, accents): an em each way.
    const double em = std::max(4.0, metrics.height());
    Touch(state_.printX - em, state_.printY - em, state_.printX + metrics.horizontalAdvance(s) + em,
          state_.printY + metrics.height() + em);
  }
  state_.printX += static_cast<float>(metrics.horizontalAdvance(s));
}

void ImageSurface::NewLine() {
  const QFontMetricsF metrics(font_, &image_);
  state_.printX = 0;
  state_.printY += static_cast<float>(metrics.lineSpacing());
}

bool ImageSurface::SetFont(const std::string& name, float points, bool bold, bool italic) {
  KeepFont(name, points, bold, italic);
  // Each string sets its font again; making one anew cost as much as drawing it.
  auto [it, added] =
      fontIds_.try_emplace({name, points, bold, italic}, static_cast<int>(fonts_.size()));
  if (added) {
    FontEntry e;
    e.font = MakeScreenFont(name, points, bold, italic, &e.ok);
    fonts_.push_back(std::move(e));
  }
  if (it->second != fontId_) {
    fontId_ = it->second;
    font_ = fonts_[static_cast<std::size_t>(fontId_)].font;
    applied_.font = false;
    stateDirty_ = true;
  }
  return fonts_[static_cast<std::size_t>(fontId_)].ok;
}

Rgb ImageSurface::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return state_.back;
  EndPainting();
  return FromQRgb(image_.pixel(x, y));
}

void ImageSurface::SetBackColor(Rgb c) {
  const Rgb before = state_.back;
  Surface::SetBackColor(c);
  // A widget shows the background beyond the image too.
  if (state_.back != before) drawnAll_ = true;
}

void ImageSurface::SetForeColor(Rgb c) {
  Surface::SetForeColor(c);
  foreArgb_ = ToQColor(state_.fore).rgb();
  stateDirty_ = true;
  KeepRasterPen();
}

void ImageSurface::SetMode(DrawMode m) {
  if (m == state_.mode) return;
  Surface::SetMode(m);
  stateDirty_ = true;
  KeepRasterPen();
}

void ImageSurface::SetPenWidth(int w) {
  w = std::clamp(w, 1, 1000);
  if (w == state_.width) return;
  Surface::SetPenWidth(w);
  directThin_ = state_.width == 1 && scaleX_ == 1 && scaleY_ == 1;
  stateDirty_ = true;
  KeepRasterPen();
}

void ImageSurface::SetPatternWidth(int w) {
  w = std::clamp(w, 1, 1000);
  if (w == patternWidth_) return;
  patternWidth_ = w;
  kept_.valid = false;
  stateDirty_ = true;
}

void ImageSurface::SetPen(PenStyle s) {
  if (s == state_.style) return;
  Surface::SetPen(s);
  stateDirty_ = true;
  KeepRasterPen();
}

}  // namespace vexo