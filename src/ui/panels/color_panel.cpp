// SPDX-License-Identifier: MIT
#include "ui/panels/color_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "platform/image_surface.h"
#include "sound/sound.h"
#include "settings/settings.h"

namespace vexo {
namespace {

constexpr int kPanelWidth = 5700;  // twips
constexpr int kPanelHeight = 3300;
constexpr int kEdge = 65;
constexpr int kEnergize = 3;
constexpr int kShipName = 5;

QRect Twips(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

}  // namespace

ColourSample::ColourSample(QWidget* parent) : QWidget(parent) {
  setObjectName("picVcolor");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourSample::SetColours(Rgb back, Rgb fore, Rgb lines) {
  back_ = back;
  fore_ = fore;
  lines_ = lines;
  update();
}

void ColourSample::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double w = width(), h = height();
  p.fillRect(rect(), ToQColor(back_));
  // linVcol(2), (12), (22): three lines of the grid pen.
  p.setPen(QPen(ToQColor(lines_), 1));
  for (int i = 1; i <= 3; ++i) {
    const int y = static_cast<int>(h * i / 4);
    p.drawLine(0, y, width(), y);
  }
  // shpVcolor(0..9): a small ship of outlines in the drawing colour.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ToQColor(fore_), 1.5));
  p.setBrush(Qt::NoBrush);
  const QPointF c(w * 0.5, h * 0.42);
  p.drawEllipse(c, w * 0.26, h * 0.08);                                        // 0 saucer
  p.drawEllipse(c, w * 0.1, h * 0.03);                                         // 1 bridge
  p.drawRect(QRectF(c.x() - w * 0.04, c.y() + h * 0.06, w * 0.08, h * 0.12));  // 2 neck
  p.drawEllipse(QPointF(c.x(), c.y() + h * 0.24), w * 0.14, h * 0.06);         // 3 hull
  for (int side : {-1, 1}) {
    const double x = c.x() + side * w * 0.22;
    p.drawLine(QPointF(c.x() + side * w * 0.08, c.y() + h * 0.24),
               QPointF(x, c.y() + h * 0.12));  // 4, 5 pylons
    p.drawRoundedRect(QRectF(x - w * 0.16, c.y() + h * 0.06, w * 0.32, h * 0.06), 3,
                      3);  // 6, 7 nacelles
  }
  p.drawEllipse(QPointF(c.x(), c.y() + h * 0.24), w * 0.03, h * 0.02);             // 8 dish
  p.drawLine(QPointF(c.x(), c.y() - h * 0.08), QPointF(c.x(), c.y() - h * 0.14));  // 9 mast
  // shpVcolor(10): the marker.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(ToQColor(fore_));
  p.drawRect(QRectF(marker_, QSizeF(kMarkerSize, kMarkerSize)));
}

frmVcolor* frmVcolor::Current() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* panel = qobject_cast<frmVcolor*>(w)) {
      // One that is closing and waits for its deletion does not count.
      if (panel->isVisible()) return panel;
    }
  }
  return nullptr;
}

frmVcolor::frmVcolor(Settings& settings, SoundCues& cues, ColourTarget& target,
                     BusyDelayFn busyDelay, UniformRandom random)
    : QWidget(nullptr, Qt::Window),
      settings_(settings),
      cues_(cues),
      target_(target),
      busyDelay_(std::move(busyDelay)) {
  setObjectName("frmVcolor");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Color Setting Panel");
  setFixedSize(TwipsToPixels(kPanelWidth), TwipsToPixels(kPanelHeight));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(36, 36, 52));
  setPalette(pal);

  sample_ = new ColourSample(this);
  sample_->setGeometry(Twips(120, 120, 2400, 2400));
  sample_->setMouseTracking(true);
  sample_->installEventFilter(this);

  const auto label = [this](int i, const char* text, QRect at, const char* style) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QString("lblVcolor_%1").arg(i));
    l->setGeometry(at);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QString::fromUtf8(style));
    lblVcolor_[static_cast<size_t>(i)] = l;
  };
  const char* head = "color: black; background-color: rgb(153,153,255); font: bold 7pt 'Arial';";
  const char* small = "color: rgb(255,204,153); font: bold 7pt 'Arial';";
  label(0, "BACKGROUND", Twips(2700, 120, 1260, 210), head);
  label(1, "OBJECTS", Twips(4080, 120, 1260, 210), head);
  label(kShipName, "SHIP'S  NAME", Twips(120, 2580, 2400, 270),
        "color: rgb(255,153,0); background-color: black; font: bold 8pt 'Courier New';");

  // The bars: background 0..2 on the left, drawing colour 3..5 on the right.
  for (int i = 0; i < 6; ++i) {
    const int left = 2760 + (i / 3) * 1380 + (i % 3) * 420;
    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(QString("vsbVcolor_%1").arg(i));
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(16);
    bar->setGeometry(Twips(left, 390, 270, 1650));
    bar->installEventFilter(this);
    connect(bar, &QScrollBar::valueChanged, this, [this, i](int v) {
      if (showingBars_) return;
      bars_.position[static_cast<size_t>(i)] = v;
      BarMoved(i);
    });
    vsbVcolor_[static_cast<size_t>(i)] = bar;
    auto* value = new QLabel("255", this);
    value->setObjectName(QString("lblVcset_%1").arg(i));
    value->setGeometry(Twips(left - 75, 2070, 420, 210));
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet("color: rgb(255,204,153); font: 7pt 'Arial';");
    lblVcset_[static_cast<size_t>(i)] = value;
  }
  // The component names under the background's bars stand for both groups.
  label(4, "R", Twips(2760, 2280, 270, 210), "color: rgb(255,96,96); font: bold 7pt 'Arial';");
  label(6, "G", Twips(3180, 2280, 270, 210), "color: rgb(96,255,96); font: bold 7pt 'Arial';");
  label(7, "B", Twips(3600, 2280, 270, 210), "color: rgb(128,160,255); font: bold 7pt 'Arial';");
  label(2, "COLOR", Twips(4080, 2280, 600, 210), small);
  label(9, "SET", Twips(4740, 2280, 600, 210), small);
  label(8, "000-255", Twips(4080, 2520, 1260, 210), small);
  label(kEnergize, "ENERGIZE", Twips(2700, 2820, 2640, 330),
        "QLabel { color: black; background-color: rgb(255,153,0); font: bold 9pt 'Arial'; }"
        "QLabel[framed=\"true\"] { border: 2px solid white; }");
  lblVcolor_[kEnergize]->setMouseTracking(true);
  lblVcolor_[kEnergize]->installEventFilter(this);
  setMouseTracking(true);

  // On load: the lower right corner of the screen, the bars from the colours
  // the drawing area shows now.
  move(TwipsToPixels(ScreenWidthTwips(this) - kPanelWidth - kEdge),
       TwipsToPixels(ScreenHeightTwips(this) - kPanelHeight - 8 * kEdge));
  bars_ = ColourBars::Showing(target_.AreaBackColor(), target_.AreaForeColor());
  showingBars_ = true;
  for (int i = 0; i < 6; ++i)
    vsbVcolor_[static_cast<size_t>(i)]->setValue(bars_.position[static_cast<size_t>(i)]);
  showingBars_ = false;
  for (int i = 0; i < 6; ++i) BarMoved(i);

  ship_ = std::make_unique<ShipAnimation>(sample_->width(), sample_->height(),
                                          ColourSample::kMarkerSize,
                                          random ? std::move(random) : ClockSeededRandom());
  sample_->SetMarker(QPointF(ship_->X(), ship_->Y()));
  timer_ = new QTimer(this);
  timer_->setObjectName("tmrVcolor");
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &frmVcolor::TickOnce);
  timer_->start();
}

frmVcolor::~frmVcolor() = default;

void frmVcolor::SetBar(int i, int position) {
  vsbVcolor_.at(static_cast<size_t>(i))->setValue(position);
}

void frmVcolor::BarMoved(int i) {
  lblVcset_.at(static_cast<size_t>(i))->setText(QString::number(bars_.Component(i)));
  ShowSample();
}

void frmVcolor::ShowSample() {
  const Rgb back = bars_.Back();
  const Rgb fore = bars_.Fore();
  sample_->SetColours(back, fore, GridPenFor(back, fore));
}

void frmVcolor::Energize() {
  const Rgb pen = vexo::Energize(bars_, settings_, target_);
  sample_->SetColours(sample_->Back(), sample_->Fore(), pen);
}

void frmVcolor::TickOnce() {
  if (ship_->Tick()) {
    Pause(busyDelay_, kPausesBeforePath);
    lblVcolor_[kShipName]->setText(
        QString::fromUtf8(ship_->Name().data(), static_cast<int>(ship_->Name().size())));
  }
  sample_->SetMarker(QPointF(ship_->X(), ship_->Y()));
}

bool frmVcolor::EnergizeFramed() const {
  return lblVcolor_[kEnergize]->property("framed").toBool();
}

void frmVcolor::SetEnergizeFrame(bool on) {
  QLabel* l = lblVcolor_[kEnergize];
  if (l->property("framed").toBool() == on) return;
  l->setProperty("framed", on);
  l->style()->unpolish(l);
  l->style()->polish(l);
}

bool frmVcolor::eventFilter(QObject* watched, QEvent* event) {
  QLabel* energize = lblVcolor_[kEnergize];
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
      SetEnergizeFrame(watched == energize);
      // Taken here, so it does not travel on to the panel and switch the frame off.
      if (watched == energize) return true;
      break;
    case QEvent::Leave:
      if (watched == energize) SetEnergizeFrame(false);
      break;
    case QEvent::MouseButtonPress:
      if (watched == energize && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Energize();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void frmVcolor::mouseMoveEvent(QMouseEvent* event) {
  SetEnergizeFrame(false);
  QWidget::mouseMoveEvent(event);
}

void frmVcolor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmVcolor::closeEvent(QCloseEvent* event) {
  timer_->stop();
  cues_.CloseCue();
  event->accept();
}

}  // namespace vexo
