// SPDX-License-Identifier: MIT
// frmVopen, shown while the program starts.
#pragma once

#include <QWidget>

#include "ui/panels/panel_support.h"

class QLabel;

namespace vexo {

// "Vexo: Opening Panel": centred on the screen, lblVopen "ACTIVATING ....."
// with the version texts.
class frmVopen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSteps = 50;
  static constexpr int kPausesPerStep = 3;

  explicit frmVopen(BusyDelayFn busyDelay);

  // The 50 steps: three pauses, one more ".", pending events run.
  void RunAnimation();

  QString Caption() const;  // current text of lblVopen

 private:
  BusyDelayFn busyDelay_;
  QLabel* label_ = nullptr;
};

}  // namespace vexo
