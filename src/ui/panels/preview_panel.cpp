// SPDX-License-Identifier: MIT
#include "ui/panels/preview_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "program/program.h"
#include "render/render.h"
#include "ui/panels/panel_support.h"

namespace vexo {
namespace {

constexpr int kBorder = 2;  // pixels on each side of the picture's inside
constexpr Rgb kPaper = RgbOf(255, 255, 255);
constexpr Rgb kInk = RgbOf(0, 0, 0);

}  // namespace

double frmVpreview::ScaleX() {
  return static_cast<double>(TwipsToPixels(kInsideWidth)) / kUnitsAcross;
}

double frmVpreview::ScaleY() {
  return static_cast<double>(TwipsToPixels(kInsideHeight)) / kUnitsDown;
}

frmVpreview* frmVpreview::Current() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* preview = qobject_cast<frmVpreview*>(w)) {
      // One that is closing and waits for its deletion does not count.
      if (preview->isVisible()) return preview;
    }
  }
  return nullptr;
}

PreviewPicture::PreviewPicture(QWidget* parent)
    : QWidget(parent),
      surface_(TwipsToPixels(frmVpreview::kInsideWidth),
               TwipsToPixels(frmVpreview::kInsideHeight)) {
  setObjectName("picVpreview");
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_.SetUserScale(frmVpreview::ScaleX(), frmVpreview::ScaleY());
}

QRect PreviewPicture::Inside() const {
  return QRect(kBorder, kBorder, surface_.Image().width(), surface_.Image().height());
}

void PreviewPicture::SetDragOutline(const QRect& r) {
  dragOutline_ = r;
  update();
}

void PreviewPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(128, 128, 144));
  p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(24, 24, 40));
  p.drawImage(Inside().topLeft(), surface_.Image());
  if (!dragOutline_.isNull()) {
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawRect(dragOutline_.adjusted(0, 0, -1, -1));
  }
}

frmVpreview::frmVpreview(Program& program, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window), program_(program), mainWindow_(mainWindow) {
  setObjectName("frmVpreview");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Long-Range-Scan Viewer");
  const QSize size(TwipsToPixels(kPictureWidth), TwipsToPixels(kPictureHeight));
  setFixedSize(size);

  picture_ = new PreviewPicture(this);
  picture_->setGeometry(QRect(QPoint(0, 0), size));

  box_ = new QFrame(picture_);
  box_->setObjectName("picVprecmd");
  box_->setFrameShape(QFrame::Box);
  box_->setFocusPolicy(Qt::StrongFocus);
  box_->setAutoFillBackground(true);
  box_->setStyleSheet(
      "QFrame#picVprecmd { background-color: rgb(36,36,52); border: 1px solid rgb(255,153,0); }"
      "QPushButton { font-family: 'Arial'; font-size: 11px; color: #ffcc99;"
      " background-color: #3c3c64; border: 1px solid #8080b0; border-radius: 3px; }"
      "QPushButton:pressed { background-color: #ff9900; color: black; }");
  box_->setGeometry(TwipsToPixels(2460), TwipsToPixels(120), TwipsToPixels(1620),
                    TwipsToPixels(780));
  label_ = new QLabel("MOVABLE  CMD  BOX", box_);
  label_->setObjectName("lblVpre");
  label_->setAlignment(Qt::AlignCenter);
  label_->setStyleSheet("color: rgb(153,153,255); font-family: 'Arial'; font-size: 8px;");
  label_->setGeometry(2, 2, box_->width() - 4, TwipsToPixels(210));
  off_ = new QPushButton("&OFF", box_);
  off_->setObjectName("cmdVpre_0");
  // The longer caption gets the room: it kept no air to its border.
  off_->setGeometry(TwipsToPixels(60), TwipsToPixels(270), TwipsToPixels(540), TwipsToPixels(420));
  beamUp_ = new QPushButton("&BEAM-UP", box_);
  beamUp_->setObjectName("cmdVpre_1");
  beamUp_->setGeometry(TwipsToPixels(660), TwipsToPixels(270), TwipsToPixels(900),
                       TwipsToPixels(420));
  connect(off_, &QPushButton::clicked, this, &QWidget::close);
  connect(beamUp_, &QPushButton::clicked, this, &frmVpreview::BeamUp);
  box_->installEventFilter(this);
  label_->installEventFilter(this);

  // Colours and place are taken once, now.
  const Settings& s = program_.settings;
  ImageSurface& surface = picture_->Surface();
  surface.SetBackColor(kPaper);
  surface.SetForeColor(kInk);
  if (s.ColorGiven) {
    if (s.MainBackColor >= 0) surface.SetBackColor(s.MainBackColor);
    if (s.MainForeColor >= 0) surface.SetForeColor(s.MainForeColor);
  }
  move(TwipsToPixels(s.PreviewLeft), TwipsToPixels(s.PreviewTop));
  // Never moved by the user (it would open over the drawing area): beside
  // the main window where the screen has room.
  if (s.PreviewLeft == s.MainLeft && s.PreviewTop == s.MainTop && mainWindow_ != nullptr) {
    if (const auto at = PlaceBeside(*mainWindow_->window(), frameGeometry().size())) move(*at);
  }
  DrawPicture();
}

frmVpreview::~frmVpreview() = default;

void frmVpreview::DrawPicture() {
  DrawPreview(program_.store, program_.settings, picture_->Surface());
  picture_->update();
}

void frmVpreview::BeamUp() {
  DrawPicture();
  box_->setFocus();
}

QPointF frmVpreview::GrabOffset(QPointF pressInBox) {
  return QPointF(pressInBox.x() / ScaleX(), pressInBox.y() / ScaleY());
}

QPoint frmVpreview::DropPlace(QPointF dropInPicture, QPointF grabOffset) {
  const double x = dropInPicture.x() / ScaleX() - grabOffset.x();
  const double y = dropInPicture.y() / ScaleY() - grabOffset.y();
  return QPoint(static_cast<int>(std::lround(x * ScaleX())),
                static_cast<int>(std::lround(y * ScaleY())));
}

bool frmVpreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ && watched != label_) return QWidget::eventFilter(watched, event);
  auto* w = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      dragging_ = true;
      grab_ = GrabOffset(w->mapTo(box_, me->position().toPoint()));
      picture_->SetDragOutline(box_->geometry());
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) break;
      auto* me = static_cast<QMouseEvent*>(event);
      const QPoint at = w->mapTo(picture_, me->position().toPoint());
      picture_->SetDragOutline(QRect(DropPlace(at, grab_), box_->size()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragging_) break;
      dragging_ = false;
      picture_->SetDragOutline(QRect());
      auto* me = static_cast<QMouseEvent*>(event);
      const QPoint at = w->mapTo(picture_, me->position().toPoint());
      // Dropped outside the picture: the box stays where it was.
      if (picture_->rect().contains(at)) box_->move(DropPlace(at, grab_));
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void frmVpreview::closeEvent(QCloseEvent* event) {
  Settings& s = program_.settings;
  const QPoint at = pos();
  s.PreviewLeft = at.x() * kTwipsPerPixel;
  s.PreviewTop = at.y() * kTwipsPerPixel;
  // The opener gets its View button back.
  if (closedHook_) closedHook_();
  event->accept();
}

}  // namespace vexo
