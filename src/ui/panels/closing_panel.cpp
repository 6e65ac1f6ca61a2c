#include "ui/panels/closing_panel.h"

#include <QLabel>
#include <QPointer>

namespace vexo {

frmVclosing::frmVclosing(BusyDelayFn busyDelay)
    : QWidget(nullptr, Qt::Window), busyDelay_(std::move(busyDelay)) {
  setObjectName("frmVclosing");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Closing Panel");
  label_ = BuildStartEndPanel(this, "lblVclosing", "DISENGAGING .....");
  CentreOnScreen(this);
}

void frmVclosing::RunAnimation() {
  QPointer<frmVclosing> self(this);
  for (int step = 1; step <= kSteps; ++step) {
    Pause(busyDelay_, kPausesPerStep);
    if (step % 2 == 0) label_->setText(label_->text() + ".");
    LetEventsRun();
    if (!self) return;
  }
}

QString frmVclosing::Caption() const { return label_->text(); }

}  // namespace vexo
