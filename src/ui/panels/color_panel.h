// SPDX-License-Identifier: MIT
// frmVcolor, the colour panel: six bars for the drawing area's background and
// drawing colour, a live sample, ENERGIZE to apply, and a decorative ship.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

#include "render/colour_setting.h"
#include "ui/panels/panel_support.h"
#include "ui/panels/ship_animation.h"

class QScrollBar;
class QTimer;

namespace vexo {

struct Settings;
class SoundCues;

// The sample area picVcolor with its shapes and lines.
class ColourSample : public QWidget {
  Q_OBJECT
 public:
  explicit ColourSample(QWidget* parent);
  void SetColours(Rgb back, Rgb fore, Rgb lines);
  Rgb Back() const { return back_; }
  Rgb Fore() const { return fore_; }
  Rgb Lines() const { return lines_; }
  void SetMarker(QPointF at) {
    marker_ = at;
    update();
  }
  static constexpr int kMarkerSize = 6;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Rgb back_ = 0, fore_ = 0, lines_ = 0;
  QPointF marker_{-100, -100};
};

class frmVcolor : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 500;
  static constexpr int kPausesBeforePath = 20;

  // The bars show the colours the drawing area shows now. Sounds CloseCue on
  // closing.
  frmVcolor(Settings& settings, SoundCues& cues, ColourTarget& target, BusyDelayFn busyDelay,
            UniformRandom random = {});
  ~frmVcolor() override;

  // Moves bar i as the user would.
  void SetBar(int i, int position);
  // A click on ENERGIZE.
  void Energize();
  // One tick of the decoration, as the timer does it.
  void TickOnce();

  ColourSample* Sample() const { return sample_; }
  QLabel* ValueLabel(int i) const { return lblVcset_.at(static_cast<size_t>(i)); }
  QLabel* Caption(int i) const { return lblVcolor_.at(static_cast<size_t>(i)); }
  bool EnergizeFramed() const;

  // The open panel, if any.
  static frmVcolor* Current();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BarMoved(int i);
  void ShowSample();
  void SetEnergizeFrame(bool on);

  Settings& settings_;
  SoundCues& cues_;
  ColourTarget& target_;
  BusyDelayFn busyDelay_;
  ColourBars bars_;
  std::array<QScrollBar*, 6> vsbVcolor_{};
  std::array<QLabel*, 6> lblVcset_{};
  std::array<QLabel*, 10> lblVcolor_{};
  ColourSample* sample_ = nullptr;
  QTimer* timer_ = nullptr;
  std::unique_ptr<ShipAnimation> ship_;
  bool showingBars_ = false;
};

}  // namespace vexo
