// SPDX-License-Identifier: MIT
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vexo {

int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

ScreenTwips ScreenSizeTwips(const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QSize px = screen != nullptr ? screen->size() : QSize(800, 600);
  return {PixelsToTwips(px.width()), PixelsToTwips(px.height())};
}

}  // namespace vexo
