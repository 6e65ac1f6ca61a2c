#include "ui/panels/opening_panel.h"

#include <QLabel>
#include <QPointer>

namespace vexo {

frmVopen::frmVopen(BusyDelayFn busyDelay) : QWidget(nullptr, Qt::Window), busyDelay_(std::move(busyDelay)) {
  setObjectName("frmVopen");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Opening Panel");
  label_ = BuildStartEndPanel(this, "lblVopen", "ACTIVATING .....");
  CentreOnScreen(this);
}

void frmVopen::RunAnimation() {
  QPointer<frmVopen> self(this);
  for (int step = 1; step <= kSteps; ++step) {
    Pause(busyDelay_, kPausesPerStep);
    label_->setText(label_->text() + ".");
    LetEventsRun();
    if (!self) return;
  }
}

QString frmVopen::Caption() const { return label_->text(); }

}  // namespace vexo
