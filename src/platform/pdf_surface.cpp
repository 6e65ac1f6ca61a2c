// SPDX-License-Identifier: MIT
#include "platform/pdf_surface.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "export/number_texts.h"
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

// The stream's numbers count steps of 1/256 unit (about a micrometre), so
// that they are whole and short: the quarter units of the drawing's grid
// are exact, and a shape's other points move by at most half a step.
constexpr double kSteps = 256;

// The stream is handed on to be packed in pieces of about this size.
constexpr std::size_t kPiece = 256 * 1024;

// v units as a whole number of steps.
char* PutSteps(char* p, double v) {
  // Half a step away from zero, as llround, without the call.
  const double steps = v * kSteps;
  // Nothing the page could show is this far out; what is goes to 0.
  if (!(std::fabs(steps) < 1e18)) {
    *p = '0';
    return p + 1;
  }
  const auto q = static_cast<uint64_t>(std::fabs(steps) + 0.5);
  if (steps < 0 && q != 0) *p++ = '-';
  return PutDigits(p, q);
}

// A dash array of lengths in units.
std::string DashArray(std::initializer_list<double> units) {
  std::string out = "[";
  char buf[32];
  for (const double u : units) {
    if (out.size() > 1) out += ' ';
    out.append(buf, static_cast<std::size_t>(PutSteps(buf, u) - buf));
  }
  return out + "]";
}

// Qt's own patterns of a one-unit pen, which the page showed before.
const std::string& Dashes(PenStyle s) {
  static const std::string kDotted = DashArray({1, 2});
  static const std::string kDashed = DashArray({4, 2});
  static const std::string kDashDot = DashArray({4, 2, 1, 2});
  static const std::string kSolid = "[]";
  switch (s) {
    case PenStyle::Dotted:
      return kDotted;
    case PenStyle::Dashed:
      return kDashed;
    case PenStyle::DashDot:
      return kDashDot;
    default:
      return kSolid;
  }
}

// A colour component as a PDF number.
void AppendComponent(std::string& out, int c) {
  if (c == 0 || c == 255) {
    out += c == 0 ? '0' : '1';
    return;
  }
  char buf[16];
  const int n = std::snprintf(buf, sizeof buf, "%.6f", c / 255.0);
  out.append(buf, static_cast<std::size_t>(std::max(n, 0)));
}

std::string ColorOf(Rgb c, const char* op) {
  std::string out;
  AppendComponent(out, (c >> 16) & 0xFF);
  out += ' ';
  AppendComponent(out, (c >> 8) & 0xFF);
  out += ' ';
  AppendComponent(out, c & 0xFF);
  out += op;
  return out;
}

}  // namespace

PdfSurface::PdfSurface(QIODevice& device, int width, int height)
    : writer_(&device),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      content_(kPiece + 4096) {
  writer_.setCreator(QStringLiteral("vexo"));
  writer_.setResolution(kDpi);
  writer_.setPageSize(QPageSize(QSizeF(width_ * 0.25, height_ * 0.25), QPageSize::Millimeter,
                                QString(), QPageSize::ExactMatch));
  writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
  faces_.push_back(FaceOf(MakeScreenFont("MS Sans Serif", 8, false, false), true));
  face_ = faces_.back().get();
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&writer_)) {
    painter_.reset();
    return;
  }
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setTransform(QTransform::fromScale(kDotsPerUnit, kDotsPerUnit));
  painter_->setBrush(Qt::NoBrush);
  painter_->setPen(Qt::NoPen);
  // The page's frame as Qt's writer sets it up for its own drawing: points
  // from its device dots, Y downwards from the top of the page, then units.
  const double pageHeight = writer_.pageLayout().fullRectPoints().height();
  content_ += "q\n";
  Number(72.0 / kDpi);
  content_ += " 0 0 ";
  Number(-72.0 / kDpi);
  content_ += " 0 ";
  Number(pageHeight);
  content_ += " cm\n";
  // Then units, and steps of them apart: with the unit's scale as it was
  // and an exact step, a point on the grid lands where it did, also in
  // readers that round thin lines to their pixels.
  char scale[128];
  std::snprintf(scale, sizeof scale, "%.9f 0 0 %.9f 0 0 cm\n%.8f 0 0 %.8f 0 0 cm\n2 M\n",
                kDotsPerUnit, kDotsPerUnit, 1 / kSteps, 1 / kSteps);
  content_ += scale;
}

PdfSurface::~PdfSurface() { Finish(); }

// A face's metrics as the screen's measure takes them.
std::unique_ptr<PdfSurface::FontFace> PdfSurface::FaceOf(const QFont& font, bool ok) {
  auto face = std::make_unique<PdfSurface::FontFace>();
  face->font = font;
  face->ok = ok;
  const QFontMetricsF metrics(font);
  face->ascent = metrics.ascent();
  face->lineSpacing = metrics.lineSpacing();
  return face;
}

bool PdfSurface::Finish() {
  if (!painter_) return false;
  Flush();
  FlushText();
  content_ += "Q\n";
  // The last piece is packed while Qt's writer ends its document.
  deflater_.Add(content_.Take(), true);
  const bool ok = painter_->end();
  painter_.reset();
  packed_ = deflater_.Take();
  return ok && !packed_.empty();
}

void PdfSurface::ApplyPen() { FlushLines(); }

void PdfSurface::Number(double v) {
  char buf[kRound3MaxChars];
  content_.append(buf, static_cast<std::size_t>(PutRound3(buf, static_cast<float>(v), 1) - buf));
}

void PdfSurface::Pair(double a, double b, const char* op) {
  // Two numbers of at most 24 characters and an operator of a few, the
  // longest "re\nS\n".
  const std::size_t length = std::strlen(op);
  char* p = content_.Room(56 + length);
  p = PutSteps(p, a);
  *p++ = ' ';
  p = PutSteps(p, b);
  *p++ = ' ';
  std::memcpy(p, op, length);
  content_.Commit(p + length);
  // Pieces of the stream are packed on other threads as it grows.
  if (content_.size() >= kPiece) deflater_.Add(content_.Take());
}

void PdfSurface::Point(double x, double y, const char* op) { Pair(x - originX_, y - originY_, op); }

void PdfSurface::Origin(double x, double y) {
  // Whole units, so that the shift itself is exact; near points then need
  // fewer digits.
  constexpr double kReach = 32;
  if (std::fabs(x - originX_) <= kReach && std::fabs(y - originY_) <= kReach) return;
  const double nx = std::round(x), ny = std::round(y);
  content_ += "1 0 0 1 ";
  Pair(nx - originX_, ny - originY_, "cm\n");
  originX_ = nx;
  originY_ = ny;
}

void PdfSurface::UseStroke(double width, int cap, int join, const char* dashes) {
  if (strokeColor_ != state_.fore) {
    strokeColor_ = state_.fore;
    content_ += ColorOf(state_.fore, " RG\n");
  }
  // Each part of the line state only when it changes.
  const long long steps = std::llround(width * kSteps);
  const std::size_t before = content_.size();
  if (steps != lineWidth_) {
    char buf[32];
    content_.append(buf, static_cast<std::size_t>(PutSteps(buf, width) - buf));
    content_ += " w ";
    lineWidth_ = steps;
  }
  if (cap != lineCap_) {
    content_ += static_cast<char>('0' + cap);
    content_ += " J ";
    lineCap_ = cap;
  }
  if (join != lineJoin_) {
    content_ += static_cast<char>('0' + join);
    content_ += " j ";
    lineJoin_ = join;
  }
  if (dashes != dashes_) {
    dashes_ = dashes;
    content_ += dashes_;
    content_ += " 0 d ";
  }
  if (content_.size() != before) content_.back() = '\n';
}

void PdfSurface::UsePen() {
  // Widths in page units, as the screen's pixels are; patterns only on the
  // thinnest pen, as there; round ends and joins on the wide pens, whose
  // segments the screen ends round.
  const bool thin = state_.width == 1;
  UseStroke(state_.width, thin ? 0 : 1, thin ? 0 : 1, thin ? Dashes(state_.style).c_str() : "[]");
}

void PdfSurface::UseFill(Rgb color) {
  if (fillColor_ == color) return;
  fillColor_ = color;
  content_ += ColorOf(color, " rg\n");
}

void PdfSurface::PathOf(const QPainterPath& path) {
  const int n = path.elementCount();
  int start = -1;
  auto closes = [&](int last) {
    return start >= 0 && path.elementAt(start).x == path.elementAt(last).x &&
           path.elementAt(start).y == path.elementAt(last).y;
  };
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.isMoveTo()) {
      if (closes(i - 1)) content_ += "h\n";
      Point(e.x, e.y, "m\n");
      start = i;
    } else if (e.isLineTo()) {
      Point(e.x, e.y, "l\n");
    } else if (e.isCurveTo() && i + 2 < n) {
      Point(e.x, e.y, "");
      Point(path.elementAt(i + 1).x, path.elementAt(i + 1).y, "");
      Point(path.elementAt(i + 2).x, path.elementAt(i + 2).y, "c\n");
      i += 2;
    }
  }
  if (n > 0 && closes(n - 1)) content_ += "h\n";
}

void PdfSurface::Clear() {
  if (!painter_) return;
  Flush();
  UseFill(state_.back);
  Origin(0, 0);
  Point(0, 0, "");
  Pair(width_, height_, "re\nf\n");
  state_.printX = state_.printY = 0;
}

void PdfSurface::Line(float x0, float y0, float x1, float y1) {
  if (!painter_ || !Near(x0) || !Near(y0) || !Near(x1) || !Near(y1)) return;
  FlushDots();
  const QPointF from(x0, y0);
  if (!linesOpen_) {
    UsePen();
    Origin(x0, y0);
    linesOpen_ = true;
  } else if (from != linesEnd_) {
    if (linesEnd_.x() == linesStart_.x() && linesEnd_.y() == linesStart_.y()) content_ += "h\n";
  } else {
    linesEnd_ = QPointF(x1, y1);
    Point(x1, y1, "l\n");
    return;
  }
  linesStart_ = from;
  Point(x0, y0, "m\n");
  linesEnd_ = QPointF(x1, y1);
  Point(x1, y1, "l\n");
}

void PdfSurface::FlushLines() {
  if (!linesOpen_) return;
  if (linesEnd_.x() == linesStart_.x() && linesEnd_.y() == linesStart_.y()) content_ += "h\n";
  content_ += "S\n";
  linesOpen_ = false;
}

void PdfSurface::Box(float x0, float y0, float x1, float y1) {
  if (!painter_ || !Near(x0) || !Near(y0) || !Near(x1) || !Near(y1)) return;
  Flush();
  UsePen();
  const float left = std::min(x0, x1), top = std::min(y0, y1);
  Origin(left, top);
  Point(left, top, "");
  Pair(std::max(x0, x1) - left, std::max(y0, y1) - top, "re\nS\n");
}

void PdfSurface::Oval(float cx, float cy, float rx, float ry) {
  if (!painter_ || !Near(cx) || !Near(cy) || !Near(rx) || !Near(ry)) return;
  Flush();
  UsePen();
  QPainterPath path;
  const double ax = std::fabs(rx), ay = std::fabs(ry);
  path.addEllipse(QRectF(cx - ax, cy - ay, 2 * ax, 2 * ay));
  Origin(cx, cy);
  PathOf(path);
  content_ += "S\n";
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
  UsePen();
  Origin(cx, cy);
  PathOf(path);
  content_ += "S\n";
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
  UseFill(dotColor_);
  Origin(dots_.front().x(), dots_.front().y());
  for (const QRectF& d : dots_) {
    Point(d.x(), d.y(), "");
    static const std::string kDot = [] {
      char buf[32];
      std::string side(buf, static_cast<std::size_t>(PutSteps(buf, 1) - buf));
      return side + ' ' + side + " re\n";
    }();
    content_ += kDot;
  }
  content_ += "f\n";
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
  const std::string dashes = across.step > 1 ? DashArray({1, across.step - 1}) : "[]";
  // Bevel joins, which Qt's writer gave these rows; they have no corners.
  UseStroke(1, 0, 2, dashes.c_str());
  Origin(left, down.first);
  for (long j = 0; j < down.count; ++j) {
    const double row = down.first + down.step * static_cast<double>(j);
    Point(left, row, "m\n");
    Point(right, row, "l\n");
  }
  content_ += "S\n";
  return true;
}

void PdfSurface::Pixel(float x, float y) { Dot(x, y, state_.fore); }

void PdfSurface::PixelColor(float x, float y, Rgb color) { Dot(x, y, color); }

const PdfSurface::CharGlyphs& PdfSurface::GlyphsOf(FontFace& face, const std::u16string& text) {
  const auto known = face.chars.find(text);
  if (known != face.chars.end()) return known->second;
  CharGlyphs& g = face.chars[text];
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  g.advance = QFontMetricsF(face.font).horizontalAdvance(s);
  // Laid out for the writer, as its painter lays out what it is to print.
  QTextLayout layout(s, face.font, &writer_);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return g;
  const QPointF baseline(0, line.ascent());
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    std::size_t f = 0;
    while (f < rawFonts_.size() && !(rawFonts_[f] == raw)) ++f;
    if (f == rawFonts_.size()) {
      rawFonts_.push_back(raw);
      runs_.emplace_back();
    }
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      g.fonts.push_back(static_cast<int>(f));
      g.glyphs.push_back(glyphs[i]);
      g.offsets.push_back(positions[i] - baseline);
    }
  }
  return g;
}

void PdfSurface::Print(const std::u16string& text) {
  const CharGlyphs& g = GlyphsOf(*face_, text);
  if (painter_ && Near(state_.printX) && Near(state_.printY)) {
    Flush();
    if (textColor_ != state_.fore) FlushText();
    textColor_ = state_.fore;
    const QPointF at(state_.printX, state_.printY + face_->ascent);
    for (std::size_t i = 0; i < g.fonts.size(); ++i) {
      TextRun& run = runs_[static_cast<std::size_t>(g.fonts[i])];
      run.glyphs.push_back(g.glyphs[static_cast<qsizetype>(i)]);
      run.positions.push_back(at + g.offsets[static_cast<qsizetype>(i)]);
    }
  }
  state_.printX += static_cast<float>(g.advance);
}

void PdfSurface::FlushText() {
  if (!painter_) return;
  for (std::size_t f = 0; f < runs_.size(); ++f) {
    TextRun& run = runs_[f];
    if (run.glyphs.isEmpty()) continue;
    if (painter_->pen().color() != ToQColor(textColor_) || painter_->pen().style() == Qt::NoPen)
      painter_->setPen(ToQColor(textColor_));
    QGlyphRun glyphs;
    glyphs.setRawFont(rawFonts_[f]);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    painter_->drawGlyphRun(QPointF(0, 0), glyphs);
    run.glyphs.clear();
    run.positions.clear();
  }
}

void PdfSurface::NewLine() {
  state_.printX = 0;
  state_.printY += static_cast<float>(face_->lineSpacing);
}

bool PdfSurface::SetFont(const std::string& name, float points, bool bold, bool italic) {
  KeepFont(name, points, bold, italic);
  const auto key = std::make_tuple(name, points, bold, italic);
  const auto known = faceOf_.find(key);
  if (known != faceOf_.end()) {
    face_ = faces_[known->second].get();
    return face_->ok;
  }
  bool ok = false;
  QFont font = MakeScreenFont(name, points, bold, italic, &ok);
  // Outlines as the font has them, not fitted to a screen's pixel grid.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferDefault);
  faceOf_.emplace(key, faces_.size());
  faces_.push_back(FaceOf(font, ok));
  face_ = faces_.back().get();
  return ok;
}

void PdfSurface::SetForeColor(Rgb c) {
  ApplyPen();
  Surface::SetForeColor(c);
}

void PdfSurface::SetPenWidth(int w) {
  w = std::clamp(w, 1, 1000);
  if (w == state_.width) return;
  ApplyPen();
  Surface::SetPenWidth(w);
}

void PdfSurface::SetPen(PenStyle s) {
  if (s == state_.style) return;
  ApplyPen();
  Surface::SetPen(s);
}

}  // namespace vexo
