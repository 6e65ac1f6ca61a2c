// SPDX-License-Identifier: MIT
// frmVoption, the option panel: the usage and output options, applied with
// "&Make it so!", and the way to the colour panel.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "interaction/option_choices.h"
#include "ui/panels/panel_support.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vexo {

struct Settings;
class SoundCues;
class ColourTarget;

class frmVoption : public QWidget {
  Q_OBJECT

 public:
  // Shows the settings (without Japanese fonts Japanese goes off at once) and
  // centres itself on the screen. colours is what the colour panel changes;
  // without it "&Color" does nothing. On closing it tells the closed hook
  // (the opener enables its Option button again) and sounds CloseCue.
  frmVoption(Settings& settings, SoundCues& cues, ColourTarget* colours, BusyDelayFn busyDelay,
             QWidget* mainWindow = nullptr);
  ~frmVoption() override;

  // The boxes as shown now.
  OptionBoxes Boxes() const;
  // "&Make it so!".
  void Apply();
  // "&Color": the colour panel, or the one already open brought forward.
  void OpenColourPanel();
  // Whoever opens this panel may make and own the colour panel instead: then
  // "&Color" asks it.
  void SetClosedHook(std::function<void()> hook) { closedHook_ = std::move(hook); }
  void SetColourOpener(std::function<void()> open) { colourOpener_ = std::move(open); }

  // The open panel, if any.
  static frmVoption* Current();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowBoxes(const OptionBoxes& b);

  Settings& settings_;
  SoundCues& cues_;
  ColourTarget* colours_;
  BusyDelayFn busyDelay_;
  QPointer<QWidget> mainWindow_;
  std::function<void()> colourOpener_;
  std::function<void()> closedHook_;

  QCheckBox* chkVopsound_ = nullptr;
  QGroupBox* fraVopbeep1_ = nullptr;
  QCheckBox* chkVopbeep_ = nullptr;
  QCheckBox* chkVoplang_ = nullptr;
  QRadioButton* optVopchr_[2] = {nullptr, nullptr};
  QRadioButton* optVopfsize_[2] = {nullptr, nullptr};
  QRadioButton* optVopjtex_[2] = {nullptr, nullptr};
  QCheckBox* chkVopeep_ = nullptr;
  QGroupBox* fraVopsty1_ = nullptr;
  QCheckBox* chkVopsty_ = nullptr;
  QPushButton* cmdVopdone_ = nullptr;
  QPushButton* cmdVopcan_ = nullptr;
  QPushButton* cmdVcolor_ = nullptr;
  QLabel* lblVopjunk_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace vexo
