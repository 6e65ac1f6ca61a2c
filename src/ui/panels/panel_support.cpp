// SPDX-License-Identifier: MIT
#include "ui/panels/panel_support.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace vexo {

const char* const kStardateText = "[-30]6775.94";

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

QPixmap VexoLogo(int width, int height) {
  QPixmap pix(width, height);
  pix.fill(Qt::black);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // A swept ring behind the name, in the console's orange and blue.
  const QRectF ring(width * 0.08, height * 0.18, width * 0.84, height * 0.64);
  p.setPen(QPen(QColor(255, 128, 0), std::max(2.0, height / 24.0)));
  p.drawEllipse(ring);
  p.setPen(QPen(QColor(80, 120, 255), std::max(1.0, height / 40.0)));
  p.drawEllipse(ring.adjusted(width * 0.05, height * 0.08, -width * 0.05, -height * 0.08));
  QFont font("Arial");
  font.setBold(true);
  font.setPixelSize(std::max(8, height * 2 / 5));
  font.setLetterSpacing(QFont::PercentageSpacing, 130);
  p.setFont(font);
  QLinearGradient grad(0, height * 0.3, 0, height * 0.7);
  grad.setColorAt(0, QColor(255, 230, 160));
  grad.setColorAt(1, QColor(255, 128, 0));
  p.setPen(QPen(QBrush(grad), 1));
  p.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, "VEXO");
  return pix;
}

QLabel* BuildStartEndPanel(QWidget* w, const char* name, const char* caption,
                           const char* labelName, const char* text) {
  w->setObjectName(name);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowTitle(caption);
  w->setFixedSize(TwipsToPixels(5400), TwipsToPixels(2700));
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qt::black);
  w->setPalette(pal);

  auto* logo = new QLabel(w);
  logo->setObjectName("imgVlogo");
  logo->setGeometry(TwipsToPixels(540), TwipsToPixels(120), TwipsToPixels(4320), TwipsToPixels(1500));
  logo->setPixmap(VexoLogo(TwipsToPixels(4320), TwipsToPixels(1500)));

  auto* over = new QLabel(kVersionText, w);
  over->setObjectName("lblVover");
  over->setGeometry(TwipsToPixels(120), TwipsToPixels(1650), TwipsToPixels(2400), TwipsToPixels(270));
  over->setStyleSheet("color: rgb(255,200,120); font: bold 9pt 'Arial';");
  auto* star = new QLabel(kStardateText, w);
  star->setObjectName("lblVostar");
  star->setGeometry(TwipsToPixels(3480), TwipsToPixels(1650), TwipsToPixels(1800), TwipsToPixels(270));
  star->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  star->setStyleSheet("color: rgb(120,160,255); font: 8pt 'Courier New';");

  auto* label = new QLabel(text, w);
  label->setObjectName(labelName);
  label->setGeometry(TwipsToPixels(120), TwipsToPixels(2040), TwipsToPixels(5160), TwipsToPixels(420));
  label->setStyleSheet("color: rgb(255,128,0); background-color: rgb(16,16,40); font: bold 8pt 'Arial'; padding-left: 4px;");
  CentreOnScreen(w);
  return label;
}

void RunProgressDots(QWidget* panel, QLabel* label, const BusyDelayFn& busyDelay, int steps,
                     int pausesPerStep, int stepsPerDot) {
  QPointer<QWidget> self(panel);
  for (int step = 1; step <= steps; ++step) {
    Pause(busyDelay, pausesPerStep);
    if (step % stepsPerDot == 0) label->setText(label->text() + ".");
    LetEventsRun();
    if (!self) return;
  }
}


std::optional<QPoint> PlaceBeside(const QWidget& main, QSize size) {
  const QScreen* screen = main.screen();
  if (screen == nullptr) return std::nullopt;
  const QRect room = screen->availableGeometry();
  const QRect m = main.frameGeometry();
  const int top = std::clamp(m.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  const int left = std::clamp(m.left(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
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
