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
#include "ui/main/main_look.h"
#include "ui/main/usage_text.h"
#include "ui/widgets/window_support.h"

namespace vexo {
namespace {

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
  // Whoever made the panels deletes them now.
  if (openers_.windowGoing) openers_.windowGoing();
  // Taken down without the unload path and without a crash: what this run
  // wrote is not a drawing to offer at the next start.
  if (!Unloaded()) commands_.Recovery().RemoveOwn();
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
  if (openers_.startEnd) openers_.startEnd(StartEndStep::ShowOpening);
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
  if (openers_.startEnd) openers_.startEnd(StartEndStep::AnimateOpening);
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
  if (openers_.startEnd) openers_.startEnd(StartEndStep::CloseOpening);
}

void frmVexo::ApplyColours() {
  const Settings& s = program_.settings;
  Surface& area = picVexo_->Surface();
  if (s.ColorGiven) {
    if (s.MainBackColor >= 0) area.SetBackColor(s.MainBackColor);
    if (s.MainForeColor >= 0) area.SetForeColor(s.MainForeColor);
  }
  SetSampleBack(area.BackColor());
  SetSampleFore(area.ForeColor());
  commands_.Gestures().HideSnapMark();
  RedrawAll(program_.store, program_.settings, area, state_.grid);
  AreaChanged();
}

void frmVexo::SetSampleBack(Rgb back) {
  for (QWidget* box :
       {picVlwidth_, picVlstyle_[0], picVlstyle_[1], picVlstyle_[2], picVlstyle_[3]}) {
    QPalette p = box->palette();
    p.setColor(QPalette::Window, ToQColor(back));
    box->setPalette(p);
  }
}

void frmVexo::SetSampleFore(Rgb fore) {
  linVlwidth_->SetColor(ToQColor(fore));
  for (LineControl* l : linVlstyle_) l->SetColor(ToQColor(fore));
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
  if (openers_.startEnd) {
    openers_.startEnd(StartEndStep::RunClosing);
  } else {
    hide();
  }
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
