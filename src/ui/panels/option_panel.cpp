// SPDX-License-Identifier: MIT
#include "ui/panels/option_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "sound/sound.h"
#include "settings/settings.h"
#include "ui/panels/color_panel.h"

namespace vexo {
namespace {

constexpr int kPanelWidth = 6000;  // twips
constexpr int kPanelHeight = 4500;

QRect Twips(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, QRect at) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(name);
  f->setGeometry(at);
  return f;
}

template <typename Box>
Box* Make(QWidget* parent, const QString& name, const char* caption, QRect at) {
  auto* b = new Box(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

// An option pair in its frame: index 0 on when the flag is set, else index 1.
void ShowPair(QRadioButton* const pair[2], bool flag) {
  pair[0]->setChecked(false);
  pair[1]->setChecked(true);
  if (flag) {
    pair[0]->setChecked(true);
    pair[1]->setChecked(false);
  }
}

}  // namespace

frmVoption* frmVoption::Current() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* panel = qobject_cast<frmVoption*>(w)) {
      // One that is closing and waits for its deletion does not count.
      if (panel->isVisible()) return panel;
    }
  }
  return nullptr;
}

frmVoption::frmVoption(Settings& settings, SoundCues& cues, ColourTarget* colours,
                       BusyDelayFn busyDelay, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window),
      settings_(settings),
      cues_(cues),
      colours_(colours),
      busyDelay_(std::move(busyDelay)),
      mainWindow_(mainWindow) {
  setObjectName("frmVoption");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Option Setting Panel");
  setFixedSize(TwipsToPixels(kPanelWidth), TwipsToPixels(kPanelHeight));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(36, 36, 52));
  pal.setColor(QPalette::WindowText, QColor(255, 204, 153));
  setPalette(pal);
  setStyleSheet(
      "QGroupBox { color: rgb(255,153,0); font: bold 8pt 'Arial'; border: 1px solid "
      "rgb(153,153,255);"
      " border-radius: 4px; margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px; }"
      "QGroupBox:disabled { border-color: rgb(80,80,100); }"
      "QCheckBox, QRadioButton { color: rgb(255,204,153); font: 8pt 'Arial'; }"
      "QCheckBox:disabled, QRadioButton:disabled { color: rgb(112,112,128); }"
      "QPushButton { font: 8pt 'Arial'; color: #ffcc99; background-color: #3c3c64;"
      " border: 1px solid #8080b0; border-radius: 3px; }"
      "QPushButton:pressed { background-color: #ff9900; color: black; }");

  // Usage options on the left.
  auto* warning = Frame(this, "fraVopbeep_0", "  Warning  ", Twips(120, 60, 2700, 1020));
  chkVopsound_ = Make<QCheckBox>(warning, "chkVopsound", "Sound", Twips(180, 300, 1000, 300));
  fraVopbeep1_ = Frame(warning, "fraVopbeep_1", "", Twips(1260, 180, 1320, 660));
  chkVopbeep_ = Make<QCheckBox>(fraVopbeep1_, "chkVopbeep", "Voice", Twips(150, 240, 1050, 300));
  auto* lang = Frame(this, "fraVoplang", "  List && Help  ", Twips(120, 1140, 2700, 720));
  chkVoplang_ = Make<QCheckBox>(lang, "chkVoplang", "Japanese", Twips(180, 300, 2300, 300));
  cmdVcolor_ = Make<QPushButton>(this, "cmdVcolor", "&Color", Twips(120, 2000, 2700, 420));

  // Output options on the right.
  auto* pitch = Frame(this, "fraVopchr", "  Character Pitch  ", Twips(3000, 60, 2880, 660));
  optVopchr_[0] = Make<QRadioButton>(pitch, "optVopchr_0", "Ngraph", Twips(180, 280, 1200, 300));
  optVopchr_[1] = Make<QRadioButton>(pitch, "optVopchr_1", "TeX", Twips(1500, 280, 1200, 300));
  auto* fsize = Frame(this, "fraVopfsize", "  Font Size Expression  ", Twips(3000, 780, 2880, 660));
  optVopfsize_[0] =
      Make<QRadioButton>(fsize, "optVopfsize_0", "\\xiipt", Twips(180, 280, 1200, 300));
  optVopfsize_[1] =
      Make<QRadioButton>(fsize, "optVopfsize_1", "\\large", Twips(1500, 280, 1200, 300));
  auto* jtex = Frame(this, "fraVopjtex", "  Type of Japanese TeX  ", Twips(3000, 1500, 2880, 900));
  optVopjtex_[0] = Make<QRadioButton>(jtex, "optVopjtex_0", "NTT JTeX", Twips(180, 260, 2600, 280));
  optVopjtex_[1] =
      Make<QRadioButton>(jtex, "optVopjtex_1", "ASCII Japanese TeX", Twips(180, 560, 2600, 280));
  auto* sty = Frame(this, "fraVopsty_0", "  Style File Usage  ", Twips(3000, 2460, 2880, 1020));
  chkVopeep_ = Make<QCheckBox>(sty, "chkVopeep", "eepicsup.sty", Twips(180, 300, 2500, 300));
  fraVopsty1_ = Frame(sty, "fraVopsty_1", "", Twips(420, 540, 2340, 420));
  chkVopsty_ =
      Make<QCheckBox>(fraVopsty1_, "chkVopsty", "Solid Arrow Head", Twips(120, 110, 2100, 280));

  // Each pair chooses within its own frame.
  for (QRadioButton* const* pair : {optVopchr_, optVopfsize_, optVopjtex_}) {
    auto* group = new QButtonGroup(this);
    group->addButton(pair[0]);
    group->addButton(pair[1]);
  }

  cmdVopdone_ = Make<QPushButton>(this, "cmdVopdone", "&Make it so!", Twips(120, 3600, 1560, 420));
  cmdVopcan_ = Make<QPushButton>(this, "cmdVopcan", "&Disengage", Twips(1800, 3600, 1020, 420));
  lblVopjunk_[1] = Make<QLabel>(this, "lblVopjunk_1", "ESC to CLOSE", Twips(120, 4080, 2700, 300));
  lblVopjunk_[1]->setStyleSheet("color: rgb(153,153,255); font: 7pt 'Arial';");
  lblVopjunk_[2] = Make<QLabel>(this, "lblVopjunk_2", "CAN  BE  CHANGED  AFTERWARDS",
                                Twips(3000, 3600, 2880, 420));
  lblVopjunk_[2]->setAlignment(Qt::AlignCenter);
  lblVopjunk_[2]->setStyleSheet(
      "color: black; background-color: rgb(255,153,0); font: bold 7pt 'Arial';");

  connect(chkVopsound_, &QCheckBox::clicked, this, [this](bool on) {
    OptionBoxes b = Boxes();
    b.SetSound(on);
    ShowBoxes(b);
  });
  connect(chkVopeep_, &QCheckBox::clicked, this, [this](bool on) {
    OptionBoxes b = Boxes();
    b.SetEepicsup(on);
    ShowBoxes(b);
  });
  connect(cmdVopdone_, &QPushButton::clicked, this, &frmVoption::Apply);
  connect(cmdVopcan_, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdVcolor_, &QPushButton::clicked, this, &frmVoption::OpenColourPanel);

  // On load: centred, the first-run note, the boxes from the settings.
  CentreOnScreen(this);
  lblVopjunk_[2]->hide();
  if (settings_.FirstRun) lblVopjunk_[2]->show();
  ShowBoxes(LoadOptionBoxes(settings_));
}

frmVoption::~frmVoption() = default;

void frmVoption::ShowBoxes(const OptionBoxes& b) {
  chkVopsound_->setChecked(b.sound);
  fraVopbeep1_->setEnabled(b.voiceEnabled);
  chkVopbeep_->setEnabled(b.voiceEnabled);
  chkVopbeep_->setChecked(b.voice);
  chkVoplang_->setEnabled(b.languageEnabled);
  chkVoplang_->setChecked(b.japanese);
  ShowPair(optVopchr_, b.ngraphPitch);
  ShowPair(optVopfsize_, b.xpt);
  ShowPair(optVopjtex_, b.nttJTeX);
  chkVopeep_->setChecked(b.eepicsup);
  fraVopsty1_->setEnabled(b.arrowEnabled);
  chkVopsty_->setEnabled(b.arrowEnabled);
  chkVopsty_->setChecked(b.eepicarrow);
}

OptionBoxes frmVoption::Boxes() const {
  OptionBoxes b;
  b.sound = chkVopsound_->isChecked();
  b.voice = chkVopbeep_->isChecked();
  b.voiceEnabled = chkVopbeep_->isEnabled();
  b.japanese = chkVoplang_->isChecked();
  b.languageEnabled = chkVoplang_->isEnabled();
  b.ngraphPitch = optVopchr_[0]->isChecked();
  b.xpt = optVopfsize_[0]->isChecked();
  b.nttJTeX = optVopjtex_[0]->isChecked();
  b.eepicsup = chkVopeep_->isChecked();
  b.eepicarrow = chkVopsty_->isChecked();
  b.arrowEnabled = chkVopsty_->isEnabled();
  return b;
}

void frmVoption::Apply() {
  ApplyOptionBoxes(Boxes(), settings_);
  cmdVopcan_->setEnabled(false);
  cmdVopcan_->hide();
}

void frmVoption::OpenColourPanel() {
  if (colours_ == nullptr) return;
  if (colourOpener_) {
    colourOpener_();
    return;
  }
  if (frmVcolor* open = frmVcolor::Current()) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* panel = new frmVcolor(settings_, cues_, *colours_, busyDelay_);
  panel->show();
}

void frmVoption::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmVoption::closeEvent(QCloseEvent* event) {
  // The opener gets its Option button back.
  if (closedHook_) closedHook_();
  cues_.CloseCue();
  event->accept();
}

}  // namespace vexo
