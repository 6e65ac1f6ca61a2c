// SPDX-License-Identifier: MIT
#include "ui/panels/version_panel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "sound/sound.h"

namespace vexo {
namespace {

// Panel geometry in twips.
constexpr int kPanelWidth = 4560;
constexpr int kPanelHeight = 1800;
constexpr int kPictureWidth = 3600;
constexpr int kEdge = 65;

}  // namespace

frmVver::frmVver(SoundCues& cues, BusyDelayFn busyDelay, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window),
      cues_(cues),
      busyDelay_(std::move(busyDelay)),
      mainWindow_(mainWindow) {
  setObjectName("frmVver");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Version Display Panel");
  setFixedSize(TwipsToPixels(kPanelWidth), TwipsToPixels(kPanelHeight));
  setAutoFillBackground(true);
  setStyleSheet("frmVver { background-color: rgb(0,0,48); }");
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 48));
  setPalette(pal);
  setMouseTracking(true);
  installEventFilter(this);

  closeArea_ = new QFrame(this);
  closeArea_->setObjectName("picVvok");
  closeArea_->setGeometry(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(720),
                          TwipsToPixels(kPanelHeight - 120));
  closeArea_->setMouseTracking(true);
  closeArea_->setStyleSheet("QFrame#picVvok { background-color: rgb(255,128,0); }");
  closeArea_->setFrameShadow(QFrame::Plain);
  closeArea_->setLineWidth(2);
  auto* okText = new QLabel("O\nK", closeArea_);
  okText->setObjectName("lblVvok");
  okText->setAlignment(Qt::AlignCenter);
  okText->setStyleSheet("color: black; font: bold 12pt 'Arial'; background: transparent;");
  okText->setGeometry(closeArea_->rect());
  okText->setAttribute(Qt::WA_TransparentForMouseEvents);
  closeArea_->installEventFilter(this);
  SetCloseFrame(false);

  picture_ = new QWidget(this);
  picture_->setObjectName("picVversion");
  picture_->setMouseTracking(true);
  picture_->setAutoFillBackground(true);
  QPalette picPal = picture_->palette();
  picPal.setColor(QPalette::Window, Qt::black);
  picture_->setPalette(picPal);
  picture_->installEventFilter(this);

  const int picW = TwipsToPixels(kPictureWidth);
  const int picH = TwipsToPixels(kPanelHeight - 120);
  auto* logo = new QLabel(picture_);
  logo->setObjectName("imgVvlogo");
  logo->setPixmap(VexoLogo(picW - 16, picH * 11 / 20));
  logo->setGeometry(8, 4, picW - 16, picH * 11 / 20);
  logo->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* version = new QLabel(picture_);
  version->setObjectName("lblVversion");
  version->setGeometry(8, picH * 11 / 20 + 6, picW - 16, 20);
  version->setAlignment(Qt::AlignCenter);
  version->setStyleSheet("color: rgb(255,200,120); font: bold 9pt 'Arial';");
  version->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* star = new QLabel(picture_);
  star->setObjectName("lblVvstar");
  star->setGeometry(8, picH * 11 / 20 + 28, picW - 16, 18);
  star->setAlignment(Qt::AlignCenter);
  star->setStyleSheet("color: rgb(120,160,255); font: 8pt 'Courier New';");
  star->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture_->resize(picW, picH);
  SetPictureLeftTwips(kSlideStart);
  closeArea_->raise();

  // On load: the top right corner of the screen, the texts, the cue.
  const int left = ScreenWidthTwips(this) - kPanelWidth - kEdge;
  move(TwipsToPixels(left), TwipsToPixels(kEdge));
  version->setText(kVersionText);
  star->setText(kStardateText);
  cues_.OpenCue();
}

frmVver::~frmVver() = default;

void frmVver::SetPictureLeftTwips(int twips) {
  pictureLeft_ = twips;
  picture_->move(TwipsToPixels(twips), TwipsToPixels(60));
}

void frmVver::SlideIn() {
  QPointer<frmVver> self(this);
  Pause(busyDelay_, 1);
  for (int i = 1; i <= kSlideSteps; ++i) {
    SetPictureLeftTwips(SlideLeft(i));
    LetEventsRun();
    if (!self || !isVisible()) return;
    Pause(busyDelay_, 1);
  }
  // The keyboard goes back to the window that opened the panel.
  if (slidInHook_) slidInHook_();
}

void frmVver::SetCloseFrame(bool on) {
  closeArea_->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

bool frmVver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    SetCloseFrame(watched == closeArea_);
    // Taken here, so it does not travel on to the panel and switch the frame off.
    if (watched == closeArea_) return true;
  } else if (event->type() == QEvent::MouseButtonRelease && watched == closeArea_) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton && closeArea_->rect().contains(me->position().toPoint())) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmVver::closeEvent(QCloseEvent* event) {
  // Whichever way the panel goes, the Who button comes back.
  if (closedHook_) closedHook_();
  cues_.CloseCue();
  emit closed();
  event->accept();
}

}  // namespace vexo
