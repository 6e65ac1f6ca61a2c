// SPDX-License-Identifier: MIT
#include "ui/panels/string_panel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "interaction/string_entry.h"
#include "platform/fonts.h"
#include "interaction/cues.h"
#include "program/program.h"
#include "ui/panels/panel_support.h"
#include "ui/widgets/text_box.h"

namespace vexo {
namespace {

const QColor kPanelBack(0, 0, 64);
const QColor kText(255, 160, 0);
const QColor kLit(255, 255, 160);

// A picture that reacts to clicks and lights up under the pointer.
class ClickImage : public QLabel {
 public:
  ClickImage(QWidget* parent, const QString& name, const QString& text, QFont font,
             std::function<void()> clicked)
      : QLabel(text, parent), clicked_(std::move(clicked)) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFont(font);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    Light(false);
  }
  void Light(bool on) {
    QPalette p = palette();
    p.setColor(QPalette::Window, on ? kLit : QColor(32, 32, 96));
    p.setColor(QPalette::WindowText, on ? QColor(0, 0, 64) : kText);
    setPalette(p);
  }

 protected:
  void enterEvent(QEnterEvent*) override {
    if (isEnabled()) Light(true);
  }
  void leaveEvent(QEvent*) override { Light(false); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && clicked_) clicked_();
  }

 private:
  std::function<void()> clicked_;
};

// The font selector: two concentric ellipses, the Japanese fonts inside the
// inner one, the four Latin styles in the quarters of the outer one.
class FontSelector : public QWidget {
 public:
  FontSelector(QWidget* parent, std::function<void(QPointF)> clicked)
      : QWidget(parent), clicked_(std::move(clicked)) {
    setObjectName("picVstring_0");
    setFixedSize(120, 80);
    outer_ = new QWidget(this);
    outer_->setObjectName("shpVstring_0");
    outer_->setGeometry(0, 0, 120, 80);
    inner_ = new QWidget(this);
    inner_->setObjectName("shpVstring_1");
    inner_->setGeometry(30, 20, 60, 40);
    for (QWidget* w : {outer_, inner_}) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QSizeF Outer() const { return outer_->size(); }
  QSizeF Inner() const { return inner_->size(); }
  bool japanese = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kText, 1));
    p.setBrush(QColor(32, 32, 96));
    p.drawEllipse(QRectF(outer_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.drawLine(QPointF(60, 0), QPointF(60, 80));
    p.drawLine(QPointF(0, 40), QPointF(120, 40));
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QRectF(8, 18, 40, 14), Qt::AlignCenter, "Sans");
    QFont b = f;
    b.setBold(true);
    p.setFont(b);
    p.drawText(QRectF(72, 18, 40, 14), Qt::AlignCenter, "Bold");
    QFont i = f;
    i.setItalic(true);
    p.setFont(i);
    p.drawText(QRectF(8, 48, 40, 14), Qt::AlignCenter, "Ital");
    i.setBold(true);
    p.setFont(i);
    p.drawText(QRectF(72, 48, 40, 14), Qt::AlignCenter, "B+I");
    if (japanese) {
      p.setBrush(QColor(64, 0, 64));
      p.drawEllipse(QRectF(inner_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5));
      p.setFont(f);
      p.drawText(QRectF(32, 38, 28, 16), Qt::AlignCenter, "Min");
      p.drawText(QRectF(60, 38, 28, 16), Qt::AlignCenter, "Got");
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) clicked_(e->position());
  }

 private:
  std::function<void(QPointF)> clicked_;
  QWidget* outer_ = nullptr;
  QWidget* inner_ = nullptr;
};

// The size selector: its right half holds 10 pt above and 12 pt below.
class SizeSelector : public QWidget {
 public:
  SizeSelector(QWidget* parent, std::function<void(QPointF)> clicked)
      : QWidget(parent), clicked_(std::move(clicked)) {
    setObjectName("picVstring_1");
    setFixedSize(70, 50);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(32, 32, 96));
    p.setPen(kText);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(35, 0, 35, 50);
    p.drawLine(35, 25, 70, 25);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QRect(0, 0, 35, 50), Qt::AlignCenter, "SIZE");
    p.drawText(QRect(35, 0, 35, 25), Qt::AlignCenter, "10");
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(35, 25, 35, 25), Qt::AlignCenter, "12");
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) clicked_(e->position());
  }

 private:
  std::function<void(QPointF)> clicked_;
};

QLabel* FixedText(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
                  int h) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(x, y, w, h);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kText);
  l->setPalette(p);
  QFont f = l->font();
  f.setPixelSize(10);
  l->setFont(f);
  return l;
}

}  // namespace

frmVstring::frmVstring(Program& program, Cues& cues, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), program_(program), cues_(cues), hooks_(std::move(hooks)) {
  setObjectName("frmVstring");
  setWindowTitle("Vexo: String Input Panel");
  setAttribute(Qt::WA_DeleteOnClose);
  Build();
}

void frmVstring::Build() {
  setFixedSize(420, 232);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kPanelBack);
  pal.setColor(QPalette::WindowText, kText);
  setPalette(pal);

  FixedText(this, "lblVstinput", "STRING", 10, 12, 56, 20);
  txtVstring_ = new TextBox(this);
  txtVstring_->setObjectName("txtVstring");
  txtVstring_->setGeometry(70, 8, 340, 28);
  // Input methods compose into the box like any text field.
  txtVstring_->setAttribute(Qt::WA_InputMethodEnabled);
  connect(txtVstring_, &QLineEdit::textChanged, this, [this] { CountChanged(); });

  lblVstcount_[0] = FixedText(this, "lblVstcount_0", "", 70, 40, 30, 16);
  lblVstcount_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblVstcount_[1] = FixedText(this, "lblVstcount_1", "MORE", 104, 40, 40, 16);

  lblVstmsg_[0] =
      FixedText(this, "lblVstmsg_0", "TAB  &  CURSOR  KEYS  TO  SELECT", 160, 40, 250, 16);
  lblVstmsg_[1] = FixedText(this, "lblVstmsg_1", "ESC  TO QUIT", 330, 206, 90, 16);
  lblVstmsg_[2] = FixedText(this, "lblVstmsg_2", " ENTER  TO", 250, 206, 70, 16);
  lblVstmsg_[3] = FixedText(this, "lblVstmsg_3", "6  FONTS  AVAILABLE", 10, 206, 150, 16);
  lblVstmsg_[4] = FixedText(this, "lblVstmsg_4", "FONT", 10, 60, 60, 16);

  static const char* const kFontNames[6] = {"Mincho", "Gothic", "Sans",
                                            "Bold",   "Italic", "Bold Italic"};
  auto* fonts = new QButtonGroup(this);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QRadioButton(kFontNames[i], this);
    b->setObjectName(QString("optVfont_%1").arg(i));
    b->setGeometry(10, 78 + 20 * i, 100, 20);
    b->setPalette(pal);
    fonts->addButton(b, i);
    b->installEventFilter(this);
    optVfont_[static_cast<size_t>(i)] = b;
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ApplyFont();
    });
  }
  auto* sizes = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(i == 0 ? "10 pt" : "12 pt", this);
    b->setObjectName(QString("optVsize_%1").arg(i));
    b->setGeometry(340, 78 + 20 * i, 70, 20);
    b->setPalette(pal);
    sizes->addButton(b, i);
    b->installEventFilter(this);
    optVsize_[static_cast<size_t>(i)] = b;
  }

  auto* fontPicture = new FontSelector(this, [this](QPointF p) {
    auto* sel = findChild<FontSelector*>("picVstring_0");
    const QSizeF o = sel->Outer(), in = sel->Inner();
    const int c = FontOfSelectorClick(
        static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(o.width()),
        static_cast<float>(o.height()), static_cast<float>(in.width()),
        static_cast<float>(in.height()), program_.settings.JapaneseFontsOK);
    if (c >= 0) SelectFont(c);
  });
  fontPicture->move(120, 78);
  fontPicture->japanese = program_.settings.JapaneseFontsOK;
  auto* sizePicture = new SizeSelector(this, [this](QPointF p) {
    const int c = SizeOfSelectorClick(static_cast<float>(p.x()), static_cast<float>(p.y()), 70, 50);
    if (c >= 0) SelectSize(c);
  });
  sizePicture->move(260, 78);

  // Font samples, our own artwork: the letters each choice writes with.
  static const char16_t* const kSamples[8] = {u"\u3042", u"\u3042", u"Ab", u"Ab",
                                              u"Ab",     u"Ab",     u"Ab", u"\u4e9c"};
  static const int kSampleFont[8] = {0, 1, 2, 3, 4, 5, 5, 0};
  for (int i = 0; i < 8; ++i) {
    const FontChoiceInfo& info = FontChoiceOf(kSampleFont[i]);
    QFont f = MakeScreenFont(info.font, 11, info.bold, info.italic);
    imgVstring_[static_cast<size_t>(i)] = new ClickImage(
        this, QString("imgVstring_%1").arg(i), QString::fromUtf16(kSamples[i]), f, [this, i] {
          const int c = FontOfSampleImage(i, program_.settings.JapaneseFontsOK);
          if (c >= 0) SelectFont(c);
        });
    imgVstring_[static_cast<size_t>(i)]->setGeometry(120 + 27 * i, 166, 25, 30);
  }
  static const char* const kSizeTexts[3] = {"10", "12", "pt"};
  for (int i = 0; i < 3; ++i) {
    imgVsize_[static_cast<size_t>(i)] =
        new ClickImage(this, QString("imgVsize_%1").arg(i), kSizeTexts[i], font(), [this, i] {
          const int c = SizeOfImage(i);
          if (c >= 0) SelectSize(c);
        });
    imgVsize_[static_cast<size_t>(i)]->setGeometry(340 + 24 * i, 124, 22, 22);
  }
  auto* done = new ClickImage(this, "imgVstdone", "DONE", font(), [this] { Accept(); });
  done->setGeometry(340, 152, 70, 22);
  auto* area = new ClickImage(this, "lblVstring", "STRING", font(), [this] { Accept(); });
  area->setGeometry(340, 178, 70, 22);
  txtVstring_->installEventFilter(this);
  installEventFilter(this);
}

void frmVstring::PlaceAtSavedPosition() {
  // Never moved by the user: beside the main window, so a string can be
  // placed anywhere on the drawing area.
  const Settings defaults;
  if (program_.settings.StringLeft == defaults.StringLeft &&
      program_.settings.StringTop == defaults.StringTop && parentWidget() != nullptr) {
    if (const auto at = PlaceBeside(*parentWidget()->window(), frameGeometry().size())) {
      move(*at);
      return;
    }
  }
  move(TwipsToPixels(program_.settings.StringLeft), TwipsToPixels(program_.settings.StringTop));
}

void frmVstring::Preset(const std::u16string& text, int size, int font, int limit) {
  const bool jp = program_.settings.JapaneseFontsOK;
  optVfont_[0]->setVisible(jp);
  optVfont_[1]->setVisible(jp);
  for (int i : {0, 1, 7}) imgVstring_[static_cast<size_t>(i)]->setEnabled(jp);
  lblVstmsg_[3]->setText(jp ? "6  FONTS  AVAILABLE" : "4  FONTS  AVAILABLE");
  if (!jp && font < 2) font = 2;
  SelectSize(size);
  SelectFont(font);
  if (limit > 0) {
    limit_ = limit;
    txtVstring_->setMaxLength(std::max(limit_, 1));
  }
  txtVstring_->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  CountChanged();
}

void frmVstring::OpenForNew() {
  editObj_ = -1;
  Preset(program_.RememberedString, program_.StringSizeChoice, program_.StringFontChoice, 0);
  PlaceAtSavedPosition();
  show();
  raise();
  activateWindow();
  txtVstring_->setFocus();
}

void frmVstring::OpenForEdit(int o) {
  editObj_ = o;
  savedSize_ = program_.StringSizeChoice;
  savedFont_ = program_.StringFontChoice;
  const StringPreset p = PresetFromObject(program_.store, o);
  Preset(p.text, p.sizeChoice, p.fontChoice, p.limit);
  PlaceAtSavedPosition();
  show();
  raise();
  activateWindow();
  txtVstring_->setFocus();
}

int frmVstring::FontChoice() const {
  for (int i = 0; i < 6; ++i) {
    if (optVfont_[static_cast<size_t>(i)]->isChecked()) return i;
  }
  return 2;
}

int frmVstring::SizeChoice() const { return optVsize_[0]->isChecked() ? 0 : 1; }

void frmVstring::SelectFont(int choice) {
  if (choice < 0 || choice > 5) return;
  optVfont_[static_cast<size_t>(choice)]->setChecked(true);
  ApplyFont();
}

void frmVstring::SelectSize(int choice) {
  if (choice < 0 || choice > 1) return;
  optVsize_[static_cast<size_t>(choice)]->setChecked(true);
}

void frmVstring::ApplyFont() {
  const int choice = FontChoice();
  const FontChoiceInfo& info = FontChoiceOf(choice);
  txtVstring_->setFont(MakeScreenFont(info.font, 12, info.bold, info.italic));
  limit_ = TextLimit(choice, program_.store.MaxNode);
  // A smaller limit never cuts what is already typed.
  txtVstring_->setMaxLength(std::max<int>(limit_, static_cast<int>(txtVstring_->text().size())));
}

void frmVstring::CountChanged() {
  const CounterState c =
      CountRemaining(program_.store.MaxNode, static_cast<std::size_t>(txtVstring_->text().size()));
  lblVstcount_[0]->setText(QString::fromStdString(c.text));
  if (c.warn) cues_.WarningCue();
}

void frmVstring::Accept() {
  if (!isEnabled()) return;
  program_.StringSizeChoice = SizeChoice();
  program_.StringFontChoice = FontChoice();
  const QString typed = txtVstring_->text();
  if (typed.isEmpty()) {
    close();
    return;
  }
  const std::u16string text = typed.toStdU16String();
  Store& store = program_.store;
  if (editObj_ < 0) {
    if (store.IsFull()) {
      cues_.WarningCue();
      if (hooks_.status) hooks_.status("Memory Full!");
      return;
    }
    program_.RememberedString = text;
    const std::u16string kept =
        WriteStringObject(store, store.ObjCount, text, SizeChoice(), FontChoice());
    if (kept.size() != text.size()) {
      txtVstring_->setText(QString::fromUtf16(kept.data(), static_cast<qsizetype>(kept.size())));
    }
    setEnabled(false);
    if (hooks_.placing) hooks_.placing();
    return;
  }
  if (editObj_ < store.ObjCount && store.KindOf(editObj_) == kString) {
    WriteStringObject(store, editObj_, text, SizeChoice(), FontChoice(), true);
    store.Dirty = true;
  }
  accepted_ = true;
  close();
}

void frmVstring::Ready() {
  setEnabled(true);
  raise();
  activateWindow();
  txtVstring_->setFocus();
}

void frmVstring::closeEvent(QCloseEvent* e) {
  program_.settings.StringTop = y() * kTwipsPerPixel;
  program_.settings.StringLeft = x() * kTwipsPerPixel;
  const bool edit = editObj_ >= 0;
  const bool accepted = accepted_;
  editObj_ = -1;
  accepted_ = false;
  if (edit) {
    program_.StringSizeChoice = savedSize_;
    program_.StringFontChoice = savedFont_;
    SelectSize(savedSize_);
    SelectFont(savedFont_);
  }
  cues_.CloseCue();
  e->accept();
  if (edit) {
    if (hooks_.editEnded) hooks_.editEnded(accepted);
  } else if (hooks_.closedNew) {
    hooks_.closedNew();
  }
}

bool frmVstring::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !isEnabled()) return true;  // greyed while placing
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Accept();
      return true;
    }
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vexo
