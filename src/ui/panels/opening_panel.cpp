// SPDX-License-Identifier: MIT
#include "ui/panels/opening_panel.h"

#include <QLabel>

namespace vexo {

frmVopen::frmVopen(BusyDelayFn busyDelay)
    : QWidget(nullptr, Qt::Window), busyDelay_(std::move(busyDelay)) {
  label_ =
      BuildStartEndPanel(this, "frmVopen", "Vexo: Opening Panel", "lblVopen", "ACTIVATING .....");
}

void frmVopen::RunAnimation() {
  RunProgressDots(this, label_, busyDelay_, kSteps, kPausesPerStep, 1);
}

QString frmVopen::Caption() const { return label_->text(); }

}  // namespace vexo
