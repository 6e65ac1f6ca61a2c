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

QLabel* BuildStartEndPanel(QWidget* w, const char* name, const char* caption, const char* labelName,
                           const char* text) {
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
  logo->setGeometry(TwipsToPixels(540), TwipsToPixels(120), TwipsToPixels(4320),
                    TwipsToPixels(1500));
  logo->setPixmap(VexoLogo(TwipsToPixels(4320), TwipsToPixels(1500)));

  auto* over = new QLabel(kVersionText, w);
  over->setObjectName("lblVover");
  over->setGeometry(TwipsToPixels(120), TwipsToPixels(1650), TwipsToPixels(2400),
                    TwipsToPixels(270));
  over->setStyleSheet("color: rgb(255,200,120); font: bold 9pt 'Arial';");
  auto* star = new QLabel(kStardateText, w);
  star->setObjectName("lblVostar");
  star->setGeometry(TwipsToPixels(3480), TwipsToPixels(1650), TwipsToPixels(1800),
                    TwipsToPixels(270));
  star->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  star->setStyleSheet("color: rgb(120,160,255); font: 8pt 'Courier New';");

  auto* label = new QLabel(text, w);
  label->setObjectName(labelName);
  label->setGeometry(TwipsToPixels(120), TwipsToPixels(2040), TwipsToPixels(5160),
                     TwipsToPixels(420));
  label->setStyleSheet(
      "color: rgb(255,128,0); background-color: rgb(16,16,40); font: bold 8pt 'Arial'; "
      "padding-left: 4px;");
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


}  // namespace vexo
