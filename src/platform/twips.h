// SPDX-License-Identifier: MIT
// Twips, the unit of every window and panel placement, and the screen in it.
#pragma once

#include "settings/settings.h"

class QScreen;

namespace vexo {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest (halves away from zero).
int TwipsToPixels(int twips);
inline long PixelsToTwips(long pixels) { return pixels * kTwipsPerPixel; }

// The size in twips of the given screen, of the primary screen when it is
// null, of 800 x 600 pixels when there is no screen at all.
ScreenTwips ScreenSizeTwips(const QScreen* screen = nullptr);

}  // namespace vexo
