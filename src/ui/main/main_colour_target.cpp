// SPDX-License-Identifier: MIT
#include "ui/main/main_colour_target.h"

#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"

namespace vexo {

namespace {

const char* const kSamplePictures[] = {"picVlwidth", "picVlstyle_0", "picVlstyle_1", "picVlstyle_2",
                                       "picVlstyle_3"};
const char* const kSampleLines[] = {"linVlwidth", "linVlstyle_0", "linVlstyle_1", "linVlstyle_2",
                                    "linVlstyle_3"};

}  // namespace

Rgb MainColourTarget::AreaBackColor() const { return window_.AreaView()->Surface().BackColor(); }

Rgb MainColourTarget::AreaForeColor() const { return window_.AreaView()->Surface().ForeColor(); }

void MainColourTarget::SetAreaBackColor(Rgb c) {
  window_.AreaView()->Surface().SetBackColor(c);
  const QColor colour = ToQColor(c);
  for (const char* name : kSamplePictures) {
    if (auto* box = window_.findChild<QWidget*>(name)) {
      QPalette p = box->palette();
      p.setColor(QPalette::Window, colour);
      box->setPalette(p);
    }
  }
}

void MainColourTarget::SetAreaForeColor(Rgb c) {
  window_.AreaView()->Surface().SetForeColor(c);
  for (const char* name : kSampleLines) {
    if (auto* line = window_.findChild<LineControl*>(name)) line->SetColor(ToQColor(c));
  }
}

void MainColourTarget::SetGridPen(Rgb c) { window_.State().grid.GridPen = c; }

void MainColourTarget::RedrawArea() {
  window_.Commands().RedrawWithMarks();
}

}  // namespace vexo
