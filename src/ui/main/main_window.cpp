// SPDX-License-Identifier: MIT
#include "ui/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/fonts.h"
#include "platform/image_surface.h"
#include "platform/program_start.h"
#include "program/program.h"
#include "render/render.h"
#include "settings/settings.h"
#include "ui/main/command_buttons.h"
#include "ui/main/coord_entry.h"
#include "ui/main/main_controls.h"
#include "ui/main/usage_text.h"
#include "ui/panels/alert_panel.h"
#include "ui/panels/closing_panel.h"
#include "ui/panels/color_panel.h"
#include "ui/panels/io_panel.h"
#include "ui/panels/opening_panel.h"
#include "ui/panels/option_panel.h"
#include "ui/panels/panel_support.h"
#include "ui/panels/version_panel.h"

namespace vexo {
namespace {

const QColor kPanelBack(36, 36, 52);
const QColor kOrange(255, 153, 0);
const QColor kLilac(204, 153, 204);
const QColor kBlueGrey(153, 153, 255);
const QColor kRust(204, 102, 102);
const QColor kSandy(255, 204, 102);
const QColor kSelected(192, 192, 255);
const QColor kUnselected(100, 100, 255);  // readable on black, still unlike the selected

constexpr Rgb kAreaBack = RgbOf(0, 192, 192);
constexpr Rgb kAreaFore = RgbOf(0, 0, 0);
constexpr Rgb kRulerBack = RgbOf(200, 200, 208);

// The A4 page in units.
constexpr float kPageUnitsWide = 840;
constexpr float kPageUnitsHigh = 1188;
// One notch of the wheel moves the view by about this many widget pixels.
constexpr double kWheelPixels = 48;

// A text box that hands every key down to the window's key handler first and
// keeps it from travelling on to the parents.
template <typename Box>
class Forwarding : public Box {
 public:
  Forwarding(QWidget* parent, std::function<void(QKeyEvent*)> forward)
      : Box(parent), forward_(std::move(forward)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The angle box's keys edit the box: only the command keys (with Alt)
    // and Esc reach the window, so Delete, Space, the arrows, Ctrl+Z and the
    // clipboard keys do not also act on the rotation or the drawing.
    const bool own = std::is_same_v<Box, QLineEdit> && !(e->modifiers() & Qt::AltModifier) &&
                     e->key() != Qt::Key_Escape;
    if (!own) forward_(e);
    Box::keyPressEvent(e);
    e->accept();
  }

 private:
  std::function<void(QKeyEvent*)> forward_;
};

using ForwardingTextEdit = Forwarding<QPlainTextEdit>;
using ForwardingLineEdit = Forwarding<QLineEdit>;

QFont PixelFont(const char* logical, int pixels, bool bold = false) {
  QString family = FontFamilyFor(logical);
  QFont f(family.isEmpty() ? QString("Sans Serif") : family);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

std::string WithSeparator(std::string dir) {
  if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
  return dir;
}

QString ToDisplay(const std::u16string& text) {
  QString s = QString::fromStdU16String(text);
  s.replace("\r\n", "\n");
  return s;
}

}  // namespace

frmVexo::frmVexo(Program& program, std::string appDir)
    : frmVexo(program, PortablePlaces(WithSeparator(std::move(appDir)))) {}

frmVexo::frmVexo(Program& program, ProgramPlaces places)
    : QWidget(nullptr),
      program_(program),
      places_(std::move(places)),
      cues_(program.settings),
      commands_(program, state_, area_, cues_, *this),
      startExit_(program, state_, area_, cues_, *this, *this, places_.SettingsPath) {
  setObjectName("frmVexo");
  setWindowTitle("Vexo: Main Viewer");
  setAcceptDrops(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kPanelBack);
  setPalette(pal);
  setMouseTracking(true);
  BuildControls();
  program_.store.observer = this;
  commands_.Recovery().SetPath(RecoveryPathFor(startExit_.SettingsPath()));
}

frmVexo::~frmVexo() {
  if (program_.store.observer == this) program_.store.observer = nullptr;
  // These panels are windows of their own that play this window's cues (and
  // the colour panel reaches into its drawing area): they must not outlive it.
  // Deleting one may delete others of the list (a combo box's popup is a
  // top-level widget of its own), so each is held by a guarded pointer.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
  for (const QPointer<QWidget>& w : windows) {
    if (w && (qobject_cast<frmVver*>(w) || qobject_cast<frmVok*>(w) ||
              qobject_cast<frmVoption*>(w) || qobject_cast<frmVcolor*>(w) ||
              qobject_cast<frmVio*>(w))) {
      delete w.data();
    }
  }
  // Taken down without the unload path and without a crash: what this run
  // wrote is not a drawing to offer at the next start.
  if (!Unloaded()) commands_.Recovery().RemoveOwn();
}

// ------------------------------------------------------------------ controls

void frmVexo::BuildControls() {
  BuildCommandColumn();
  BuildScreen();
  ApplySizes();
}

void frmVexo::BuildCommandColumn() {
  picVcmds_ = new MovePanel(this, "picVcmds", kPanelBack);
  PlaceTwips(picVcmds_, 30, 0, 1500, sizes_.cmdsHeight);
  connect(picVcmds_, &MovePanel::mouseMoved, this, &frmVexo::FrameOff);
  picVcmds_->setStyleSheet(
      "QPushButton { font-family: 'Arial'; font-size: 11px; padding: 0px; color: #ffcc99;"
      " background-color: #3c3c64; border: 1px solid #8080b0; border-radius: 3px; }"
      "QPushButton:hover { background-color: #50508a; }"
      "QPushButton:pressed { background-color: #ff9900; color: black; }"
      "QPushButton:disabled { color: #707080; background-color: #2c2c40; }");

  // The buttons, from their table; the window keeps those it enables,
  // disables or watches.
  const std::vector<QPushButton*> buttons = BuildCommandButtons(picVcmds_, commands_);
  const auto button = [&buttons](const QString& name) {
    for (QPushButton* b : buttons) {
      if (b->objectName() == name) return b;
    }
    return static_cast<QPushButton*>(nullptr);
  };
  for (size_t k = 0; k < cmdVdraw_.size(); ++k) {
    cmdVdraw_[k] = button(QString("cmdVdraw_%1").arg(k));
  }
  for (size_t k = 0; k < cmdVedit_.size(); ++k) {
    cmdVedit_[k] = button(QString("cmdVedit_%1").arg(k));
  }
  for (size_t k = 0; k < cmdVhelp_.size(); ++k) {
    cmdVhelp_[k] = button(QString("cmdVhelp_%1").arg(k));
  }
  cmdVpre_ = button("cmdVpre");
  cmdVfileload_ = button("cmdVfileload");
  cmdVfilesave_ = button("cmdVfilesave");
  for (QPushButton* b : cmdVdraw_) {
    b->setMouseTracking(true);
    b->installEventFilter(this);
  }
  for (QPushButton* b : cmdVedit_) {
    b->setMouseTracking(true);
    b->installEventFilter(this);
  }

  // The width and style samples.
  picVlwidth_ = new QWidget(picVcmds_);
  picVlwidth_->setObjectName("picVlwidth");
  picVlwidth_->setAutoFillBackground(true);
  PlaceTwips(picVlwidth_, 600, 2310, 875, 255);
  linVlwidth_ = new LineControl(picVlwidth_, "linVlwidth", ToQColor(kAreaFore), 1);
  linVlwidth_->setGeometry(4, 0, picVlwidth_->width() - 8, picVlwidth_->height());
  static const Qt::PenStyle kStyles[4] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine,
                                          Qt::DashDotLine};
  for (int i = 0; i < 4; ++i) {
    auto* box = new QWidget(picVcmds_);
    box->setObjectName(QString("picVlstyle_%1").arg(i));
    box->setAutoFillBackground(true);
    PlaceTwips(box, 600, 2565, 875, 255);
    auto* line = new LineControl(box, QString("linVlstyle_%1").arg(i), ToQColor(kAreaFore), 1,
                                 kStyles[i]);
    line->setGeometry(4, 0, box->width() - 8, box->height());
    picVlstyle_[static_cast<size_t>(i)] = box;
    linVlstyle_[static_cast<size_t>(i)] = line;
  }

  // The read-out "(x,y)" in millimetres.
  const int locLeft[5] = {0, 670, 1340, 120, 790};
  const int locWidth[5] = {120, 120, 135, 560, 560};
  const char* locText[5] = {"(", ",", ")", "000.00", "000.00"};
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(locText[i], picVcmds_);
    l->setObjectName(QString("lblVexoloc_%1").arg(i));
    PlaceTwips(l, locLeft[i], 2860, locWidth[i], 240);
    l->setAlignment(i >= 3 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
    l->setStyleSheet("color: #99ccff; font-family: 'Arial'; font-size: 11px;");
    lblVexoloc_[static_cast<size_t>(i)] = l;
  }

  // Separators between the groups of buttons.
  auto* junk0 = new LineControl(picVcmds_, "linVjunk_0", kOrange, 2);
  PlaceTwips(junk0, 0, 3400, 1475, 60);
  auto* junk1 = new LineControl(picVcmds_, "linVjunk_1", kOrange, 2);
  PlaceTwips(junk1, 0, 4355, 1475, 60);

  const int junkTop[3] = {6240, 5040, 7440};
  for (int i = 0; i < 3; ++i) {
    auto* pic = new JunkPicture(picVcmds_, QString("imgVjunk_%1").arg(i), i);
    PlaceTwips(pic, 0, junkTop[i], 1500, 1200);
    connect(pic, &JunkPicture::doubleClicked, this, [this] {
      if (openers_.demo) openers_.demo();
    });
  }
}

void frmVexo::BuildScreen() {
  picVscreen_ = new MovePanel(this, "picVscreen", Qt::black);
  connect(picVscreen_, &MovePanel::mouseMoved, this, [this] {
    FrameOff();
    lblVexoloc_[3]->clear();
    lblVexoloc_[4]->clear();
  });

  const auto forward = [this](QKeyEvent* e) {
    commands_.KeyCommand(VirtualKey(e->key()), ShiftMask(e->modifiers()));
  };

  // Decorative frame, behind everything else of the screen area.
  using K = ShapeControl::Kind;
  struct Piece {
    K kind;
    QColor fill;
    int l, t, w, h;
  };
  const Piece pieces[10] = {
      {K::Rounded, kOrange, 0, 1500, 420, 230},     // 0 top-left block
      {K::Rect, kLilac, 0, 1770, 420, 140},          // 1 beside the strips
      {K::Rect, kOrange, 0, 1755, 6320, 15},         // 2 line under the status row
      {K::Rounded, kLilac, 600, 1500, 300, 200},     // 3 left of the status label
      {K::Rounded, kBlueGrey, 2370, 1500, 700, 200},  // 4 right of the status label
      {K::Rect, kOrange, 0, 1380, 6320, 60},         // 5 bar under the usage box
      {K::Rounded, kRust, 4500, 1605, 860, 150},     // 6 before the side selectors
      {K::Rect, kBlueGrey, 0, 2150, 420, 300},       // 7 above the object labels
      {K::Rect, kOrange, 430, 0, 15, 6675},          // 8 the left rule
      {K::Rect, kSandy, 0, 3400, 420, 200},          // 9 below the indicators
  };
  for (int i = 0; i < 10; ++i) {
    const Piece& p = pieces[i];
    auto* s = new ShapeControl(picVscreen_, QString("shpVexo_%1").arg(i), p.kind, p.fill, QColor());
    PlaceTwips(s, p.l, p.t, p.w, p.h);
    shpVexo_[static_cast<size_t>(i)] = s;
  }
  shpVindicator_[0] =
      new ShapeControl(picVscreen_, "shpVindicator_0", K::Rounded, QColor(), kOrange);
  PlaceTwips(shpVindicator_[0], 0, 2480, 425, 880);
  shpVindicator_[1] =
      new ShapeControl(picVscreen_, "shpVindicator_1", K::Oval, kBlueGrey, QColor(20, 20, 20));
  PlaceTwips(shpVindicator_[1], 75, 2760, 270, 150);
  shpVindicator_[2] =
      new ShapeControl(picVscreen_, "shpVindicator_2", K::Oval, kBlueGrey, QColor(20, 20, 20));
  PlaceTwips(shpVindicator_[2], 75, 3160, 270, 150);
  for (int i = 0; i < 13; ++i) {
    const int len = 120 + 45 * ((i * 7) % 6);
    auto* l = new LineControl(picVscreen_, QString("linVindicator_%1").arg(i),
                              i % 4 == 0 ? kOrange : kBlueGrey, 1);
    PlaceTwips(l, 0, 3700 + 195 * i, len, 30);
  }

  // The usage area.
  auto* text = new ForwardingTextEdit(picVscreen_, forward);
  text->setObjectName("txtVexo");
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setStyleSheet("QPlainTextEdit { background-color: rgb(255,224,192); color: black; }");
  text->setFont(PixelFont("Arial", 12));
  text->setPlainText("Help messages");
  // The help is read, not edited; the scroll bar still moves it.
  text->setReadOnly(true);
  text->viewport()->setMouseTracking(true);
  text->viewport()->installEventFilter(this);
  txtVexo_ = text;
  picVhlpquit_ = new CloseButtonPicture(picVscreen_, "picVhlpquit");
  PlaceTwips(picVhlpquit_, 0, 600, 495, 270);
  connect(picVhlpquit_, &CloseButtonPicture::clicked, this, &frmVexo::CloseUsageArea);
  connect(picVhlpquit_, &CloseButtonPicture::mouseMoved, this,
          [this] { picVhlpquit_->SetFramed(true); });

  // Status label and its frame.
  shpVhlp_[0] = new ShapeControl(picVscreen_, "shpVhlp_0", K::Rect, QColor(), kOrange);
  PlaceTwips(shpVhlp_[0], 930, 1485, 1395, 230);
  shpVhlp_[1] = new ShapeControl(picVscreen_, "shpVhlp_1", K::Rect, kOrange, QColor());
  PlaceTwips(shpVhlp_[1], 915, 1545, 30, 110);
  shpVhlp_[2] = new ShapeControl(picVscreen_, "shpVhlp_2", K::Rect, kOrange, QColor());
  PlaceTwips(shpVhlp_[2], 2310, 1545, 30, 110);
  lblVexo_ = new QLabel("CURRENT JOB", picVscreen_);
  lblVexo_->setObjectName("lblVexo");
  lblVexo_->setAlignment(Qt::AlignCenter);
  lblVexo_->setAutoFillBackground(true);
  {
    QPalette p = lblVexo_->palette();
    p.setColor(QPalette::Window, QColor(255, 128, 0));
    p.setColor(QPalette::WindowText, Qt::black);
    lblVexo_->setPalette(p);
    QString family = FontFamilyFor("Arial");
    QFont f(family.isEmpty() ? QString("Sans Serif") : family);
    f.setPointSizeF(8.25);
    lblVexo_->setFont(f);
  }
  PlaceTwips(lblVexo_, 960, 1500, 1335, 200);
  SetStatus("CURRENT JOB");

  // Rotation angle box, hidden except during Rotate.
  picVangle_ = new QWidget(picVscreen_);
  picVangle_->setObjectName("picVangle");
  picVangle_->setAutoFillBackground(true);
  {
    QPalette p = picVangle_->palette();
    p.setColor(QPalette::Window, kBlueGrey);
    picVangle_->setPalette(p);
  }
  PlaceTwips(picVangle_, 3150, 1470, 1340, 280);
  auto* angleLabel = new QLabel("ANGLE=Pi /", picVangle_);
  angleLabel->setObjectName("lblVangle");
  // The whole "Pi /" shows, or a divisor would be read as degrees; the box
  // needs room for a few digits only.
  PlaceTwips(angleLabel, 30, 15, 840, 250);
  angleLabel->setFont(NarrowedToFit(PixelFont("Arial", 10, true), angleLabel->text(),
                                    angleLabel->contentsRect().width(), QFont::Condensed));
  txtVangle_ = new ForwardingLineEdit(picVangle_, forward);
  txtVangle_->setObjectName("txtVangle");
  txtVangle_->setText("-1.234");
  txtVangle_->setFont(PixelFont("Arial", 10));
  PlaceTwips(txtVangle_, 870, 15, 450, 250);

  // Strips: markers (0, 1) and ticks (2, 3).
  for (int i = 0; i < 2; ++i) {
    auto* strip = new QWidget(picVscreen_);
    strip->setObjectName(QString("picVexoScale_%1").arg(i));
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, QColor(24, 24, 40));
    strip->setPalette(p);
    picVexoScale_[static_cast<size_t>(i)] = strip;
    auto* marker = new ShapeControl(strip, QString("shpVscale_%1").arg(i), K::Rect, kOrange,
                                    QColor());
    marker->setGeometry(0, 0, i == 0 ? 7 : 5, i == 0 ? 5 : 7);
    shpVscale_[static_cast<size_t>(i)] = marker;
  }
  rulerH_ = new SurfaceView(picVscreen_, "picVexoScale_2", 373, 5);
  rulerV_ = new SurfaceView(picVscreen_, "picVexoScale_3", 5, 309);
  for (SurfaceView* r : {rulerH_, rulerV_}) {
    r->Surface().SetBackColor(kRulerBack);
    r->Surface().Clear();
  }
  picVexoScale_[2] = rulerH_;
  picVexoScale_[3] = rulerV_;

  // The drawing area.
  picVexo_ = new SurfaceView(picVscreen_, "picVexo", 373, 309);
  picVexo_->Surface().SetBackColor(kAreaBack);
  picVexo_->Surface().SetForeColor(kAreaFore);
  picVexo_->Surface().Clear();
  picVexo_->setFocusPolicy(Qt::StrongFocus);
  picVexo_->setCursor(CrossHairCursor());
  connect(picVexo_, &SurfaceView::mouseDown, this, [this](int b, int s, float x, float y) {
    commands_.Gestures().AreaMouseDown(b, s, x, y);
  });
  connect(picVexo_, &SurfaceView::mouseMove, this, [this](int b, int s, float x, float y) {
    commands_.Gestures().AreaMouseMove(b, s, x, y);
  });
  connect(picVexo_, &SurfaceView::mouseUp, this, [this](int b, int s, float x, float y) {
    commands_.Gestures().AreaMouseUp(b, s, x, y);
  });
  connect(picVexo_, &SurfaceView::doubleClicked, this,
          [this] { commands_.Gestures().AreaDoubleClick(); });
  connect(picVexo_, &SurfaceView::keyDown, this,
          [this](int key, int shift) { commands_.KeyCommand(key, shift); });
  connect(picVexo_, &SurfaceView::textTyped, this, &frmVexo::OpenCoordEntry);
  coordEntry_ = new CoordEntry(picVexo_, [this](const QString& text, bool last) {
    CoordEntered(text, last);
  });
  connect(picVexo_, &SurfaceView::wheelTurned, this, &frmVexo::WheelTurned);

  // The zoom, shown only when the view is not at 100 %.
  lblVzoom_ = new QLabel(picVscreen_);
  lblVzoom_->setObjectName("lblVzoom");
  lblVzoom_->setAlignment(Qt::AlignCenter);
  lblVzoom_->setFont(PixelFont("Arial", 11, true));
  lblVzoom_->setStyleSheet("color: black; background: transparent;");
  PlaceTwips(lblVzoom_, 0, 1500, 420, 230);
  lblVzoom_->hide();
  BuildZoomKeys();

  // Scroll bars, so that every part of the page can be reached by a visible
  // control at any window size; they lie in the window's margins beside and
  // below the area.
  for (int i = 0; i < 2; ++i) {
    auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, this);
    bar->setObjectName(QString("scrVexo_%1").arg(i));
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setStyleSheet(
        "QScrollBar { background: #24243a; border: none; }"
        "QScrollBar::handle { background: #8080b0; border-radius: 3px; min-width: 12px;"
        " min-height: 12px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }");
    connect(bar, &QScrollBar::valueChanged, this, &frmVexo::ScrollBarMoved);
    scrVexo_[i] = bar;
  }

  // Object labels.
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel("A000", picVscreen_);
    l->setObjectName(QString("lblVobj_%1").arg(i));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet("color: white; background-color: #0000ff; font-family: 'Arial';"
                     " font-size: 10px; font-weight: bold;");
    PlaceTwips(l, 0, i == 0 ? 2545 : 2945, 420, 200);
    lblVobj_[static_cast<size_t>(i)] = l;
  }

  // The snap modes that are on, each with its key as tooltip: in the strip
  // beside the read-out, where the command column has no room left.
  const char* snapText[5] = {"N", "C", "O", "X", "A"};
  const char* snapTip[5] = {"F4: snap to nodes", "F5: snap to centres and midpoints",
                            "F6: snap on objects", "F7: snap to intersections",
                            "F8: snap to angles of 15\u00b0"};
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(snapText[i], picVscreen_);
    l->setObjectName(QString("lblVsnap_%1").arg(i));
    PlaceTwips(l, 15, 3630 + 165 * i, 390, 150);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(QString::fromUtf8(snapTip[i]));
    l->setStyleSheet(
        "color: #000000; background: #99ccff; font-family: 'Arial'; font-size: 10px;");
    l->hide();
    lblVsnap_[static_cast<size_t>(i)] = l;
  }

  // Scroll selectors, in a narrow face so that STARBOARD fits its place.
  QFont selectorFont = PixelFont("Arial", 8, true);
  selectorFont.setStretch(66);
  const char* side[2] = {"PORT", "STARBOARD"};
  const int sideLeft[2] = {5420, 5780};
  const int sideWidth[2] = {345, 540};
  for (int i = 0; i < 2; ++i) {
    auto* l = new ClickLabel(picVscreen_, QString("lblVside_%1").arg(i), side[i]);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setFont(selectorFont);
    PlaceTwips(l, sideLeft[i], 1605, sideWidth[i], 150);
    connect(l, &ClickLabel::clicked, this, [this, i] {
      commands_.ScrollSide(i);
      ScrollLabelColours();
    });
    lblVside_[static_cast<size_t>(i)] = l;
  }
  for (int i = 0; i < 4; ++i) {
    auto* l = new ClickLabel(picVscreen_, QString("lblVdeck_%1").arg(i), QString("DECK%1").arg(i + 1));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setFont(selectorFont);
    PlaceTwips(l, 0, 6600 + 150 * i, 420, 150);
    connect(l, &ClickLabel::clicked, this, [this, i] {
      commands_.ScrollDeck(i);
      ScrollLabelColours();
    });
    lblVdeck_[static_cast<size_t>(i)] = l;
  }
  ScrollLabelColours();
  picVhlpquit_->raise();
  picVangle_->raise();
  lblVzoom_->raise();
}

void frmVexo::BuildZoomKeys() {
  const auto key = [this](const QKeySequence& k, auto slot) {
    auto* shortcut = new QShortcut(k, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { ZoomStepByKey(1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { ZoomStepByKey(1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { ZoomStepByKey(-1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
    ZoomTo(100, static_cast<float>(picVexo_->UnitsWide()) / 2,
           static_cast<float>(picVexo_->UnitsHigh()) / 2);
  });
}

// ------------------------------------------------------------------ zoom and scrolling

float frmVexo::MaxScrollX() const {
  return std::max(0.0f, kPageUnitsWide - static_cast<float>(picVexo_->UnitsWide()));
}

float frmVexo::MaxScrollY() const {
  return std::max(0.0f, kPageUnitsHigh - static_cast<float>(picVexo_->UnitsHigh()));
}

void frmVexo::ZoomTo(int percent, float anchorX, float anchorY) {
  if (std::find(kZoomSteps.begin(), kZoomSteps.end(), percent) == kZoomSteps.end()) return;
  Store& store = program_.store;
  const double before = picVexo_->Zoom();
  const double after = percent / 100.0;
  // The page point under the anchor stays there, to the nearest whole unit.
  const double pageX = store.ScrollX + static_cast<double>(anchorX);
  const double pageY = store.ScrollY + static_cast<double>(anchorY);
  const double cursorX = store.ScrollX + static_cast<double>(area_.CursorX);
  const double cursorY = store.ScrollY + static_cast<double>(area_.CursorY);
  zoomPercent_ = percent;
  program_.settings.Zoom = static_cast<int16_t>(percent);
  picVexo_->SetZoom(after);
  const double scrollX = std::nearbyint(pageX - anchorX * before / after);
  const double scrollY = std::nearbyint(pageY - anchorY * before / after);
  store.ScrollX = std::clamp(static_cast<float>(scrollX), 0.0f, MaxScrollX());
  store.ScrollY = std::clamp(static_cast<float>(scrollY), 0.0f, MaxScrollY());
  area_.CursorX = static_cast<float>(cursorX - store.ScrollX);
  area_.CursorY = static_cast<float>(cursorY - store.ScrollY);
  ShowZoom();
  ScrollLabelColours();
  commands_.RedrawWithMarks();
  DrawRulers();
}

void frmVexo::ZoomStep(int dir, float anchorX, float anchorY) {
  const auto at = std::find(kZoomSteps.begin(), kZoomSteps.end(), zoomPercent_);
  const long i = at == kZoomSteps.end() ? 1 : at - kZoomSteps.begin();
  const long next = std::clamp(i + dir, 0L, static_cast<long>(kZoomSteps.size()) - 1);
  if (next != i) ZoomTo(kZoomSteps[static_cast<size_t>(next)], anchorX, anchorY);
}

void frmVexo::ZoomStepByKey(int dir) {
  const float w = static_cast<float>(picVexo_->UnitsWide());
  const float h = static_cast<float>(picVexo_->UnitsHigh());
  const bool cursorInView =
      area_.CursorX > 0 && area_.CursorY > 0 && area_.CursorX < w && area_.CursorY < h;
  if (cursorInView) {
    ZoomStep(dir, area_.CursorX, area_.CursorY);
  } else {
    ZoomStep(dir, w / 2, h / 2);
  }
}

void frmVexo::ScrollBy(float dx, float dy) {
  Store& store = program_.store;
  // A view beyond the usual end (STARBOARD in a wide window) may still move
  // back, never further out.
  const auto moved = [](float scroll, float d, float max) {
    const float to = std::nearbyint(scroll + d);
    if (d > 0) return std::min(to, std::max(scroll, max));
    return std::max(to, std::min(scroll, 0.0f));
  };
  const float x = dx == 0 ? store.ScrollX : moved(store.ScrollX, dx, MaxScrollX());
  const float y = dy == 0 ? store.ScrollY : moved(store.ScrollY, dy, MaxScrollY());
  if (x == store.ScrollX && y == store.ScrollY) return;
  store.ScrollX = x;
  store.ScrollY = y;
  ScrollLabelColours();
  commands_.RedrawWithMarks();
  DrawRulers();
}

void frmVexo::WheelTurned(int across, int down, int shift, float x, float y) {
  if (shift & 2) {
    // Ctrl: a notch (or small turns adding up to one) per zoom step.
    wheelZoom_ += down != 0 ? down : across;
    while (wheelZoom_ >= 120) {
      wheelZoom_ -= 120;
      ZoomStep(1, x, y);
    }
    while (wheelZoom_ <= -120) {
      wheelZoom_ += 120;
      ZoomStep(-1, x, y);
    }
    return;
  }
  // Turned away from the user the wheel shows what lies above (or left).
  const double units = kWheelPixels / picVexo_->Zoom() / 120.0;
  if (shift & 1) {
    ScrollBy(static_cast<float>(-(down != 0 ? down : across) * units), 0);
  } else {
    ScrollBy(static_cast<float>(-across * units), static_cast<float>(-down * units));
  }
}

void frmVexo::ShowZoom() {
  if (zoomPercent_ == 100) {
    lblVzoom_->hide();
    return;
  }
  lblVzoom_->setText(zoomPercent_ == 50 ? QString::fromUtf8("\u00d7\u00bd")
                                        : QString::fromUtf8("\u00d7%1").arg(zoomPercent_ / 100));
  lblVzoom_->show();
  lblVzoom_->raise();
}

void frmVexo::ScrollLabelColours() {
  const auto paint = [](QLabel* l, bool selected) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, selected ? kSelected : kUnselected);
    l->setPalette(p);
  };
  const Store& store = program_.store;
  for (int i = 0; i < 2; ++i) {
    paint(lblVside_[static_cast<size_t>(i)], store.ScrollX == 200.0f * static_cast<float>(i));
  }
  for (int i = 0; i < 4; ++i) {
    paint(lblVdeck_[static_cast<size_t>(i)], store.ScrollY == 200.0f * static_cast<float>(i));
  }
  // Every change of the view passes here.
  SyncScrollBars();
}

void frmVexo::PlaceScrollBars() {
  if (scrVexo_[0] == nullptr) return;
  // In window pixels: picVscreen's place plus the area's place in it.
  const QRect area(picVscreen_->pos() + picVexo_->pos(), picVexo_->size());
  const int thick = Px(150);
  scrVexo_[0]->setGeometry(area.left(), area.bottom() + 1 + Px(15), area.width(), thick);
  scrVexo_[1]->setGeometry(area.right() + 1 + Px(15), area.top(), thick, area.height());
  for (QScrollBar* bar : scrVexo_) bar->raise();
}

void frmVexo::SyncScrollBars() {
  if (scrVexo_[0] == nullptr) return;
  const Store& store = program_.store;
  syncingBars_ = true;
  const float scroll[2] = {store.ScrollX, store.ScrollY};
  const float max[2] = {MaxScrollX(), MaxScrollY()};
  const int shown[2] = {picVexo_->UnitsWide(), picVexo_->UnitsHigh()};
  for (int i = 0; i < 2; ++i) {
    QScrollBar* bar = scrVexo_[i];
    // A jump beyond the usual end (STARBOARD in a wide window) stays in range.
    bar->setRange(0, static_cast<int>(std::max(max[i], scroll[i])));
    bar->setPageStep(std::max(1, shown[i]));
    bar->setSingleStep(std::max(1, static_cast<int>(kWheelPixels / picVexo_->Zoom())));
    bar->setValue(static_cast<int>(scroll[i]));
  }
  syncingBars_ = false;
}

void frmVexo::ScrollBarMoved() {
  if (syncingBars_) return;
  Store& store = program_.store;
  ScrollBy(static_cast<float>(scrVexo_[0]->value()) - store.ScrollX,
           static_cast<float>(scrVexo_[1]->value()) - store.ScrollY);
  FocusArea();
}

// ------------------------------------------------------------------ layout

void frmVexo::ApplySizes() {
  const LayoutSizes& s = sizes_;
  PlaceTwips(picVscreen_, 1560, s.screenTop, s.screenWidth, s.screenHeight);
  PlaceTwips(picVcmds_, 30, 0, 1500, s.cmdsHeight);
  PlaceTwips(txtVexo_, 600, 0, s.textWidth, 1350);
  const int areaW = Px(s.areaWidth);
  const int areaH = Px(s.areaHeight);
  picVexo_->setGeometry(Px(600), Px(1920), std::max(0, areaW), std::max(0, areaH));
  picVexoScale_[0]->setGeometry(Px(600), Px(1845), std::max(0, areaW), Px(75));
  picVexoScale_[2]->setGeometry(Px(600), Px(1770), std::max(0, areaW), Px(75));
  picVexoScale_[1]->setGeometry(Px(525), Px(1920), Px(75), std::max(0, areaH));
  picVexoScale_[3]->setGeometry(Px(450), Px(1920), Px(75), std::max(0, areaH));
  for (int i : {2, 5}) {
    ShapeControl* shp = shpVexo_[static_cast<size_t>(i)];
    shp->setGeometry(shp->x(), shp->y(), Px(s.screenWidth), shp->height());
  }
  shpVexo_[8]->setGeometry(shpVexo_[8]->x(), shpVexo_[8]->y(), shpVexo_[8]->width(),
                           Px(s.screenHeight));
  // The deck selectors end with the area when it ends above their own place,
  // so that all four stay in view in a window of the default size.
  const int deckTop = std::min(6600, 1920 + s.areaHeight - 600);
  for (int i = 0; i < 4; ++i) {
    PlaceTwips(lblVdeck_[static_cast<size_t>(i)], 0, std::max(1920, deckTop) + 150 * i, 420, 150);
  }
  PlaceScrollBars();
}

void frmVexo::LayoutWindow() {
  const Twips t = GeometryTwips();
  LayoutWindowSizes(sizes_, static_cast<int>(t.width), static_cast<int>(t.height),
                    state_.UsageMode);
  ApplySizes();
  picVexo_->FitSurface();
  rulerH_->FitSurface();
  rulerV_->FitSurface();
  commands_.RedrawWithMarks();
  DrawRulers();
  SyncScrollBars();
}

void frmVexo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (started_ && !sliding_) LayoutWindow();
}

frmVexo::Twips frmVexo::GeometryTwips() const {
  const WindowPixels now = Pixels();
  if (placedFrame_.isNull()) {
    return OuterTwips({}, {-1, -1, -1, -1, -1, -1}, now);
  }
  return OuterTwips(placedTwips_, placedPixels_, now);
}

WindowPixels frmVexo::Pixels() const {
  const QRect f = frameGeometry();
  return {f.left(), f.top(), f.width(), f.height(), width(), height()};
}

int frmVexo::OuterWidthTwips() const { return static_cast<int>(GeometryTwips().width); }
int frmVexo::OuterHeightTwips() const { return static_cast<int>(GeometryTwips().height); }

void frmVexo::PlaceWindow() {
  Settings& s = program_.settings;
  // A place kept from a screen that is gone (a second monitor, a larger
  // desktop) would hide the window wholly: it goes back to the default place.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect wanted(Px(s.MainLeft), Px(s.MainTop), Px(s.MainWidth), Px(s.MainHeight));
    if (!wanted.intersects(screen->virtualGeometry())) {
      const Settings defaults;
      s.MainLeft = defaults.MainLeft;
      s.MainTop = defaults.MainTop;
    }
  }
  placedTwips_ = {s.MainTop, s.MainLeft, s.MainHeight, s.MainWidth};
  // Outer geometry: the frame the window manager adds comes off the client size.
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const int extraW = frame.width() - client.width();
  const int extraH = frame.height() - client.height();
  const int w = std::max(1, Px(s.MainWidth) - extraW);
  const int h = std::max(1, Px(s.MainHeight) - extraH);
  sliding_ = true;  // one layout after placing, not one per call
  move(Px(s.MainLeft), Px(s.MainTop));
  resize(w, h);
  sliding_ = false;
  placedFrame_ = frameGeometry();
  placedPixels_ = Pixels();
}

// ------------------------------------------------------------------ start-up

float frmVexo::Random() {
  std::uniform_real_distribution<float> dist(0.0f, 1.0f);
  const float r = dist(random_);
  return r < 1.0f ? r : 0.0f;
}

void frmVexo::Start() {
  startExit_.Start();
  if (!Unloaded()) StartRecovery();
}

void frmVexo::ShowOpeningPanel() {
  opening_ = new frmVopen([this] { program_.BusyDelay(); });
  opening_->show();
  LetEventsRun();
}

void frmVexo::StartProgram() {
  vexo::StartProgram(program_, places_);
  ShowSnapModes();
}

void frmVexo::SeedRandom(unsigned seed) { random_.seed(seed); }

void frmVexo::PlaceAndLayOut() {
  PlaceWindow();
  started_ = true;
  zoomPercent_ = program_.settings.Zoom;
  picVexo_->SetZoom(zoomPercent_ / 100.0);
  ShowZoom();
  LayoutWindow();
}

void frmVexo::RunOpeningAnimation() {
  if (opening_) opening_->RunAnimation();
}

void frmVexo::ShowWindow() {
  const Settings& s = program_.settings;
  picVangle_->hide();
  show();
  LetEventsRun();
  // A window manager frames the window before it maps it; give it a moment,
  // so the frame it adds can come off the client size below.
  for (int waited = 0; waited < 500 && windowHandle() != nullptr && !windowHandle()->isExposed();
       waited += 10) {
    QThread::msleep(10);
    LetEventsRun();
  }
  // Now that the window manager has framed the window, make the outer size
  // the one asked for.
  if (frameGeometry().size() != QSize(Px(s.MainWidth), Px(s.MainHeight)) ||
      frameGeometry().topLeft() != QPoint(Px(s.MainLeft), Px(s.MainTop))) {
    PlaceWindow();
    LayoutWindow();
  }
  picVexo_->setFocus();
  if (opening_) opening_->close();
}

void frmVexo::ApplyColours() {
  const Settings& s = program_.settings;
  Surface& area = picVexo_->Surface();
  if (s.ColorGiven) {
    if (s.MainBackColor >= 0) area.SetBackColor(s.MainBackColor);
    if (s.MainForeColor >= 0) area.SetForeColor(s.MainForeColor);
  }
  const QColor back = ToQColor(area.BackColor());
  const QColor fore = ToQColor(area.ForeColor());
  for (QWidget* box : {picVlwidth_, picVlstyle_[0], picVlstyle_[1], picVlstyle_[2],
                       picVlstyle_[3]}) {
    QPalette p = box->palette();
    p.setColor(QPalette::Window, back);
    box->setPalette(p);
  }
  linVlwidth_->SetColor(fore);
  for (LineControl* l : linVlstyle_) l->SetColor(fore);
  commands_.Gestures().HideSnapMark();
  RedrawAll(program_.store, program_.settings, area, state_.grid);
  AreaChanged();
}

// ------------------------------------------------------------------ exit

void frmVexo::Unload() {
  // The closing lets events run: no autosave may bring the drawing back now.
  if (recoveryTimer_ != nullptr) recoveryTimer_->stop();
  commands_.Recovery().Stop();
  if (!keepRecovery_ && !Unloaded()) commands_.Recovery().Remove();
  startExit_.Unload();
}

StartExitHost::Geometry frmVexo::OuterGeometry() const {
  const Twips t = GeometryTwips();
  return {t.top, t.left, t.height, t.width};
}

void frmVexo::RunClosingPanel() {
  // The version panel leaves before the closing panel appears.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "frmVver" && w->isVisible()) w->close();
  }
  QPointer<frmVclosing> closing = new frmVclosing([this] { program_.BusyDelay(); });
  closing->show();
  LetEventsRun();
  hide();
  if (closing) closing->RunAnimation();
  if (closing) closing->close();
}

void frmVexo::ShowFirstRunOptions() {
  if (openers_.optionPanel) openers_.optionPanel();
}

void frmVexo::Ended() { emit ended(); }

void frmVexo::closeEvent(QCloseEvent* e) {
  // The close box ends the program without asking, so an unsaved drawing
  // stays in the recovery file for the next start.
  if (!Unloaded()) keepRecovery_ = commands_.Recovery().WriteNow(std::chrono::steady_clock::now());
  Unload();
  e->accept();
}

// ------------------------------------------------------------------ events

void frmVexo::keyPressEvent(QKeyEvent* e) {
  commands_.KeyCommand(VirtualKey(e->key()), ShiftMask(e->modifiers()));
  e->accept();
}

void frmVexo::mouseMoveEvent(QMouseEvent* e) {
  FrameOff();
  QWidget::mouseMoveEvent(e);
}

bool frmVexo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched != picVhlpquit_) FrameOff();
  return QWidget::eventFilter(watched, event);
}

void frmVexo::FrameOff() { picVhlpquit_->SetFramed(false); }

// ------------------------------------------------------------------ usage area

// The 30 steps of the usage-area slide, one pause and a look at pending events
// each.
void frmVexo::SlideUsageArea(SlideFrame (*frame)(int H, int k), int H) {
  sliding_ = true;
  for (int k = 1; k <= kSlideSteps; ++k) {
    const SlideFrame f = frame(H, k);
    picVscreen_->move(picVscreen_->x(), Px(f.screenTop));
    picVexo_->resize(picVexo_->width(), std::max(0, Px(f.areaHeight)));
    picVexoScale_[1]->resize(picVexoScale_[1]->width(), picVexo_->height());
    program_.BusyDelay();
    LetEventsRun();
  }
  sliding_ = false;
}

void frmVexo::SetUsageFont(std::u16string_view logicalName) {
  const QString family =
      FontFamilyFor(QString::fromStdU16String(std::u16string(logicalName)).toStdString());
  QFont f = txtVexo_->font();
  f.setFamily(family.isEmpty() ? QString("Sans Serif") : family);
  txtVexo_->setFont(f);
}

void frmVexo::OpenUsageArea() {
  ShowUsage(state_.CurCommand == Command::None ? Command::Query : state_.CurCommand);
  const int H = OuterHeightTwips();
  SlideUsageArea(OpeningSlideFrame, H);
  picVexoScale_[3]->resize(picVexoScale_[3]->width(), picVexoScale_[1]->height());
  sizes_.screenTop = 0;
  sizes_.areaHeight = OpeningSlideFrame(H, kSlideSteps).areaHeight;
  state_.UsageMode = true;
  PlaceScrollBars();
  SyncScrollBars();
  cmdVhelp_[2]->setEnabled(false);
  FocusArea();
}

void frmVexo::CloseUsageArea() {
  const int H = OuterHeightTwips();
  SlideUsageArea(ClosingSlideFrame, H);
  SetUsageFont(kUsageFontEnglish);
  txtVexo_->clear();
  state_.UsageMode = false;
  cmdVhelp_[2]->setEnabled(true);
  sizes_.screenTop = -kUsageAreaHeight;
  LayoutClosedHeights(sizes_, H);
  ApplySizes();
  cues_.CloseCue();
  picVexo_->FitSurface();
  rulerV_->FitSurface();
  commands_.RedrawWithMarks();
  DrawRulers();
  SyncScrollBars();
}

void frmVexo::ShowUsage(Command code) {
  const UsageChoice choice = ChooseUsage(code, program_.settings.Japanese);
  SetUsageFont(choice.font);
  txtVexo_->setPlainText(ToDisplay(choice.text));
  txtVexo_->verticalScrollBar()->setValue(0);
}

}  // namespace vexo
