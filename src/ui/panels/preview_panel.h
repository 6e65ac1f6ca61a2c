// SPDX-License-Identifier: MIT
// frmVpreview, the page preview: the whole page from its top-left corner at a
// fixed reduced scale, a snapshot drawn on opening and on BEAM-UP only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/image_surface.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vexo {

struct Program;

// picVpreview: shows its backing image, so covering and uncovering the
// window never loses the picture; draws the outline of the command box while
// that is dragged.
class PreviewPicture : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewPicture(QWidget* parent);
  ImageSurface& Surface() { return surface_; }
  const ImageSurface& Surface() const { return surface_; }
  // The picture's inside, where the page is drawn.
  QRect Inside() const;
  void SetDragOutline(const QRect& r);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ImageSurface surface_;
  QRect dragOutline_;
};

class frmVpreview : public QWidget {
  Q_OBJECT

 public:
  // The picture in twips and the page units it shows inside its border.
  static constexpr int kPictureWidth = 4200;
  static constexpr int kPictureHeight = 5600;
  static constexpr int kInsideWidth = 4140;
  static constexpr int kInsideHeight = 5535;
  static constexpr int kUnitsAcross = 840;
  static constexpr int kUnitsDown = 1120;

  // Pixels per page unit across and down.
  static double ScaleX();
  static double ScaleY();

  // Takes the colours and the place from the settings and draws the drawing.
  // On closing it keeps its place in PreviewTop and PreviewLeft and tells
  // the closed hook (the opener enables its View button again). mainWindow is
  // the window it opens beside.
  frmVpreview(Program& program, QWidget* mainWindow = nullptr);
  ~frmVpreview() override;
  void SetClosedHook(std::function<void()> hook) { closedHook_ = std::move(hook); }

  // "&BEAM-UP": the drawing anew; the focus to the command box.
  void BeamUp();
  void DrawPicture();

  // The open preview, if any.
  static frmVpreview* Current();

  PreviewPicture* Picture() const { return picture_; }
  QFrame* CommandBox() const { return box_; }

  // The grab offset in page units of a press at point p of the command box,
  // and where the box's top left goes when dropped at page point (x, y).
  static QPointF GrabOffset(QPointF pressInBox);
  static QPoint DropPlace(QPointF dropInPicture, QPointF grabOffset);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Program& program_;
  QPointer<QWidget> mainWindow_;
  std::function<void()> closedHook_;
  PreviewPicture* picture_ = nullptr;
  QFrame* box_ = nullptr;  // picVprecmd
  QPushButton* off_ = nullptr;
  QPushButton* beamUp_ = nullptr;
  QLabel* label_ = nullptr;
  bool dragging_ = false;
  QPointF grab_;  // page units
};

}  // namespace vexo
