// SPDX-License-Identifier: MIT
// The confirmation panel "[RED  ALERT]": clear the drawing, memory full, or
// leave with unsaved changes. It only asks; the main window acts on the
// answer it sends.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "ui/panels/panel_support.h"

class QLabel;
class QPushButton;
class QTimer;

namespace vexo {

class SoundCues;

// AlertCode values.
inline constexpr int kAlertClear = 0;
inline constexpr int kAlertMemoryFull = 10;
inline constexpr int kAlertExit = 99;

struct AlertUse {
  int code;
  const char* status;    // main status text while the question is open
  const char* question;  // text of lblVok(0)
};

// The use of an AlertCode; nullptr for a code that has none.
const AlertUse* FindAlertUse(int alertCode);

// The main status text after an answer; nullptr leaves the status as it is.
const char* AlertAnswerStatus(int alertCode, bool yes);

// The decoration, kept apart from the widgets so it can be stepped in tests.
struct AlertAnimation {
  static constexpr int kLabelCount = 5;    // lblVok(1..5) change colour
  static constexpr int kBarStep = 150;     // twips per tick
  static constexpr float kChance = 0.05f;  // per label and tick

  explicit AlertAnimation(int stripWidthTwips);

  // Colours as red + 256 green + 65536 blue; -1 = the design colour.
  std::array<int32_t, kLabelCount> labelColor{-1, -1, -1, -1, -1};
  std::string number;  // text of lblVok(11)
  int stripWidth;      // twips
  int barA = 0;        // left edge of the bar moving right, twips
  int barB;            // left edge of the bar moving left, twips
  bool questionShown = true;
  int ticks = 0;

  // The number shown when the panel loads.
  void Start(const UniformRandom& random);
  // One timer tick.
  void Tick(const UniformRandom& random);

  static int32_t RandomColour(float r);  // 255 + 16776960 r, rounded
  static std::string NumberText(float r, bool blankBelowTen);
};

// frmVok, "VEXO: [RED  ALERT]". Created by the caller after it has set the
// main status text and disabled the main window; it sounds AlertCue on load
// and CloseCue on closing, re-enables the main window and deletes itself.
class frmVok : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 200;

  // question goes into lblVok(0); mainWindow is re-enabled at the answer.
  frmVok(SoundCues& cues, int alertCode, const QString& question, QWidget* mainWindow = nullptr,
         UniformRandom random = {});
  ~frmVok() override;

  int AlertCode() const { return alertCode_; }
  const AlertAnimation& Animation() const { return anim_; }
  QLabel* Label(int i) const { return labels_.at(static_cast<size_t>(i)); }

  // One tick of the animation, as the timer does it.
  void TickOnce();

  // The usual opening: status text and question of the use, main window
  // disabled, panel shown. Returns the panel (it deletes itself on closing).
  static frmVok* Ask(SoundCues& cues, int alertCode, QWidget* mainWindow, QLabel* statusLabel,
                     UniformRandom random = {});

 signals:
  // Sent after the panel has closed and the main window is enabled again.
  void answered(int alertCode, bool yes);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Answer(bool yes);
  void ShowAnimation();

  SoundCues& cues_;
  int alertCode_;
  QPointer<QWidget> mainWindow_;
  UniformRandom random_;
  AlertAnimation anim_;
  std::array<QLabel*, 13> labels_{};
  QWidget* strip_ = nullptr;  // picVokbar, the top picture with the bars
  QWidget* bars_[2] = {nullptr, nullptr};
  QPushButton* cancel_ = nullptr;
  QPushButton* engage_ = nullptr;
  QTimer* timer_ = nullptr;
  bool answeredOnce_ = false;
};

}  // namespace vexo
