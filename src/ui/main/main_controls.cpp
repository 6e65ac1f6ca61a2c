// SPDX-License-Identifier: MIT
#include "ui/main/main_controls.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vexo {

ClickLabel::ClickLabel(QWidget* parent, const QString& name, const QString& text)
    : QLabel(text, parent) {
  setObjectName(name);
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit clicked();
}

MovePanel::MovePanel(QWidget* parent, const QString& name, QColor background) : QWidget(parent) {
  setObjectName(name);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, background);
  setPalette(pal);
  setMouseTracking(true);
}

void MovePanel::mouseMoveEvent(QMouseEvent* e) {
  emit mouseMoved();
  QWidget::mouseMoveEvent(e);
}

// ---------------------------------------------------------------- surface view

SurfaceView::SurfaceView(QWidget* parent, const QString& name, int width, int height)
    : QWidget(parent), surface_(std::max(1, width), std::max(1, height)) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void SurfaceView::FitSurface() {
  fittedFactor_ = ScreenFactor();
  surface_.SetPixelsPerUnit(zoom_ * fittedFactor_);
  surface_.Resize(std::max(1, width() * fittedFactor_), std::max(1, height() * fittedFactor_));
  update();
}

void SurfaceView::SetZoom(double zoom) {
  zoom_ = zoom >= 1 ? std::clamp(std::floor(zoom), 1.0, 8.0) : 0.5;
  FitSurface();
}

int SurfaceView::ScreenFactor() const {
  return std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
}

int SurfaceView::UnitsWide() const { return static_cast<int>(std::ceil(width() / zoom_)); }

int SurfaceView::UnitsHigh() const { return static_cast<int>(std::ceil(height() / zoom_)); }

QPointF SurfaceView::ToUnits(QPointF widget) const {
  // At 100 % a position passes as it is; zoomed in, the unit whose block is
  // under the pointer, so that a click stores what it would at 100 %.
  if (zoom_ == 1) return widget;
  if (zoom_ < 1) return widget / zoom_;
  return QPointF(std::floor(widget.x() / zoom_), std::floor(widget.y() / zoom_));
}

void SurfaceView::UpdateDrawn() {
  const QRect drawn = surface_.TakeDrawn();
  if (drawn.isEmpty()) return;
  // Device pixels to the widget pixels that show them, rounded outwards.
  const int f = fittedFactor_;
  update(QRect(QPoint(drawn.left() / f, drawn.top() / f),
               QPoint(drawn.right() / f, drawn.bottom() / f)));
}

void SurfaceView::paintEvent(QPaintEvent* event) {
  // Only the part asked for: a rubber band moved repaints its own few pixels.
  const QRect asked = event->rect();
  QPainter p(this);
  const QImage& image = surface_.Image();
  const int f = fittedFactor_;
  const QRect shown(0, 0, (image.width() + f - 1) / f, (image.height() + f - 1) / f);
  if (f != 1 || !shown.contains(asked)) p.fillRect(asked, ToQColor(surface_.BackColor()));
  if (f == 1) {
    const QRect part = asked & shown;
    if (!part.isEmpty()) p.drawImage(part.topLeft(), image, part);
  } else {
    // Device pixels one to one on a screen of that ratio (the painter keeps
    // to the asked part by itself).
    p.drawImage(QRectF(0, 0, static_cast<double>(image.width()) / f,
                       static_cast<double>(image.height()) / f),
                image);
  }
}

namespace {
int ButtonMask(Qt::MouseButtons b) {
  int mask = 0;
  if (b & Qt::LeftButton) mask |= 1;
  if (b & Qt::RightButton) mask |= 2;
  if (b & Qt::MiddleButton) mask |= 4;
  return mask;
}
}  // namespace

void SurfaceView::mousePressEvent(QMouseEvent* e) {
  const QPointF pos = ToUnits(e->position());
  emit mouseDown(ButtonMask(e->button()), ShiftMask(e->modifiers()), static_cast<float>(pos.x()),
                 static_cast<float>(pos.y()));
}

void SurfaceView::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pos = ToUnits(e->position());
  emit mouseMove(ButtonMask(e->buttons()), ShiftMask(e->modifiers()), static_cast<float>(pos.x()),
                 static_cast<float>(pos.y()));
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF pos = ToUnits(e->position());
  emit mouseUp(ButtonMask(e->button()), ShiftMask(e->modifiers()), static_cast<float>(pos.x()),
               static_cast<float>(pos.y()));
}

void SurfaceView::wheelEvent(QWheelEvent* e) {
  const QPointF pos = ToUnits(e->position());
  QPoint turn = e->angleDelta();
  // Some systems turn Shift+wheel into a sideways turn themselves.
  emit wheelTurned(turn.x(), turn.y(), ShiftMask(e->modifiers()), static_cast<float>(pos.x()),
                   static_cast<float>(pos.y()));
  e->accept();
}

// The second press of a double click is not a mouse down of its own.
void SurfaceView::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

void SurfaceView::keyPressEvent(QKeyEvent* e) {
  emit keyDown(VirtualKey(e->key()), ShiftMask(e->modifiers()));
  if (!e->text().isEmpty() && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    emit textTyped(e->text());
  }
  e->accept();
}

// ---------------------------------------------------------------- pictures

JunkPicture::JunkPicture(QWidget* parent, const QString& name, int variant)
    : QWidget(parent), variant_(variant) {
  setObjectName(name);
}

namespace {

void Stars(QPainter& p, const QRect& r, unsigned seed) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % static_cast<unsigned>(r.width()));
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % static_cast<unsigned>(r.height()));
    const int shade = 120 + static_cast<int>((seed >> 4) % 136);
    p.setBrush(QColor(shade, shade, 255));
    p.drawRect(x, y, (i % 9 == 0) ? 2 : 1, (i % 9 == 0) ? 2 : 1);
  }
}

// A ringed planet over a star field.
void DrawPlanet(QPainter& p, const QRect& r) {
  p.fillRect(r, QColor(4, 4, 24));
  Stars(p, r, 7u);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(r.width() * 0.55, r.height() * 0.55);
  const double rad = r.height() * 0.30;
  QRadialGradient g(c - QPointF(rad * 0.4, rad * 0.4), rad * 1.4);
  g.setColorAt(0, QColor(255, 200, 120));
  g.setColorAt(0.6, QColor(200, 90, 40));
  g.setColorAt(1, QColor(40, 10, 10));
  QPainterPath back;
  back.addEllipse(c, rad * 1.9, rad * 0.45);
  p.setPen(QPen(QColor(255, 220, 170, 200), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(back);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, rad, rad);
  // The front half of the ring passes over the planet.
  p.setPen(QPen(QColor(255, 230, 190), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(c.x() - rad * 1.9, c.y() - rad * 0.45, rad * 3.8, rad * 0.9), 180 * 16,
            180 * 16);
}

// A starship seen from the side, leaving a warp trail.
void DrawShip(QPainter& p, const QRect& r) {
  p.fillRect(r, Qt::black);
  Stars(p, r, 31u);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = r.width();
  const double h = r.height();
  for (int i = 0; i < 5; ++i) {
    p.setPen(QPen(QColor(80, 120, 255, 180 - 30 * i), 1));
    p.drawLine(QPointF(0, h * (0.38 + 0.06 * i)), QPointF(w * 0.35, h * (0.40 + 0.05 * i)));
  }
  const QColor hull(200, 205, 220);
  p.setPen(QPen(QColor(90, 95, 110), 1));
  p.setBrush(hull);
  p.drawEllipse(QRectF(w * 0.48, h * 0.22, w * 0.46, h * 0.14));  // saucer
  QPainterPath neck;
  neck.moveTo(w * 0.62, h * 0.34);
  neck.lineTo(w * 0.56, h * 0.52);
  neck.lineTo(w * 0.62, h * 0.52);
  neck.lineTo(w * 0.70, h * 0.34);
  neck.closeSubpath();
  p.drawPath(neck);
  p.drawRoundedRect(QRectF(w * 0.36, h * 0.50, w * 0.34, h * 0.10), 4, 4);  // hull
  p.drawLine(QPointF(w * 0.42, h * 0.52), QPointF(w * 0.36, h * 0.70));
  p.drawLine(QPointF(w * 0.46, h * 0.52), QPointF(w * 0.40, h * 0.70));
  p.drawRoundedRect(QRectF(w * 0.14, h * 0.68, w * 0.38, h * 0.07), 3, 3);  // nacelle
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 60, 30));
  p.drawEllipse(QRectF(w * 0.48, h * 0.685, w * 0.04, h * 0.055));
  p.setBrush(QColor(90, 160, 255));
  p.drawRect(QRectF(w * 0.16, h * 0.70, w * 0.30, h * 0.02));
}

// A console panel: coloured blocks and read-out numbers.
void DrawConsole(QPainter& p, const QRect& r) {
  p.fillRect(r, Qt::black);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = r.width();
  const double h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 153, 0));
  QPainterPath elbow;
  elbow.moveTo(0, h * 0.12);
  elbow.lineTo(w, h * 0.12);
  elbow.lineTo(w, h * 0.24);
  elbow.lineTo(w * 0.30, h * 0.24);
  elbow.quadTo(w * 0.22, h * 0.24, w * 0.22, h * 0.34);
  elbow.lineTo(w * 0.22, h);
  elbow.lineTo(0, h);
  elbow.closeSubpath();
  p.drawPath(elbow);
  const QColor blocks[] = {QColor(204, 153, 204), QColor(153, 153, 255), QColor(255, 204, 102),
                           QColor(204, 102, 102)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(blocks[i]);
    p.drawRoundedRect(QRectF(w * 0.30, h * (0.32 + 0.16 * i), w * (0.25 + 0.1 * (i % 3)), h * 0.11),
                      h * 0.05, h * 0.05);
  }
  QFont f("Arial");
  f.setPixelSize(std::max(6, static_cast<int>(h * 0.09)));
  p.setFont(f);
  p.setPen(QColor(255, 204, 153));
  const char* numbers[] = {"47-1701", "03-2265", "61-0012", "88-4096"};
  for (int i = 0; i < 4; ++i) {
    p.drawText(QRectF(w * 0.66, h * (0.32 + 0.16 * i), w * 0.33, h * 0.11),
               Qt::AlignRight | Qt::AlignVCenter, numbers[i]);
  }
}

}  // namespace

void JunkPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  switch (variant_) {
    case 0:
      DrawShip(p, rect());
      break;
    case 1:
      DrawPlanet(p, rect());
      break;
    default:
      DrawConsole(p, rect());
      break;
  }
}

CloseButtonPicture::CloseButtonPicture(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void CloseButtonPicture::SetFramed(bool on) {
  if (framed_ == on) return;
  framed_ = on;
  update();
}

void CloseButtonPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(204, 102, 102));
  const QRectF inner = QRectF(rect()).adjusted(2, 2, -2, -2);
  p.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
  QFont f("Arial");
  f.setBold(true);
  // The largest size at which the word fits the button.
  for (int px = std::max(6, height() - 6); px > 5; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance("CLOSE") <= inner.width() - 4) break;
  }
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(inner, Qt::AlignCenter, "CLOSE");
  if (framed_) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// ---------------------------------------------------------------- cursor, keys

QCursor CrossHairCursor() {
  QBitmap shape(32, 32);
  QBitmap mask(32, 32);
  shape.fill(Qt::color0);
  mask.fill(Qt::color0);
  {
    QPainter ps(&shape);
    QPainter pm(&mask);
    for (QPainter* p : {&ps, &pm}) {
      p->setPen(QPen(Qt::color1, 1));
      // Lines through the hot spot across the whole cell, broken by a ring of radius 2.
      p->drawLine(0, 15, 12, 15);
      p->drawLine(18, 15, 31, 15);
      p->drawLine(15, 0, 15, 12);
      p->drawLine(15, 18, 15, 31);
      p->drawEllipse(QPoint(15, 15), 2, 2);
    }
  }
  return QCursor(shape, mask, 15, 15);
}

int ShiftMask(Qt::KeyboardModifiers m) {
  int mask = 0;
  if (m & Qt::ShiftModifier) mask |= 1;
  if (m & Qt::ControlModifier) mask |= 2;
  if (m & Qt::AltModifier) mask |= 4;
  return mask;
}

int VirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same codes, 65..90
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_F4:
      return 115;
    case Qt::Key_F5:
      return 116;
    case Qt::Key_F6:
      return 117;
    case Qt::Key_F7:
      return 118;
    case Qt::Key_F8:
      return 119;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    default:
      return 0;
  }
}

}  // namespace vexo
