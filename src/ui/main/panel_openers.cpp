// SPDX-License-Identifier: MIT
#include "ui/main/panel_openers.h"

#include <QObject>

#include "program/program.h"
#include "ui/main/demo_run.h"
#include "ui/main/main_colour_target.h"
#include "ui/main/main_window.h"
#include "ui/panels/option_panel.h"
#include "ui/panels/preview_panel.h"

namespace vexo {
namespace {

// Lives as long as the window, so the colour panel can always reach it.
class PanelTargets : public QObject {
 public:
  explicit PanelTargets(frmVexo& window) : QObject(&window), colours(window) {
    setObjectName("panelTargets");
  }
  MainColourTarget colours;
};

PanelTargets& Targets(frmVexo& window) {
  QObject* found = window.findChild<QObject*>("panelTargets", Qt::FindDirectChildrenOnly);
  if (auto* t = dynamic_cast<PanelTargets*>(found)) return *t;
  return *new PanelTargets(window);
}

}  // namespace

void ShowOptionPanel(frmVexo& window) {
  if (frmVoption* open = frmVoption::Current()) {
    open->raise();
    open->activateWindow();
    return;
  }
  Program& program = window.program();
  auto* panel = new frmVoption(
      program.settings, window.Cues(), &Targets(window).colours,
      [&program] { program.BusyDelay(); }, &window);
  panel->show();
}

void InstallPanels(frmVexo& window) {
  Targets(window);
  frmVexo::Openers& o = window.openers();
  o.preview = [&window] {
    // The keyboard's View reaches here with the button disabled: one preview only.
    if (frmVpreview* open = frmVpreview::Current()) {
      open->raise();
      open->activateWindow();
      return;
    }
    auto* preview = new frmVpreview(window.program(), &window);
    preview->show();
  };
  o.optionPanel = [&window] { ShowOptionPanel(window); };
  o.demo = [&window] { RunDemo(window); };
}

}  // namespace vexo
