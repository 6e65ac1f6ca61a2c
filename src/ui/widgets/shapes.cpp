// SPDX-License-Identifier: MIT
#include "ui/widgets/shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vexo {

int Px(int twips) { return TwipsToPixels(twips); }

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}

// ---------------------------------------------------------------- shapes

ShapeControl::ShapeControl(QWidget* parent, const QString& name, Kind kind, QColor fill,
                           QColor border)
    : QWidget(parent), kind_(kind), fill_(fill), border_(border) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::SetFill(QColor c) {
  fill_ = c;
  update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, kind_ != Kind::Rect);
  p.setPen(border_.isValid() ? QPen(border_, 1) : Qt::NoPen);
  p.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  switch (kind_) {
    case Kind::Rect:
      p.drawRect(r);
      break;
    case Kind::Rounded: {
      const double radius = std::min(r.width(), r.height()) / 2.0;
      p.drawRoundedRect(r, radius, radius);
      break;
    }
    case Kind::Oval:
      p.drawEllipse(r);
      break;
  }
}

LineControl::LineControl(QWidget* parent, const QString& name, QColor color, int width,
                         Qt::PenStyle style)
    : QWidget(parent), color_(color), width_(width), style_(style) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::SetPenWidth(int w) {
  width_ = w;
  update();
}

void LineControl::SetColor(QColor c) {
  color_ = c;
  update();
}

void LineControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPen pen(color_, width_, style_, Qt::FlatCap);
  p.setPen(pen);
  if (width() >= height()) {
    const int y = height() / 2;
    p.drawLine(0, y, width(), y);
  } else {
    const int x = width() / 2;
    p.drawLine(x, 0, x, height());
  }
}

}  // namespace vexo
