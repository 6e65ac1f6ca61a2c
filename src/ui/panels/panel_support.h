// SPDX-License-Identifier: MIT
// Small pieces shared by the auxiliary panels: the pause callback, the random
// source, twips conversion and the version texts.
#pragma once

#include <functional>
#include <optional>

#include <QPixmap>
#include <QPoint>
#include <QSize>

#include "platform/twips.h"
#include "program/version.h"

class QColor;
class QFont;
class QLabel;
class QWidget;
class QString;

namespace vexo {

// One pause step of the decorative animations (the program's BusyDelay).
// An empty function pauses not at all.
using BusyDelayFn = std::function<void()>;

// A uniform random number in [0, 1).
using UniformRandom = std::function<float()>;

// A generator seeded from the clock, for panels given no random source.
UniformRandom ClockSeededRandom();


// Moves a top-level widget to the centre of its screen.
void CentreOnScreen(QWidget* w);

// The width and height of ScreenSizeTwips of w's screen.
int ScreenWidthTwips(const QWidget* w);
int ScreenHeightTwips(const QWidget* w);

// Texts shown on the opening, closing and version panels.
extern const char* const kStardateText;  // "[-30]6775.94"

// Lets pending window events run (used between animation steps).
void LetEventsRun();

// The program's logo, drawn at the given size.
QPixmap VexoLogo(int width, int height);

// Builds the opening or closing panel on w: its name and caption, the shared
// look (logo, version texts, the progress label, which it returns), centred
// on the screen and deleted when it closes.
QLabel* BuildStartEndPanel(QWidget* w, const char* name, const char* caption,
                           const char* labelName, const char* text);

// The progress of the opening and closing panels: steps of pausesPerStep
// pauses, one more "." on the label after every stepsPerDot steps, pending
// events run every step. Stops when the panel goes meanwhile.
void RunProgressDots(QWidget* panel, QLabel* label, const BusyDelayFn& busyDelay, int steps,
                     int pausesPerStep, int stepsPerDot);

// font narrowed in steps of 4 stretch units, down to narrowest at most, until
// text fits in room pixels (our stand-in fonts are wider than the ones the
// lines were measured for).
QFont NarrowedToFit(QFont font, const QString& text, int room, int narrowest);

// Where a panel of the given size opens beside main on its screen: to the
// right, else to the left, below or above, as far as the screen has room;
// nullopt when it has none.
std::optional<QPoint> PlaceBeside(const QWidget& main, QSize size);

// "black" or "white", whichever reads better on back: at least 4.5 : 1 on
// any colour.
const char* InkOn(const QColor& back);

// Runs the pause n times.
void Pause(const BusyDelayFn& busyDelay, int n);

}  // namespace vexo
