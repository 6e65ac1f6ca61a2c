// SPDX-License-Identifier: MIT
// Whether the texts of a window can be read as painted: the contrast of each
// text with what is behind it (WCAG's measure).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace vexo::testing {

inline double Luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text's contrast as painted: the commonest colour of the widget's
// picture is its background, the glyphs' cores the colour farthest from it.
inline double PaintedContrast(QWidget* w, QRect part = {}) {
  // Taken from the window, so a widget without a background of its own shows
  // what is really behind it.
  QWidget* top = w->window();
  if (part.isNull()) part = w->rect();
  const QImage image = top->grab(QRect(w->mapTo(top, part.topLeft()), part.size()))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb back = 0;
  int most = 0;
  for (const auto& [c, n] : counts) {
    if (n > most) most = n, back = c;
  }
  double best = 1;
  for (const auto& [c, n] : counts) {
    (void)n;  // flat backgrounds: every other colour is ink
    best = std::max(best, Contrast(c, back));
  }
  return best;
}

inline QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* v = qobject_cast<QListWidget*>(w)) return v->count() > 0 ? v->item(0)->text() : "";
  return {};
}

inline void ExpectReadable(QWidget* panel, const std::string& what) {
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->visibleRegion().isEmpty() || TextOf(w).trimmed().isEmpty()) continue;
    // Below the short load panel's edge nothing is seen.
    if (!panel->rect().contains(QRect(w->mapTo(panel, QPoint(0, 0)), w->size()))) continue;
    EXPECT_GE(PaintedContrast(w), 4.5)
        << what << ": " << w->objectName().toStdString() << " \"" << TextOf(w).toStdString() << "\""
        << (w->isEnabled() ? "" : " (greyed)");
  }
}

}  // namespace vexo::testing
