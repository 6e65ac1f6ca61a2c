// SPDX-License-Identifier: MIT
// Small pieces shared by the auxiliary panels: the logo, the version texts
// and the common look of the opening and closing panels. What every window
// uses is in ui/widgets/window_support.h.
#pragma once

#include <QPixmap>

#include "program/version.h"
#include "ui/widgets/window_support.h"

class QLabel;
class QWidget;

namespace vexo {

// Texts shown on the opening, closing and version panels.
extern const char* const kStardateText;  // "[-30]6775.94"

// The program's logo, drawn at the given size.
QPixmap VexoLogo(int width, int height);

// Builds the opening or closing panel on w: its name and caption, the shared
// look (logo, version texts, the progress label, which it returns), centred
// on the screen and deleted when it closes.
QLabel* BuildStartEndPanel(QWidget* w, const char* name, const char* caption, const char* labelName,
                           const char* text);

// The progress of the opening and closing panels: steps of pausesPerStep
// pauses, one more "." on the label after every stepsPerDot steps, pending
// events run every step. Stops when the panel goes meanwhile.
void RunProgressDots(QWidget* panel, QLabel* label, const BusyDelayFn& busyDelay, int steps,
                     int pausesPerStep, int stepsPerDot);

}  // namespace vexo
