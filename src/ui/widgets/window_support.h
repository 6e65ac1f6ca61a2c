// SPDX-License-Identifier: MIT
// Small pieces every window uses: the pause callback, the random source, the
// screen in twips, running pending events, placing beside the main window,
// legible ink and narrowed fonts.
#pragma once

#include <functional>
#include <optional>

#include <QPoint>
#include <QSize>

#include "platform/twips.h"

class QColor;
class QFont;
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

// Lets pending window events run (used between animation steps).
void LetEventsRun();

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
