// SPDX-License-Identifier: MIT
// The small controls of the main window: clickable labels, the pictures, and
// the widget that shows a drawing surface one unit to one pixel. The shapes
// and lines of the themed frame, which panels draw too, are in ui/widgets.
#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "platform/image_surface.h"
#include "platform/view_surface.h"
#include "platform/twips.h"
#include "ui/widgets/shapes.h"

namespace vexo {

// A label that reports clicks and mouse moves.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  ClickLabel(QWidget* parent, const QString& name, const QString& text);
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

// A plain panel that reports mouse moves (the command column, the screen area).
class MovePanel : public QWidget {
  Q_OBJECT
 public:
  MovePanel(QWidget* parent, const QString& name, QColor background);
 signals:
  void mouseMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
};

// A picture box that shows a surface in page units: at 100 % one unit to one
// pixel, zoomed a whole number of pixels per unit, and on a high-density
// screen at the screen's own pixels. The part of the box beyond the image
// shows the surface's background colour. Mouse positions reach the owner in
// the same units.
class SurfaceView : public QWidget {
  Q_OBJECT
 public:
  SurfaceView(QWidget* parent, const QString& name, int width, int height);
  ViewSurface& Surface() { return surface_; }
  const ViewSurface& Surface() const { return surface_; }
  // Makes the image the size of the box (blank, background colour).
  void FitSurface();
  // Repaints the part of the box that the surface was drawn on since the
  // last time (the whole box after a clear), and nothing else.
  void UpdateDrawn();
  // Widget pixels per page unit: 0.5, or a whole number from 1 to 8. The
  // surface is fitted again (blank): the owner redraws.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // Device pixels per widget pixel used for the drawing: the screen's ratio
  // rounded to a whole number, at least 1.
  int ScreenFactor() const;
  // Page units across and down the box.
  int UnitsWide() const;
  int UnitsHigh() const;
  // A widget position in page units, and back.
  QPointF ToUnits(QPointF widget) const;
  double ToWidget(double units) const { return units * zoom_; }

 signals:
  // button 1 left, 2 right, 4 middle; shift mask 1 Shift, 2 Ctrl, 4 Alt.
  void mouseDown(int button, int shift, float x, float y);
  void mouseMove(int button, int shift, float x, float y);
  void mouseUp(int button, int shift, float x, float y);
  void doubleClicked();
  void keyDown(int keyCode, int shift);
  // The text of a key typed without Ctrl or Alt, after its keyDown.
  void textTyped(const QString& text);
  // A wheel turn: steps of 1/120 of a notch across and down, at the pointer
  // in page units.
  void wheelTurned(int across, int down, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  ViewSurface surface_;
  double zoom_ = 1;
  int fittedFactor_ = 1;
};

// imgVjunk(i): decorative pictures of the command column.
class JunkPicture : public QWidget {
  Q_OBJECT
 public:
  JunkPicture(QWidget* parent, const QString& name, int variant);
 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override { emit doubleClicked(); }

 private:
  int variant_;
};

// picVhlpquit: the picture button reading CLOSE, with a frame while the
// mouse is over it.
class CloseButtonPicture : public QWidget {
  Q_OBJECT
 public:
  CloseButtonPicture(QWidget* parent, const QString& name);
  void SetFramed(bool on);
  bool Framed() const { return framed_; }
 signals:
  void clicked();
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override { emit clicked(); }
  void mouseMoveEvent(QMouseEvent*) override { emit mouseMoved(); }

 private:
  bool framed_ = false;
};

// The drawing area's 32 x 32 cross-hair with its hot spot at (15, 15).
QCursor CrossHairCursor();

// Shift mask (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
int ShiftMask(Qt::KeyboardModifiers m);
// Windows virtual-key code of a Qt key; 0 for keys the program does not use.
int VirtualKey(int qtKey);

}  // namespace vexo
