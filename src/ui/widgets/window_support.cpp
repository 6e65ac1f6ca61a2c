// SPDX-License-Identifier: MIT
#include "ui/widgets/window_support.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace vexo {

UniformRandom ClockSeededRandom() {
  auto seed = static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count());
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    float r = dist(*engine);
    return r < 1.0f ? r : 0.0f;
  };
}

static QRect ScreenRect(const QWidget* w) {
  QScreen* screen = w != nullptr ? w->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, 800, 600);
}

void CentreOnScreen(QWidget* w) {
  const QRect screen = ScreenRect(w);
  const QSize size = w->frameGeometry().size();
  w->move(screen.x() + (screen.width() - size.width()) / 2,
          screen.y() + (screen.height() - size.height()) / 2);
}

static const QScreen* ScreenOf(const QWidget* w) { return w != nullptr ? w->screen() : nullptr; }

int ScreenWidthTwips(const QWidget* w) {
  return static_cast<int>(ScreenSizeTwips(ScreenOf(w)).width);
}
int ScreenHeightTwips(const QWidget* w) {
  return static_cast<int>(ScreenSizeTwips(ScreenOf(w)).height);
}

void LetEventsRun() { QCoreApplication::processEvents(); }

void Pause(const BusyDelayFn& busyDelay, int n) {
  if (!busyDelay) return;
  for (int i = 0; i < n; ++i) busyDelay();
}

std::optional<QPoint> PlaceBeside(const QWidget& main, QSize size) {
  const QScreen* screen = main.screen();
  if (screen == nullptr) return std::nullopt;
  const QRect room = screen->availableGeometry();
  const QRect m = main.frameGeometry();
  const int top =
      std::clamp(m.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  const int left =
      std::clamp(m.left(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
  for (const QPoint at : {QPoint(m.right() + 1, top), QPoint(m.left() - size.width(), top),
                          QPoint(left, m.bottom() + 1), QPoint(left, m.top() - size.height())}) {
    if (room.contains(QRect(at, size))) return at;
  }
  return std::nullopt;
}

const char* InkOn(const QColor& back) {
  auto channel = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double l = 0.2126 * channel(back.redF()) + 0.7152 * channel(back.greenF()) +
                   0.0722 * channel(back.blueF());
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? "black" : "white";
}

QFont NarrowedToFit(QFont font, const QString& text, int room, int narrowest) {
  int stretch = QFont::Unstretched;
  font.setStretch(stretch);
  while (stretch > narrowest && QFontMetrics(font).horizontalAdvance(text) > room) {
    stretch -= 4;
    font.setStretch(stretch);
  }
  return font;
}

}  // namespace vexo
