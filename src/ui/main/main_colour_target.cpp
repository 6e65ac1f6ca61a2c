// SPDX-License-Identifier: MIT
#include "ui/main/main_colour_target.h"

#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"

namespace vexo {

Rgb MainColourTarget::AreaBackColor() const { return window_.AreaView()->Surface().BackColor(); }

Rgb MainColourTarget::AreaForeColor() const { return window_.AreaView()->Surface().ForeColor(); }

void MainColourTarget::SetAreaBackColor(Rgb c) {
  window_.AreaView()->Surface().SetBackColor(c);
  window_.SetSampleBack(c);
}

void MainColourTarget::SetAreaForeColor(Rgb c) {
  window_.AreaView()->Surface().SetForeColor(c);
  window_.SetSampleFore(c);
}

void MainColourTarget::SetGridPen(Rgb c) { window_.State().grid.GridPen = c; }

void MainColourTarget::RedrawArea() { window_.Commands().RedrawWithMarks(); }

}  // namespace vexo
