// SPDX-License-Identifier: MIT
// The main window as the colour panel sees it: the drawing area's colours,
// the width and style samples, the grid pen and the redraw.
#pragma once

#include "render/colour_setting.h"

namespace vexo {

class frmVexo;

class MainColourTarget : public ColourTarget {
 public:
  explicit MainColourTarget(frmVexo& window) : window_(window) {}

  Rgb AreaBackColor() const override;
  Rgb AreaForeColor() const override;
  void SetAreaBackColor(Rgb c) override;
  void SetAreaForeColor(Rgb c) override;
  void SetGridPen(Rgb c) override;
  void RedrawArea() override;

 private:
  frmVexo& window_;
};

}  // namespace vexo
