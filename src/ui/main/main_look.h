// SPDX-License-Identifier: MIT
// The main window's colours and the page and wheel measures its parts share.
#pragma once

#include <QColor>

#include "render/surface.h"

namespace vexo {

inline const QColor kPanelBack(36, 36, 52);
inline const QColor kOrange(255, 153, 0);
inline const QColor kLilac(204, 153, 204);
inline const QColor kBlueGrey(153, 153, 255);
inline const QColor kRust(204, 102, 102);
inline const QColor kSandy(255, 204, 102);
inline const QColor kSelected(192, 192, 255);
inline const QColor kUnselected(100, 100, 255);  // readable on black, still unlike the selected

inline constexpr Rgb kAreaBack = RgbOf(0, 192, 192);
inline constexpr Rgb kAreaFore = RgbOf(0, 0, 0);
inline constexpr Rgb kRulerBack = RgbOf(200, 200, 208);

// The A4 page in units.
inline constexpr float kPageUnitsWide = 840;
inline constexpr float kPageUnitsHigh = 1188;
// One notch of the wheel moves the view by about this many widget pixels.
inline constexpr double kWheelPixels = 48;

}  // namespace vexo
