// SPDX-License-Identifier: MIT
#include "ui/panels/io_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>
#include <filesystem>
#include <set>

#include "export/write_export.h"
#include "platform/any_export.h"
#include "platform/fonts.h"
#include "sound/sound.h"
#include "ui/widgets/shapes.h"
#include "ui/widgets/text_box.h"

namespace vexo {

namespace {

const QColor kPanelBack(0, 0, 48);
const QColor kOrange(255, 128, 0);
const QColor kFace(24, 32, 88);
const QColor kNormalText(120, 230, 255);  // the message line as designed
const QColor kRed(255, 0, 0);

// Picture buttons: size, and where each sits (pixels).
constexpr int kButtonW = 46;
constexpr int kButtonH = 40;
constexpr int kButtonRowTop = 192;
constexpr QPoint kButtonAt[kIoButtonCount] = {
    {8, kButtonRowTop},   {58, kButtonRowTop},  {8, kButtonRowTop},   {166, 364},
    {206, kButtonRowTop}, {258, kButtonRowTop}, {310, kButtonRowTop},
};
constexpr const char* kCaptions[kIoButtonCount] = {"Load", "Append", "Save", "Export",
                                                   "OK",   "Cancel", "Done"};

// The decoration shapes of OK, Cancel and Done: name suffix and place
// relative to the button.
struct Deco {
  IoButton button;
  const char* name;
  QRect at;
};
const Deco kDeco[] = {
    {IoButton::Ok, "shpViookc", {13, -5, 20, 3}},
    {IoButton::Ok, "shpViookl", {-5, 12, 3, 16}},
    {IoButton::Ok, "shpViookr", {kButtonW + 2, 12, 3, 16}},
    {IoButton::Cancel, "shpViocanc", {13, -5, 20, 3}},
    {IoButton::Cancel, "shpViocanl", {-5, 12, 3, 16}},
    {IoButton::Done, "shpViodonec", {13, -5, 20, 3}},
    {IoButton::Done, "shpViodonel", {-5, 12, 3, 16}},
    {IoButton::Done, "shpViodoner", {kButtonW + 2, 12, 3, 16}},
};

// File systems that hold no user files.
bool PseudoFileSystem(const QStorageInfo& s) {
  static const std::set<QByteArray> pseudo = {
      "proc",    "sysfs",      "devpts",      "cgroup", "cgroup2",  "mqueue",     "debugfs",
      "tracefs", "securityfs", "pstore",      "bpf",    "autofs",   "hugetlbfs",  "configfs",
      "fusectl", "devtmpfs",   "binfmt_misc", "nsfs",   "efivarfs", "rpc_pipefs", "selinuxfs"};
  if (pseudo.count(s.fileSystemType()) != 0) return true;
  const QString root = s.rootPath();
  return root.startsWith("/proc") || root.startsWith("/sys") || root.startsWith("/dev") ||
         root.startsWith("/run");
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

void SetTextQuietly(QLineEdit* box, const std::string& text) {
  const QString t = Q(text);
  if (box->text() == t) return;
  QSignalBlocker block(box);
  box->setText(t);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect at,
                  const QString& style) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(at);
  l->setStyleSheet(style);
  l->setMouseTracking(true);
  return l;
}

}  // namespace

// ------------------------------------------------------------------ drives

std::vector<IoDrive> IoDrives() {
  std::vector<IoDrive> drives;
  std::set<std::string> seen;
  auto add = [&](const std::string& label, const std::string& root) {
    if (root.empty() || !seen.insert(root).second) return;
    drives.push_back({label, root});
  };
  // The tag first: a long path is cut at the box's edge, the tag is not.
  add("[root]  /", "/");
  add("[home]  " + S(QDir::homePath()), S(QDir::homePath()));
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    if (!s.isValid() || PseudoFileSystem(s)) continue;
    const std::string root = S(s.rootPath());
    const std::string name = S(s.displayName());
    add(name == root || name.empty() ? root : "[" + name + "]  " + root, root);
  }
  return drives;
}

// ------------------------------------------------------------------ picture buttons

IoPictureButton::IoPictureButton(QWidget* parent, IoButton role) : QWidget(parent), role_(role) {
  setObjectName(IoButtonName(role));
  setMouseTracking(true);
  setGeometry(QRect(kButtonAt[static_cast<int>(role)], QSize(kButtonW, kButtonH)));
  setCursor(Qt::PointingHandCursor);
}

void IoPictureButton::SetFramed(bool framed) {
  if (framed_ == framed) return;
  framed_ = framed;
  update();
}

void IoPictureButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(e);
}

void IoPictureButton::mouseMoveEvent(QMouseEvent* e) {
  emit hovered(role_);
  e->accept();
}

void IoPictureButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
    emit pressed(role_);
  e->accept();
}

void IoPictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool on = isEnabled();
  const QColor ink = on ? QColor(255, 220, 150) : QColor(150, 150, 170);
  const QColor accent = on ? kOrange : QColor(90, 90, 110);
  p.fillRect(rect(), kFace);
  p.setPen(QPen(accent, 1));
  p.drawLine(2, 2, width() - 3, 2);
  p.drawLine(2, height() - 1, width() - 3, height() - 1);

  // The glyph, in a 26 x 22 box at the top.
  const QRectF g(10, 5, 26, 20);
  p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const auto tray = [&] {
    p.drawPolyline(QPolygonF({{g.left(), g.top() + 12},
                              {g.left(), g.bottom()},
                              {g.right(), g.bottom()},
                              {g.right(), g.top() + 12}}));
  };
  switch (role_) {
    case IoButton::Load:  // an arrow down into a tray
      tray();
      p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom() - 5));
      p.drawPolyline(QPolygonF({{g.center().x() - 5, g.bottom() - 10},
                                {g.center().x(), g.bottom() - 5},
                                {g.center().x() + 5, g.bottom() - 10}}));
      break;
    case IoButton::Append:  // a plus over a tray
      tray();
      p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.top() + 12));
      p.drawLine(QPointF(g.center().x() - 6, g.top() + 6),
                 QPointF(g.center().x() + 6, g.top() + 6));
      break;
    case IoButton::Save: {  // a disk with its shutter and label
      QPainterPath disk;
      disk.moveTo(g.left() + 3, g.top());
      disk.lineTo(g.right() - 4, g.top());
      disk.lineTo(g.right(), g.top() + 4);
      disk.lineTo(g.right(), g.bottom());
      disk.lineTo(g.left() + 3, g.bottom());
      disk.closeSubpath();
      p.drawPath(disk);
      p.drawRect(QRectF(g.left() + 8, g.top(), 9, 6));
      p.drawRect(QRectF(g.left() + 7, g.top() + 11, 13, 9));
      break;
    }
    case IoButton::Export:  // an arrow leaving a page
      p.drawRect(QRectF(g.left(), g.top(), 13, g.height()));
      p.drawLine(QPointF(g.left() + 7, g.center().y()), QPointF(g.right(), g.center().y()));
      p.drawPolyline(QPolygonF({{g.right() - 6, g.center().y() - 6},
                                {g.right(), g.center().y()},
                                {g.right() - 6, g.center().y() + 6}}));
      break;
    case IoButton::Ok:  // a tick
      p.drawPolyline(QPolygonF({{g.left() + 3, g.center().y()},
                                {g.center().x() - 2, g.bottom() - 2},
                                {g.right() - 2, g.top() + 1}}));
      break;
    case IoButton::Cancel:  // a cross
      p.drawLine(QPointF(g.left() + 5, g.top() + 2), QPointF(g.right() - 5, g.bottom() - 2));
      p.drawLine(QPointF(g.right() - 5, g.top() + 2), QPointF(g.left() + 5, g.bottom() - 2));
      break;
    case IoButton::Done:  // a tick in a ring
      p.drawEllipse(QRectF(g.center().x() - 10, g.top(), 20, 20));
      p.drawPolyline(QPolygonF({{g.center().x() - 5, g.center().y()},
                                {g.center().x() - 1, g.center().y() + 5},
                                {g.center().x() + 6, g.center().y() - 5}}));
      break;
  }

  // The caption with its Alt letter underlined.
  QFont f = font();
  f.setFamily(FontFamilyFor("Arial"));
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(ink);
  const QString caption = kCaptions[static_cast<int>(role_)];
  const QChar letter = QChar(IoButtonLetter(role_));
  const int at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
  const QRect textRect(0, height() - 16, width(), 12);
  p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, caption);
  if (at >= 0) {
    const QFontMetrics fm(f);
    const int x0 =
        (width() - fm.horizontalAdvance(caption)) / 2 + fm.horizontalAdvance(caption.left(at));
    const int w = fm.horizontalAdvance(caption.mid(at, 1));
    const int y = textRect.top() + (textRect.height() - fm.height()) / 2 + fm.ascent() + 1;
    p.drawLine(x0, y, x0 + w - 1, y);
  }

  if (framed_) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(on ? QColor(255, 255, 255) : QColor(255, 200, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// ------------------------------------------------------------------ the panel

frmVio::frmVio(Store& store, Settings& settings, IoMemory& memory, SoundCues& cues, bool save,
               QWidget* mainWindow, Links links)
    : QWidget(nullptr, Qt::Window),
      store_(store),
      settings_(settings),
      cues_(cues),
      mainWindow_(mainWindow),
      links_(std::move(links)) {
  setObjectName("frmVio");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Vexo: Input & Output Panel");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kPanelBack);
  setPalette(pal);
  setMouseTracking(true);
  logic_ = std::make_unique<IoLogic>(store, settings, memory, *this, save);
  Build();
  ApplyFonts();
  FillDrives();
  Refresh();
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(FinalHeightTwips()));
}

frmVio::~frmVio() {
  while (busyDepth_ > 0) BusyPointer(false);
}

int frmVio::FinalHeightTwips() const {
  return logic_->SaveMode() ? kSaveHeightTwips : kLoadHeightTwips;
}

void frmVio::Build() {
  const QString headStyle =
      "color: rgb(255,128,0); font: bold 8pt 'Arial'; background: transparent;";
  const QString smallStyle = "color: rgb(200,210,255); background: transparent;";
  const QString listStyle =
      "QListWidget, QComboBox, QLineEdit { background: rgb(0,0,20); color: rgb(230,230,255);"
      " border: 1px solid rgb(80,90,160); selection-background-color: rgb(255,128,0);"
      " selection-color: black; }"
      "QListWidget:disabled, QComboBox:disabled, QLineEdit:disabled { color: rgb(130,130,150); }"
      // The open drive list is a window of its own: it gets the same colours.
      "QComboBox QAbstractItemView { background: rgb(0,0,20); color: rgb(230,230,255);"
      " selection-background-color: rgb(255,128,0); selection-color: black; }";
  setStyleSheet(
      listStyle +
      "QGroupBox { color: rgb(255,128,0); border: 1px solid rgb(80,90,160);"
      " margin-top: 8px; } QGroupBox::title { subcontrol-origin: margin; left: 6px; }"
      "QRadioButton { color: rgb(230,230,255); } QRadioButton:disabled { color: rgb(130,130,150); }"
      "QRadioButton::indicator { width: 9px; height: 9px; border-radius: 5px;"
      " border: 1px solid rgb(200,210,255); background: rgb(0,0,20); }"
      "QRadioButton::indicator:checked { background: rgb(255,128,0);"
      " border: 1px solid rgb(255,230,180); }"
      "QRadioButton::indicator:disabled { border-color: rgb(90,90,110); }"
      "QRadioButton::indicator:checked:disabled { background: rgb(120,80,40); }");

  lblVio_[1] = MakeLabel(this, "lblVio_1", "DATA TRANSFER", QRect(8, 4, 120, 14), headStyle);
  auto* line0 = new LineControl(this, "linVio_0", kOrange);
  line0->setGeometry(130, 10, 228, 2);
  lblVio_[0] = MakeLabel(this, "lblVio_0", "", QRect(8, 20, 350, 18), "");
  lblVio_[0]->setAutoFillBackground(true);
  QPalette msgPal = lblVio_[0]->palette();
  msgPal.setColor(QPalette::Window, Qt::black);
  lblVio_[0]->setPalette(msgPal);

  drvVio_ = new QComboBox(this);
  drvVio_->setObjectName("drvVio");
  drvVio_->setGeometry(8, 42, 150, 22);
  // Only a different drive is a change; choosing the shown one again is none.
  connect(drvVio_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    logic_->ChangeDrive(S(drvVio_->itemData(index).toString()));
    SelectDrive();
    Refresh();
  });

  dirVio_ = new QListWidget(this);
  dirVio_->setObjectName("dirVio");
  dirVio_->setGeometry(8, 68, 150, 116);
  connect(dirVio_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    logic_->ChangeDirectory(S(item->data(Qt::UserRole).toString()));
    SelectDrive();
    Refresh();
  });

  lblViosave_ = MakeLabel(this, "lblViosave", "Vexo original type [.vxg]:", QRect(166, 42, 192, 14),
                          smallStyle);
  fileViosave_ = new QListWidget(this);
  fileViosave_->setObjectName("fileViosave");
  fileViosave_->setGeometry(166, 58, 192, 96);
  connect(fileViosave_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    logic_->ClickNativeFile(S(item->text()));
    Refresh();
  });
  connect(fileViosave_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    QPointer<frmVio> self(this);
    logic_->DoubleClickNativeFile(S(item->text()));
    if (self) Refresh();
  });

  txtViosave_ = new TextBox(this);
  txtViosave_->setObjectName("txtViosave");
  txtViosave_->setGeometry(166, 160, 192, 22);
  connect(txtViosave_, &QLineEdit::textChanged, this, [this](const QString& t) {
    logic_->SetNativeText(S(t));
    Refresh();
  });

  BuildButtons();
  BuildConversion();

  // Everything that takes keys hands the Alt letters to the panel, except
  // the scale box.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w != txtVioscale_) w->installEventFilter(this);
  }
}

void frmVio::BuildButtons() {
  for (int i = 0; i < kIoButtonCount; ++i) {
    auto* b = new IoPictureButton(this, static_cast<IoButton>(i));
    buttons_[static_cast<std::size_t>(i)] = b;
    connect(b, &IoPictureButton::pressed, this, [this](IoButton role) {
      QPointer<frmVio> self(this);
      logic_->Press(role);
      if (!self) return;
      listedDir_.clear();  // a file written shows in its list
      Refresh();
    });
    connect(b, &IoPictureButton::hovered, this, &frmVio::Hover);
  }
  for (const Deco& d : kDeco) {
    auto* s = new ShapeControl(this, d.name, ShapeControl::Kind::Rect, kOrange, kOrange);
    const QPoint at = kButtonAt[static_cast<int>(d.button)];
    s->setGeometry(d.at.translated(at));
    decoration_[static_cast<std::size_t>(d.button)].push_back(s);
  }
  // The frame of the transfer row.
  auto* row = new LineControl(this, "linVio_3", QColor(80, 90, 160));
  row->setGeometry(8, kButtonRowTop - 8, 350, 1);
}

void frmVio::BuildConversion() {
  const QString headStyle =
      "color: rgb(255,128,0); font: bold 8pt 'Arial'; background: transparent;";
  const QString smallStyle = "color: rgb(200,210,255); background: transparent;";
  auto* sep = new LineControl(this, "linVio_1", QColor(80, 90, 160));
  sep->setGeometry(0, 240, 366, 1);
  lblVio_[2] = MakeLabel(this, "lblVio_2", "CONVERSION", QRect(8, 246, 120, 14), headStyle);
  auto* line2 = new LineControl(this, "linVio_2", kOrange);
  line2->setGeometry(130, 252, 228, 2);

  // The frame grows downwards with the types: each keeps its place.
  const auto rows = ExportTypeRows();
  constexpr int pitch = 20;
  fraVio_ = new QGroupBox("Type", this);
  fraVio_->setObjectName("fraVio");
  fraVio_->setGeometry(8, 262, 150, 20 + static_cast<int>(rows.size()) * pitch);
  types_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* opt = new QRadioButton(rows[i].caption, fraVio_);
    opt->setObjectName(QString("optVio_%1").arg(i));
    opt->setGeometry(8, 16 + static_cast<int>(i) * pitch, 136, pitch);
    types_->addButton(opt, static_cast<int>(i));
    optVio_.push_back(opt);
  }
  connect(types_, &QButtonGroup::idClicked, this, [this](int id) {
    logic_->ChooseType(id);
    Refresh();
  });

  lblVioload_ =
      MakeLabel(this, "lblVioload",
                "Other types [.gra .tex .xbm .svg .pdf]:", QRect(166, 262, 192, 14), smallStyle);
  lblVioload_->ensurePolished();
  lblVioload_->setFont(NarrowedToFit(lblVioload_->font(), lblVioload_->text(),
                                     lblVioload_->contentsRect().width(), QFont::Condensed));
  fileVioload_ = new QListWidget(this);
  fileVioload_->setObjectName("fileVioload");
  fileVioload_->setGeometry(166, 278, 192, 58);
  connect(fileVioload_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    logic_->ClickExportFile(S(item->text()));
    Refresh();
  });
  connect(fileVioload_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    QPointer<frmVio> self(this);
    logic_->DoubleClickExportFile(S(item->text()));
    if (self) Refresh();
  });
  txtVioload_ = new TextBox(this);
  txtVioload_->setObjectName("txtVioload");
  txtVioload_->setGeometry(166, 340, 192, 22);
  connect(txtVioload_, &QLineEdit::textChanged, this, [this](const QString& t) {
    logic_->SetExportText(S(t));
    Refresh();
  });

  // The scale sits beside Save, which it belongs to.
  lblVioscale_[0] =
      MakeLabel(this, "lblVioscale_0", "FACTOR", QRect(60, kButtonRowTop, 50, 14),
                "color: rgb(255,128,0); font: bold 7pt 'Arial'; background: transparent;");
  txtVioscale_ = new TextBox("100", this);
  txtVioscale_->setObjectName("txtVioscale");
  txtVioscale_->setGeometry(60, kButtonRowTop + 16, 40, 22);
  txtVioscale_->setAlignment(Qt::AlignRight);
  connect(txtVioscale_, &QLineEdit::textChanged, this,
          [this](const QString& t) { logic_->SetScaleText(S(t)); });
  lblVioscale_[1] =
      MakeLabel(this, "lblVioscale_1", "%", QRect(102, kButtonRowTop + 19, 14, 14), smallStyle);
}

void frmVio::ApplyFonts() {
  const bool japanese = settings_.JapaneseFontsOK && settings_.Japanese;
  if (!japanese) settings_.Japanese = false;
  QFont f(FontFamilyFor(japanese ? "ＭＳ ゴシック" : "MS Sans Serif"));
  f.setPointSizeF(8.25);
  for (QWidget* w : std::initializer_list<QWidget*>{dirVio_, fileViosave_, fileVioload_, lblVio_[0],
                                                    txtViosave_, txtVioload_}) {
    w->setFont(f);
  }
}

void frmVio::FillDrives() {
  QSignalBlocker block(drvVio_);
  drvVio_->clear();
  for (const IoDrive& d : IoDrives()) {
    drvVio_->addItem(Q(d.label), Q(d.root));
    drvVio_->setItemData(drvVio_->count() - 1, Q(d.label), Qt::ToolTipRole);
  }
  // The open list is as wide as its longest entry, so none is cut there.
  drvVio_->view()->setMinimumWidth(drvVio_->view()->sizeHintForColumn(0) + 8);
  SelectDrive();
}

void frmVio::SelectDrive() {
  // The drive whose root holds the directory most closely.
  const std::string dir = logic_->Directory();
  int best = 0;
  std::size_t bestLength = 0;
  for (int i = 0; i < drvVio_->count(); ++i) {
    const std::string r = S(drvVio_->itemData(i).toString());
    const bool inside =
        dir == r || (dir.rfind(r, 0) == 0 && (r.back() == '/' || dir[r.size()] == '/'));
    if (inside && r.size() >= bestLength) {
      best = i;
      bestLength = r.size();
    }
  }
  QSignalBlocker block(drvVio_);
  drvVio_->setCurrentIndex(best);
}

void frmVio::FillLists() {
  const std::string dir = logic_->Directory();
  {
    QSignalBlocker block(dirVio_);
    dirVio_->clear();
    // The open folders from the root down, then the folders inside.
    std::vector<std::string> chain;
    for (std::string p = dir; !p.empty();) {
      chain.push_back(p);
      if (p == "/") break;
      const std::size_t cut = p.find_last_of('/');
      p = cut == 0 ? "/" : (cut == std::string::npos ? "" : p.substr(0, cut));
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    for (const std::string& p : chain) {
      const std::string shown = p == "/" ? "/" : p.substr(p.find_last_of('/') + 1);
      auto* item = new QListWidgetItem(QString(depth, ' ') + "\u25BE " + Q(shown), dirVio_);
      item->setData(Qt::UserRole, Q(p));
      ++depth;
    }
    dirVio_->setCurrentRow(static_cast<int>(chain.size()) - 1);
    for (const std::string& name : logic_->Subdirectories()) {
      auto* item = new QListWidgetItem(QString(depth, ' ') + "\u25B8 " + Q(name), dirVio_);
      item->setData(Qt::UserRole, Q(JoinPath(dir, name)));
    }
  }
  {
    QSignalBlocker block(fileViosave_);
    fileViosave_->clear();
    for (const std::string& name : logic_->NativeFiles()) fileViosave_->addItem(Q(name));
  }
  {
    QSignalBlocker block(fileVioload_);
    fileVioload_->clear();
    for (const std::string& name : logic_->ExportFiles()) fileVioload_->addItem(Q(name));
  }
  listedDir_ = dir;
  listedPattern_ = logic_->ExportPattern();
}

void frmVio::Refresh() {
  const IoLogic& l = *logic_;
  const QColor tone = l.MessageTone() == IoLogic::Tone::Red ? kRed : kNormalText;
  lblVio_[0]->setStyleSheet(
      QString("color: rgb(%1,%2,%3);").arg(tone.red()).arg(tone.green()).arg(tone.blue()));
  // A long message is narrowed to fit; a long name or path then gives way in
  // its middle, so that the end still shows, and the whole text is the tip.
  const QString message = Q(l.Message());
  const int room = lblVio_[0]->contentsRect().width();
  const QFont f = NarrowedToFit(lblVio_[0]->font(), message, room, QFont::SemiCondensed);
  lblVio_[0]->setFont(f);
  const QString shown = QFontMetrics(f).elidedText(message, Qt::ElideMiddle, room);
  lblVio_[0]->setText(shown);
  lblVio_[0]->setToolTip(shown == message ? QString() : message);

  for (int i = 0; i < kIoButtonCount; ++i) {
    const IoLogic::ButtonState& s = l.Button(static_cast<IoButton>(i));
    IoPictureButton* b = buttons_[static_cast<std::size_t>(i)];
    b->setVisible(s.visible);
    b->setEnabled(s.enabled && s.visible);
    b->SetFramed(s.pending || (hover_[static_cast<std::size_t>(i)] && s.visible));
    for (ShapeControl* d : decoration_[static_cast<std::size_t>(i)]) d->setVisible(s.visible);
  }

  const bool unlocked = !l.Locked();
  for (QWidget* w : std::initializer_list<QWidget*>{drvVio_, dirVio_, fileViosave_, txtViosave_})
    w->setEnabled(unlocked);
  const bool exportUsable = l.ExportControlsUsable();
  for (QWidget* w :
       std::initializer_list<QWidget*>{fraVio_, fileVioload_, txtVioload_, txtVioscale_})
    w->setEnabled(exportUsable);
  txtVioscale_->setVisible(l.SaveMode());
  lblVioscale_[0]->setVisible(l.SaveMode());
  lblVioscale_[1]->setVisible(l.SaveMode());

  SetTextQuietly(txtViosave_, l.NativeText());
  SetTextQuietly(txtVioload_, l.ExportText());
  SetTextQuietly(txtVioscale_, l.ScaleText());
  const std::size_t type = static_cast<std::size_t>(l.ExportType());
  if (type < optVio_.size() && !optVio_[type]->isChecked()) {
    QSignalBlocker block(types_);
    optVio_[type]->setChecked(true);
  }
  if (listedDir_ != l.Directory() || listedPattern_ != l.ExportPattern()) FillLists();
  if (focusTo_ != nullptr) {
    if (focusTo_->isEnabled()) focusTo_->setFocus();
    focusTo_ = nullptr;
  }
}

void frmVio::Hover(IoButton b) {
  hover_[static_cast<std::size_t>(b)] = true;
  if (b == IoButton::Load) hover_[static_cast<std::size_t>(IoButton::Append)] = false;
  if (b == IoButton::Append) hover_[static_cast<std::size_t>(IoButton::Load)] = false;
  Refresh();
}

void frmVio::mouseMoveEvent(QMouseEvent* e) {
  if (std::any_of(hover_.begin(), hover_.end(), [](bool h) { return h; })) {
    hover_.fill(false);
    Refresh();
  }
  QWidget::mouseMoveEvent(e);
}

bool frmVio::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched != txtVioscale_) {
    auto* k = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::AltModifier && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
      const char letter = static_cast<char>('A' + (k->key() - Qt::Key_A));
      QPointer<frmVio> self(this);
      const bool taken = logic_->AltKey(letter, true, false, false);
      if (!self) return true;
      if (taken) listedDir_.clear();
      Refresh();
      if (taken) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ what the logic asks for

void frmVio::PlayCue(Cue cue) { cues_.Play(cue); }

void frmVio::BusyPointer(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

void frmVio::RedrawFigure() {
  if (links_.redrawFigure) links_.redrawFigure();
}

bool frmVio::WriteExportFile(Store& store, const Settings& settings, int exportType,
                             const std::string& path, std::string& error) {
  return WriteAnyExport(store, settings, exportType, path, error);
}

void frmVio::FocusNameBox(bool native) {
  // Given when the controls show the new state (the box may still be locked now).
  focusTo_ = native ? txtViosave_ : txtVioload_;
}

void frmVio::ClosePanel() { close(); }

void frmVio::DrawingRead(bool replaced, bool whole) {
  if (links_.drawingRead) links_.drawingRead(replaced, whole);
}

void frmVio::DrawingSaved() {
  if (links_.drawingSaved) links_.drawingSaved();
}

void frmVio::OutOfMemory() {
  if (links_.outOfMemory) links_.outOfMemory();
}

void frmVio::closeEvent(QCloseEvent* e) {
  // The window that opened the panel gets back what the opening took.
  if (links_.closed) links_.closed();
  cues_.CloseCue();
  if (links_.showObjectCount) links_.showObjectCount();
  emit closed();
  e->accept();
}

// ------------------------------------------------------------------ opening

frmVio::Place frmVio::Placement(int mainLeft, int mainTop, int mainWidth, int mainHeight,
                                int screenWidth, int screenHeight) {
  Place p{};
  p.bottom = std::min(mainTop + mainHeight - 115, screenHeight);
  p.left = mainWidth > kWidthTwips ? mainLeft + mainWidth - kWidthTwips - 65 : mainLeft + 65;
  if (p.left + kWidthTwips > screenWidth) p.left = screenWidth - kWidthTwips;
  return p;
}

void frmVio::SlideOpen(int left, int bottom) {
  QPointer<frmVio> self(this);
  const int final = FinalHeightTwips();
  const int step = (final - 50) / kSlideSteps;
  const int width = TwipsToPixels(kWidthTwips);
  setGeometry(TwipsToPixels(left), TwipsToPixels(bottom - 50), width, TwipsToPixels(50));
  show();
  LetEventsRun();
  for (int k = 1; k <= kSlideSteps && self; ++k) {
    setGeometry(TwipsToPixels(left), TwipsToPixels(bottom - step * k), width,
                TwipsToPixels(50 + step * k));
    LetEventsRun();
    if (!self || !isVisible()) return;
    Pause(links_.busyDelay, 1);
  }
}

frmVio* frmVio::Open(Store& store, Settings& settings, IoMemory& memory, SoundCues& cues, bool save,
                     QWidget* mainWindow, Links links) {
  auto* panel = new frmVio(store, settings, memory, cues, save, mainWindow, std::move(links));
  QPointer<frmVio> self(panel);
  int left = 0, top = 0, width = 0, height = 0;
  if (mainWindow) {
    const QRect g = mainWindow->frameGeometry();
    left = g.x() * kTwipsPerPixel;
    top = g.y() * kTwipsPerPixel;
    width = g.width() * kTwipsPerPixel;
    height = g.height() * kTwipsPerPixel;
  }
  const Place place =
      Placement(left, top, width, height, ScreenWidthTwips(panel), ScreenHeightTwips(panel));
  // Grown upwards from there, the panel keeps its top on the screen.
  const int bottom =
      std::max(place.bottom, std::min(panel->FinalHeightTwips(), ScreenHeightTwips(panel)));
  panel->SlideOpen(place.left, bottom);
  if (!self) return nullptr;
  cues.OpenCue();
  panel->activateWindow();
  panel->raise();
  // A remembered name is selected, so typing replaces it.
  panel->txtViosave_->setFocus();
  panel->txtViosave_->selectAll();
  return panel;
}

}  // namespace vexo
