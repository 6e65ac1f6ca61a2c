// SPDX-License-Identifier: MIT
// The main window's controls: the command column and the screen area, laid
// out from their tables in twips.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <type_traits>
#include <vector>

#include "platform/fonts.h"
#include "ui/main/command_buttons.h"
#include "ui/main/coord_entry.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_look.h"
#include "ui/main/main_window.h"
#include "ui/widgets/window_support.h"

namespace vexo {
namespace {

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

}  // namespace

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
    auto* line =
        new LineControl(box, QString("linVlstyle_%1").arg(i), ToQColor(kAreaFore), 1, kStyles[i]);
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
  BuildFrame();
  BuildUsageBox();
  BuildStatusRow();
  BuildStrips();
  BuildDrawingArea();
  BuildSideLabels();
  BuildSelectors();
  ScrollLabelColours();
  picVhlpquit_->raise();
  picVangle_->raise();
  lblVzoom_->raise();
}

std::function<void(QKeyEvent*)> frmVexo::KeyForwarder() {
  return [this](QKeyEvent* e) {
    commands_.KeyCommand(VirtualKey(e->key()), ShiftMask(e->modifiers()));
  };
}

void frmVexo::BuildFrame() {
  // Decorative frame, behind everything else of the screen area.
  using K = ShapeControl::Kind;
  struct Piece {
    K kind;
    QColor fill;
    int l, t, w, h;
  };
  const Piece pieces[10] = {
      {K::Rounded, kOrange, 0, 1500, 420, 230},       // 0 top-left block
      {K::Rect, kLilac, 0, 1770, 420, 140},           // 1 beside the strips
      {K::Rect, kOrange, 0, 1755, 6320, 15},          // 2 line under the status row
      {K::Rounded, kLilac, 600, 1500, 300, 200},      // 3 left of the status label
      {K::Rounded, kBlueGrey, 2370, 1500, 700, 200},  // 4 right of the status label
      {K::Rect, kOrange, 0, 1380, 6320, 60},          // 5 bar under the usage box
      {K::Rounded, kRust, 4500, 1605, 860, 150},      // 6 before the side selectors
      {K::Rect, kBlueGrey, 0, 2150, 420, 300},        // 7 above the object labels
      {K::Rect, kOrange, 430, 0, 15, 6675},           // 8 the left rule
      {K::Rect, kSandy, 0, 3400, 420, 200},           // 9 below the indicators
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
}

void frmVexo::BuildUsageBox() {
  const auto forward = KeyForwarder();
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
}

void frmVexo::BuildStatusRow() {
  using K = ShapeControl::Kind;
  const auto forward = KeyForwarder();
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
}

void frmVexo::BuildStrips() {
  using K = ShapeControl::Kind;
  // Strips: markers (0, 1) and ticks (2, 3).
  for (int i = 0; i < 2; ++i) {
    auto* strip = new QWidget(picVscreen_);
    strip->setObjectName(QString("picVexoScale_%1").arg(i));
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, QColor(24, 24, 40));
    strip->setPalette(p);
    picVexoScale_[static_cast<size_t>(i)] = strip;
    auto* marker =
        new ShapeControl(strip, QString("shpVscale_%1").arg(i), K::Rect, kOrange, QColor());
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
}

void frmVexo::BuildDrawingArea() {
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
  connect(picVexo_, &SurfaceView::mouseUp, this,
          [this](int b, int s, float x, float y) { commands_.Gestures().AreaMouseUp(b, s, x, y); });
  connect(picVexo_, &SurfaceView::doubleClicked, this,
          [this] { commands_.Gestures().AreaDoubleClick(); });
  connect(picVexo_, &SurfaceView::keyDown, this,
          [this](int key, int shift) { commands_.KeyCommand(key, shift); });
  connect(picVexo_, &SurfaceView::textTyped, this, &frmVexo::OpenCoordEntry);
  coordEntry_ = new CoordEntry(
      picVexo_, [this](const QString& text, bool last) { CoordEntered(text, last); });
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
}

void frmVexo::BuildSideLabels() {
  // Object labels.
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel("A000", picVscreen_);
    l->setObjectName(QString("lblVobj_%1").arg(i));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(
        "color: white; background-color: #0000ff; font-family: 'Arial';"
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
    l->setStyleSheet("color: #000000; background: #99ccff; font-family: 'Arial'; font-size: 10px;");
    l->hide();
    lblVsnap_[static_cast<size_t>(i)] = l;
  }
}

void frmVexo::BuildSelectors() {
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
    auto* l =
        new ClickLabel(picVscreen_, QString("lblVdeck_%1").arg(i), QString("DECK%1").arg(i + 1));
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

}  // namespace vexo
