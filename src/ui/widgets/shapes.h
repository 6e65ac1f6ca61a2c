// SPDX-License-Identifier: MIT
// The shapes and lines of the themed frames, drawn by the main window and the
// panels alike, and the twips placement their tables are written in.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/twips.h"

namespace vexo {

// Geometry in twips, turned into pixels only here; Px is TwipsToPixels under
// the short name the control tables use.
int Px(int twips);
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// shp...: a filled shape with a border.
class ShapeControl : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Rect, Rounded, Oval };
  ShapeControl(QWidget* parent, const QString& name, Kind kind, QColor fill, QColor border);
  void SetFill(QColor c);
  QColor Fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
  QColor fill_;
  QColor border_;
};

// lin...: a line across the control, horizontal when it is wider than high.
class LineControl : public QWidget {
  Q_OBJECT
 public:
  LineControl(QWidget* parent, const QString& name, QColor color, int width = 1,
              Qt::PenStyle style = Qt::SolidLine);
  void SetPenWidth(int w);
  int PenWidth() const { return width_; }
  void SetColor(QColor c);
  QColor Color() const { return color_; }
  Qt::PenStyle Style() const { return style_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor color_;
  int width_;
  Qt::PenStyle style_;
};

}  // namespace vexo
