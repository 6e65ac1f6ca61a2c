// SPDX-License-Identifier: MIT
#include "ui/panels/alert_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include "interaction/recovery.h"
#include "sound/sound.h"

namespace vexo {
namespace {

constexpr AlertUse kUses[] = {
    {kAlertClear, "All CLEAR?", "Clear All Memory?"},
    {kAlertMemoryFull, "Memory Full!", "Memory Full!"},
    {kAlertExit, "DISCARD DATA?", "Self-Destruction?"},
    {kAlertRecover, "RECOVER DATA?", "Recover Unsaved Drawing?"},
};

// Panel geometry in twips.
constexpr int kPanelWidth = 5400;
constexpr int kPanelHeight = 3360;
constexpr int kStripHeight = 360;
constexpr int kBarWidth = 120;

QColor FromVbColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }


QRect Twips(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

QPixmap AlertPicture(int size) {
  QPixmap pix(size, size);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tri;
  tri.moveTo(size / 2.0, 2);
  tri.lineTo(size - 2, size - 3);
  tri.lineTo(2, size - 3);
  tri.closeSubpath();
  p.setPen(QPen(QColor(255, 40, 0), 3));
  p.setBrush(QColor(255, 210, 0));
  p.drawPath(tri);
  QFont font("Arial");
  font.setBold(true);
  font.setPixelSize(size * 3 / 5);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, size * 0.18, size, size * 0.8), Qt::AlignCenter, "!");
  return pix;
}

// A question longer than its line is narrowed rather than losing its first
// and last letters at the edges.
void FitQuestion(QLabel* label) {
  label->ensurePolished();
  const QFont font = label->font();
  label->setStyleSheet("color: rgb(255,40,40);");
  label->setFont(
      NarrowedToFit(font, label->text(), label->contentsRect().width(), QFont::UltraCondensed));
}

}  // namespace

const AlertUse* FindAlertUse(int alertCode) {
  for (const AlertUse& use : kUses) {
    if (use.code == alertCode) return &use;
  }
  return nullptr;
}

const char* AlertAnswerStatus(int alertCode, bool yes) {
  if (alertCode == kAlertClear) return yes ? "All Cleared!" : "Data Secured!";
  if (alertCode == kAlertExit && !yes) return "Mission Continues";
  return nullptr;
}

AlertAnimation::AlertAnimation(int stripWidthTwips)
    : stripWidth(stripWidthTwips), barB(stripWidthTwips - kBarWidth) {}

int32_t AlertAnimation::RandomColour(float r) {
  return static_cast<int32_t>(std::nearbyint(255.0 + 16776960.0 * static_cast<double>(r)));
}

std::string AlertAnimation::NumberText(float r, bool blankBelowTen) {
  const int n = static_cast<int>(std::floor(999.0f * r));
  if (blankBelowTen && n < 10) return std::string();
  return std::to_string(n);
}

void AlertAnimation::Start(const UniformRandom& random) { number = NumberText(random(), false); }

void AlertAnimation::Tick(const UniformRandom& random) {
  ++ticks;
  for (int32_t& colour : labelColor) {
    if (random() < kChance) colour = RandomColour(random());
  }
  if (random() < kChance) number = NumberText(random(), true);
  // The bars run towards each other and start again from their edge once
  // they are past the middle.
  const int middle = stripWidth / 2;
  barA += kBarStep;
  if (barA > middle) barA = 0;
  barB -= kBarStep;
  if (barB + kBarWidth < middle) barB = stripWidth - kBarWidth;
  // The question is dark one tick in four.
  questionShown = (ticks % 4) != 3;
}

frmVok::frmVok(SoundCues& cues, int alertCode, const QString& question, QWidget* mainWindow,
               UniformRandom random)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cues_(cues),
      alertCode_(alertCode),
      mainWindow_(mainWindow),
      random_(random ? std::move(random) : ClockSeededRandom()),
      anim_(kPanelWidth) {
  setObjectName("frmVok");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("VEXO: [RED  ALERT]");
  setFixedSize(TwipsToPixels(kPanelWidth), TwipsToPixels(kPanelHeight));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(24, 0, 0));
  pal.setColor(QPalette::WindowText, QColor(255, 200, 160));
  setPalette(pal);

  strip_ = new QWidget(this);
  strip_->setObjectName("picVokbar");
  strip_->setGeometry(Twips(0, 0, kPanelWidth, kStripHeight));
  strip_->setAutoFillBackground(true);
  strip_->setStyleSheet("background-color: black;");
  for (int i = 0; i < 2; ++i) {
    bars_[i] = new QWidget(strip_);
    bars_[i]->setObjectName(QString("shpVokbar_%1").arg(i));
    bars_[i]->setStyleSheet(i == 0 ? "background-color: rgb(255,0,0);"
                                   : "background-color: rgb(255,128,0);");
  }

  auto* alertImage = new QLabel(this);
  alertImage->setObjectName("imgValert");
  alertImage->setGeometry(Twips(180, 540, 900, 900));
  alertImage->setPixmap(AlertPicture(TwipsToPixels(900)));

  auto makeLabel = [this](int i, const char* text, QRect rect, const char* style) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QString("lblVok_%1").arg(i));
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QString::fromUtf8(style));
    labels_[static_cast<size_t>(i)] = l;
  };
  makeLabel(12, "EMERGENCY   STATUS  REPORT", Twips(1260, 480, 3960, 300),
            "color: rgb(255,128,0); font: bold 9pt 'Arial';");
  makeLabel(0, "Warning", Twips(1260, 840, 3960, 540),
            "color: rgb(255,40,40); font: bold 16pt 'Arial';");
  labels_[0]->setText(question);
  FitQuestion(labels_[0]);

  // Two rows of status words; the upper five change colour.
  // clang-format off
  static const char* const kWords[10] = {"STATUS", "DAMAGE", " ZAG",  "ARC", " NODE",
                                         "SECURE  DATA", "ABANDON", "DATA", "CUT ", "ZIG"};
  // clang-format on
  const int cellWidth = 960;
  for (int k = 0; k < 10; ++k) {
    const int row = k / 5;
    const int col = k % 5;
    makeLabel(
        k + 1, kWords[k], Twips(180 + col * (cellWidth + 42), 1620 + row * 330, cellWidth, 270),
        row == 0 ? "color: white; background-color: rgb(0,96,255); font: bold 7pt 'Arial';"
                 : "color: rgb(0,220,255); background-color: rgb(0,0,64); font: 7pt 'Arial';");
  }
  makeLabel(11, "987", Twips(180, 2460, 1320, 660),
            "color: rgb(255,220,0); background-color: black; font: bold 18pt 'Courier New';");

  cancel_ = new QPushButton("&Cancel", this);
  cancel_->setObjectName("cmdVcancel");
  cancel_->setGeometry(Twips(2400, 2640, 1320, 420));
  engage_ = new QPushButton("&Engage", this);
  engage_->setObjectName("cmdVok");
  engage_->setGeometry(Twips(3840, 2640, 1320, 420));
  connect(cancel_, &QPushButton::clicked, this, [this] { Answer(false); });
  connect(engage_, &QPushButton::clicked, this, [this] { Answer(true); });

  CentreOnScreen(this);
  cues_.AlertCue();
  anim_.Start(random_);
  ShowAnimation();

  timer_ = new QTimer(this);
  timer_->setObjectName("tmrVok");
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &frmVok::TickOnce);
  timer_->start();
}

frmVok::~frmVok() = default;

frmVok* frmVok::Ask(SoundCues& cues, int alertCode, QWidget* mainWindow, QLabel* statusLabel,
                    UniformRandom random) {
  const AlertUse* use = FindAlertUse(alertCode);
  const QString question = use != nullptr ? QString::fromUtf8(use->question) : QString();
  if (use != nullptr && statusLabel != nullptr)
    statusLabel->setText(QString::fromUtf8(use->status));
  if (mainWindow != nullptr) mainWindow->setEnabled(false);
  auto* panel = new frmVok(cues, alertCode, question, mainWindow, std::move(random));
  panel->show();
  return panel;
}

void frmVok::TickOnce() {
  anim_.Tick(random_);
  ShowAnimation();
}

void frmVok::ShowAnimation() {
  for (int i = 0; i < AlertAnimation::kLabelCount; ++i) {
    const int32_t c = anim_.labelColor[static_cast<size_t>(i)];
    if (c < 0) continue;
    const QColor colour = FromVbColour(c);
    labels_[static_cast<size_t>(i + 1)]->setStyleSheet(
        QString("color: %1; background-color: %2; font: bold 7pt 'Arial';")
            .arg(InkOn(colour), colour.name()));
  }
  labels_[11]->setText(QString::fromStdString(anim_.number));
  labels_[0]->setVisible(anim_.questionShown);
  const int h = TwipsToPixels(kStripHeight);
  bars_[0]->setGeometry(TwipsToPixels(anim_.barA), 0, TwipsToPixels(kBarWidth), h);
  bars_[1]->setGeometry(TwipsToPixels(anim_.barB), 0, TwipsToPixels(kBarWidth), h);
}

void frmVok::Answer(bool yes) {
  if (answeredOnce_) return;
  answeredOnce_ = true;
  const int code = alertCode_;
  const bool clearing = yes && code == kAlertClear;
  if (clearing) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (mainWindow_) mainWindow_->setEnabled(true);
  close();
  emit answered(code, yes);
  if (clearing) QApplication::restoreOverrideCursor();
}

void frmVok::closeEvent(QCloseEvent* event) {
  // Closed without a button (Alt+F4): the same as "&Cancel", so that the
  // main window never stays disabled.
  if (!answeredOnce_) {
    answeredOnce_ = true;
    if (mainWindow_) mainWindow_->setEnabled(true);
    emit answered(alertCode_, false);
  }
  timer_->stop();
  cues_.CloseCue();
  event->accept();
}

void frmVok::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // A thin red frame around the console.
  QPainter p(this);
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace vexo
