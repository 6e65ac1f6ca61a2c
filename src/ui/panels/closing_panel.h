// SPDX-License-Identifier: MIT
// frmVclosing, shown while the program ends.
#pragma once

#include <QWidget>

#include "ui/panels/panel_support.h"

class QLabel;

namespace vexo {

// "Vexo: Closing Panel": centred on the screen, lblVclosing "DISENGAGING ....."
// with the version texts.
class frmVclosing : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSteps = 100;
  static constexpr int kPausesPerStep = 3;

  explicit frmVclosing(BusyDelayFn busyDelay);

  // The 100 steps: three pauses each, one more "." after every second step,
  // pending events run every step.
  void RunAnimation();

  QString Caption() const;  // current text of lblVclosing

 private:
  BusyDelayFn busyDelay_;
  QLabel* label_ = nullptr;
};

}  // namespace vexo
