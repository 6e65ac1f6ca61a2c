// SPDX-License-Identifier: MIT
// frmVver, the version display: a picture slides in from the right; a click
// on the close area closes it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/panels/panel_support.h"

class QLabel;
class QFrame;

namespace vexo {

class SoundCues;

// frmVver, "Vexo: Version Display Panel". On load it moves to the top right
// corner of the screen and sounds OpenCue; on closing it re-enables the main
// window's cmdVhelp_0, clears its status label lblVexo when that reads
// " Version", sounds CloseCue and deletes itself.
class frmVver : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlideSteps = 50;
  static constexpr int kSlideStart = 4840;  // twips
  static constexpr int kSlideStep = 80;     // twips

  // Left edge of picVversion in twips after slide step i (0 = before the slide).
  static constexpr int SlideLeft(int step) { return kSlideStart - kSlideStep * step; }

  frmVver(SoundCues& cues, BusyDelayFn busyDelay, QWidget* mainWindow = nullptr);
  ~frmVver() override;

  // One pause, then the 50 steps, each followed by a pause; then the slid-in
  // hook (the main window takes the focus back). Stops early if the panel is
  // closed meanwhile.
  void SlideIn();
  // Told after the slide, and on closing, whichever way the panel goes (the
  // opener gives back its Who button).
  void SetSlidInHook(std::function<void()> hook) { slidInHook_ = std::move(hook); }
  void SetClosedHook(std::function<void()> hook) { closedHook_ = std::move(hook); }

  int PictureLeftTwips() const { return pictureLeft_; }
  void SetPictureLeftTwips(int twips);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetCloseFrame(bool on);

  SoundCues& cues_;
  BusyDelayFn busyDelay_;
  QPointer<QWidget> mainWindow_;
  std::function<void()> slidInHook_;
  std::function<void()> closedHook_;
  QWidget* picture_ = nullptr;   // picVversion
  QFrame* closeArea_ = nullptr;  // picVvok
  int pictureLeft_ = kSlideStart;
};

}  // namespace vexo
