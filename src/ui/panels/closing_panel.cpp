// SPDX-License-Identifier: MIT
#include "ui/panels/closing_panel.h"

#include <QLabel>

namespace vexo {

frmVclosing::frmVclosing(BusyDelayFn busyDelay)
    : QWidget(nullptr, Qt::Window), busyDelay_(std::move(busyDelay)) {
  label_ = BuildStartEndPanel(this, "frmVclosing", "Vexo: Closing Panel", "lblVclosing",
                              "DISENGAGING .....");
}

void frmVclosing::RunAnimation() {
  RunProgressDots(this, label_, busyDelay_, kSteps, kPausesPerStep, 2);
}

QString frmVclosing::Caption() const { return label_->text(); }

}  // namespace vexo
